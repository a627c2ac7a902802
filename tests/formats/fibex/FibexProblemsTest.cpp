/*
 * Checks that the FIBEX checker reports the expected problems for byte strings built from two
 * small valid documents, one in the frame layout and one in the PDU layout. Each case edits a
 * fixture with Changed or CutAfter, runs it through ProblemsOf, and compares the resulting Found
 * entries (kind, line, column, text) with the expected list, so every expectation pins an exact
 * position. Lines and columns are 1-based, and columns count bytes on the line. The last test goes
 * through CheckFibexFile on a temporary file, then checks the same path again once the file is
 * removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fibex/FibexCheck.h"
#include "tests/support/FoundProblems.h"

namespace morvalen {
namespace {

using namespace std::string_literals;

using test::Found;
using test::Listed;

// Runs the byte checker on a fresh list and turns what it found into comparable Found values, so
// each call starts with no earlier problems.
std::vector<Found> ProblemsOf(std::string_view bytes) {
    ProblemList problems;
    CheckFibexBytes(bytes, problems);
    return Listed(problems);
}

// A file in the frame layout that the reader reads whole: one cluster on one channel sends one
// frame with one signal, whose coding has a unit.
const std::string kFrames =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<fx:FIBEX xmlns:fx=\"f\" xmlns:ho=\"h\" VERSION=\"2.0.1\">\n"
    "<fx:ELEMENTS>\n"
    "<fx:CLUSTERS><fx:CLUSTER ID=\"CL\"><ho:SHORT-NAME>Body</ho:SHORT-NAME>\n"
    "<fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"CH\"/></fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS>\n"
    "<fx:CHANNELS><fx:CHANNEL ID=\"CH\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING>\n"
    "<fx:FRAME-REF ID-REF=\"F1\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>\n"
    "<fx:FRAMES><fx:FRAME ID=\"F1\"><ho:SHORT-NAME>Door</ho:SHORT-NAME><fx:SIGNAL-INSTANCES>\n"
    "<fx:SIGNAL-INSTANCE><fx:SIGNAL-REF ID-REF=\"S1\"/></fx:SIGNAL-INSTANCE>\n"
    "</fx:SIGNAL-INSTANCES></fx:FRAME></fx:FRAMES>\n"
    "<fx:SIGNALS><fx:SIGNAL ID=\"S1\"><ho:SHORT-NAME>Lock</ho:SHORT-NAME>\n"
    "<fx:CODING-REF ID-REF=\"C1\"/></fx:SIGNAL></fx:SIGNALS>\n"
    "</fx:ELEMENTS>\n"
    "<fx:PROCESSING-INFORMATION><fx:UNIT-SPEC><fx:UNIT ID=\"U1\"><ho:SHORT-NAME>V</ho:SHORT-NAME></fx:UNIT>"
    "</fx:UNIT-SPEC>\n"
    "<fx:CODINGS><fx:CODING ID=\"C1\"><fx:COMPU-METHODS><fx:COMPU-METHOD>\n"
    "<fx:UNIT-REF ID-REF=\"U1\"/></fx:COMPU-METHOD></fx:COMPU-METHODS></fx:CODING></fx:CODINGS>\n"
    "</fx:PROCESSING-INFORMATION>\n"
    "</fx:FIBEX>\n";

// The same in the PDU layout: the frame places a multiplexer PDU, whose static part is the PDU
// holding the signal and whose dynamic part switches another PDU.
const std::string kPdus =
    "<fx:FIBEX xmlns:fx=\"f\" xmlns:ho=\"h\" VERSION=\"3.1.0\"><fx:ELEMENTS>\n"
    "<fx:CLUSTERS><fx:CLUSTER><ho:SHORT-NAME>Body</ho:SHORT-NAME><fx:CHANNEL-REFS>"
    "<fx:CHANNEL-REF ID-REF=\"CH\"/></fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS>\n"
    "<fx:CHANNELS><fx:CHANNEL ID=\"CH\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING>"
    "<fx:FRAME-REF ID-REF=\"F1\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>\n"
    "<fx:PDUS><fx:PDU ID=\"P1\"><fx:SIGNAL-INSTANCES><fx:SIGNAL-INSTANCE><fx:SIGNAL-REF ID-REF=\"S1\"/>"
    "</fx:SIGNAL-INSTANCE></fx:SIGNAL-INSTANCES></fx:PDU>\n"
    "<fx:PDU ID=\"P2\"/><fx:PDU ID=\"M\"><fx:MULTIPLEXER><fx:DYNAMIC-PART><fx:SWITCHED-PDU-INSTANCES>\n"
    "<fx:SWITCHED-PDU-INSTANCE><fx:PDU-REF ID-REF=\"P2\"/></fx:SWITCHED-PDU-INSTANCE>"
    "</fx:SWITCHED-PDU-INSTANCES></fx:DYNAMIC-PART>\n"
    "<fx:STATIC-PART><fx:STATIC-PDU-INSTANCE><fx:PDU-REF ID-REF=\"P1\"/></fx:STATIC-PDU-INSTANCE>"
    "</fx:STATIC-PART></fx:MULTIPLEXER></fx:PDU></fx:PDUS>\n"
    "<fx:FRAMES><fx:FRAME ID=\"F1\"><fx:PDU-INSTANCES><fx:PDU-INSTANCE><fx:PDU-REF ID-REF=\"M\"/>"
    "</fx:PDU-INSTANCE></fx:PDU-INSTANCES></fx:FRAME></fx:FRAMES>\n"
    "<fx:SIGNALS><fx:SIGNAL ID=\"S1\"><fx:CODING-REF ID-REF=\"C1\"/></fx:SIGNAL></fx:SIGNALS>\n"
    "</fx:ELEMENTS><fx:PROCESSING-INFORMATION><fx:CODINGS><fx:CODING ID=\"C1\"/></fx:CODINGS>"
    "</fx:PROCESSING-INFORMATION></fx:FIBEX>\n";

// The document with the first what replaced by with.
std::string Changed(const std::string& document, std::string_view what, std::string_view with) {
    // Only the first occurrence changes. A what that is missing fails the test and gives back the
    // document unchanged, so a mistyped edit shows up instead of quietly checking the good file.
    const std::size_t at = document.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at == std::string::npos)
        return document;
    std::string changed = document;
    changed.replace(at, what.size(), with);
    return changed;
}

// The document up to and including the first what.
std::string CutAfter(const std::string& document, std::string_view what) {
    const std::size_t at = document.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return document.substr(0, at == std::string::npos ? 0 : at + what.size());
}

// One labelled input: name tags the failure message, file holds the bytes to check, and expected
// lists the problems in the order they must come out.
struct Case {
    const char* name;
    std::string file;
    std::vector<Found> expected;
};

void ExpectProblems(const Case& c) {
    EXPECT_EQ(ProblemsOf(c.file), c.expected) << c.name;
}

// Encoding declarations the reader reads (UTF-8, a single-byte code page, ASCII), a leading UTF-8
// byte order mark and a missing declaration all give no problem. Renaming CLUSTERS to x leaves
// signals with no cluster, which is still no problem.
TEST(FibexProblems, GoodFilesHaveNone) {
    const Case cases[] = {
        {"frame layout", kFrames, {}},
        {"PDU layout", kPdus, {}},
        {"a single-byte code page", Changed(kFrames, "UTF-8", "ISO-8859-1"), {}},
        {"ASCII", Changed(kFrames, "UTF-8", "us-ascii"), {}},
        {"a byte order mark", "\xEF\xBB\xBF" + kFrames, {}},
        {"no declaration", kPdus, {}},
        // Their signals show under the one node of the file.
        {"signals without clusters",
         Changed(Changed(kFrames, "<fx:CLUSTERS>", "<x>"), "</fx:CLUSTERS>", "</x>"),
         {}},
    };
    for (const Case& c : cases)
        ExpectProblems(c);
}

TEST(FibexProblems, EncodingsTheReaderDoesNotRead) {
    // The s suffix makes these std::string literals, so the embedded zero bytes stay in the data.
    const Case cases[] = {
        {"UTF-16 by its byte order mark",
         "\xFF\xFE<\0?\0x\0m\0l\0"s,
         {{ProblemKind::EncodingNotSupported, 1, 1, "UTF-16"}}},
        {"big-endian UTF-16 by its byte order mark",
         "\xFE\xFF\0<\0?\0x\0m\0l"s,
         {{ProblemKind::EncodingNotSupported, 1, 1, "UTF-16"}}},
        {"UTF-16 without a byte order mark",
         "<\0?\0x\0m\0l\0 \0v\0"s,
         {{ProblemKind::EncodingNotSupported, 1, 1, "UTF-16"}}},
        {"a declared encoding it does not know",
         Changed(kFrames, "UTF-8", "Shift_JIS"),
         {{ProblemKind::EncodingNotSupported, 1, 31, "Shift_JIS"}}},
    };
    for (const Case& c : cases)
        ExpectProblems(c);
}

TEST(FibexProblems, XmlThatIsNotWellFormed) {
    // An empty file is its own kind, apart from text with no element. The stray end tag and the
    // second root land at 19,1 because kFrames ends with a newline after its eighteenth line.
    const Case cases[] = {
        {"an empty file", "", {{ProblemKind::EmptyFile, 1, 1, ""}}},
        {"no element", "just text\n", {{ProblemKind::XmlNotWellFormed, 2, 1, "no element"}}},
        {"cut off inside a signal",
         CutAfter(kFrames, "<ho:SHORT-NAME>Lock</ho:SHORT-NAME>\n"),
         {{ProblemKind::XmlNotWellFormed, 12, 1, "end of file inside <fx:SIGNAL>"}}},
        {"cut off inside a start tag",
         CutAfter(kFrames, "<fx:SIGNAL ID="),
         {{ProblemKind::XmlNotWellFormed, 11, 27,
           "end of file in start tag <fx:SIGNAL> inside <fx:SIGNALS>"}}},
        {"cut off inside a comment",
         CutAfter(kFrames, "</fx:ELEMENTS>\n") + "<!-- note",
         {{ProblemKind::XmlNotWellFormed, 14, 10, "end of file in a comment inside <fx:FIBEX>"}}},
        {"a zero byte",
         Changed(kFrames, "Lock", "Lo\0ck"s),
         {{ProblemKind::XmlNotWellFormed, 11, 49, "zero byte inside <ho:SHORT-NAME>"}}},
        {"an end tag of another element",
         Changed(kFrames, "</fx:SIGNAL></fx:SIGNALS>", "</fx:SIGNALS></fx:SIGNALS>"),
         {{ProblemKind::XmlNotWellFormed, 12, 29, "</fx:SIGNALS> closing <fx:SIGNAL>"}}},
        {"an end tag with nothing open",
         kFrames + "</fx:FIBEX>",
         {{ProblemKind::XmlNotWellFormed, 19, 1, "</fx:FIBEX> with no element open"}}},
        {"a second root element",
         kFrames + "<fx:FIBEX/>",
         {{ProblemKind::XmlNotWellFormed, 19, 1, "a second root element <fx:FIBEX>"}}},
        {"an attribute without a value",
         Changed(kFrames, "<fx:SIGNAL ID=\"S1\">", "<fx:SIGNAL ID>"),
         {{ProblemKind::XmlNotWellFormed, 11, 24, "attribute ID without a value"}}},
        {"a value without quotes",
         Changed(kFrames, "<fx:SIGNAL ID=\"S1\">", "<fx:SIGNAL ID=S1>"),
         {{ProblemKind::XmlNotWellFormed, 11, 27, "value of ID without quotes"}}},
        {"a '<' in text",
         Changed(kFrames, ">Lock<", ">a < b<"),
         {{ProblemKind::XmlNotWellFormed, 11, 49, "'<' without an element name"}}},
        {"unknown markup",
         Changed(kFrames, "<fx:SIGNALS>", "<!SIGNALS><fx:SIGNALS>"),
         {{ProblemKind::XmlNotWellFormed, 11, 1, "unknown markup <!"}}},
        {"a declaration past the start",
         "\n" + kFrames,
         {{ProblemKind::XmlNotWellFormed, 2, 1, "XML declaration not at the start"}}},
    };
    for (const Case& c : cases)
        ExpectProblems(c);
}

TEST(FibexProblems, WhatTheFileHolds) {
    const Case cases[] = {
        {"a version below 2",
         Changed(kFrames, "2.0.1", "1.2.0"),
         {{ProblemKind::FibexVersionTooOld, 2, 1, "1.2.0"}}},
        {"neither clusters nor signals",
         "<fx:FIBEX VERSION=\"3.0.0\">\n  <fx:ELEMENTS/>\n</fx:FIBEX>\n",
         {{ProblemKind::NoClusters, 1, 1, ""}}},
        {"a signal instance of an unknown signal",
         Changed(kFrames, "</fx:SIGNAL-INSTANCE>\n",
                 "</fx:SIGNAL-INSTANCE><fx:SIGNAL-INSTANCE><fx:SIGNAL-REF "
                 "ID-REF=\"S9\"/></fx:SIGNAL-INSTANCE>\n"),
         {{ProblemKind::UnknownReference, 9, 90, "SIGNAL-REF ID-REF=\"S9\""}}},
        {"a triggering of an unknown frame",
         Changed(kFrames, "</fx:FRAME-TRIGGERINGS>",
                 "<fx:FRAME-TRIGGERING><fx:FRAME-REF "
                 "ID-REF=\"F9\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS>"),
         {{ProblemKind::UnknownReference, 7, 71, "FRAME-REF ID-REF=\"F9\""}}},
        {"a cluster on an unknown channel",
         Changed(kFrames, "</fx:CHANNEL-REFS>", "<fx:CHANNEL-REF ID-REF=\"CH9\"/></fx:CHANNEL-REFS>"),
         {{ProblemKind::UnknownReference, 5, 47, "CHANNEL-REF ID-REF=\"CH9\""}}},
        {"a signal of an unknown coding",
         Changed(kFrames, "ID-REF=\"C1\"", "ID-REF=\"C9\""),
         {{ProblemKind::UnknownReference, 12, 1, "CODING-REF ID-REF=\"C9\""}}},
        {"a signal without a coding",
         Changed(kFrames, "<fx:CODING-REF ID-REF=\"C1\"/>", ""),
         {{ProblemKind::SignalWithoutCoding, 11, 13, "Lock"}}},
        {"a coding of an unknown unit",
         Changed(kFrames, "ID-REF=\"U1\"", "ID-REF=\"U9\""),
         {{ProblemKind::UnknownReference, 16, 1, "UNIT-REF ID-REF=\"U9\""}}},
        {"a cluster that sends nothing",
         Changed(kFrames, "</fx:CLUSTERS>",
                 "<fx:CLUSTER><ho:SHORT-NAME>Spare</ho:SHORT-NAME></fx:CLUSTER></fx:CLUSTERS>"),
         {{ProblemKind::ClusterWithoutSignals, 5, 78, "Spare"}}},
        {"a frame placing an unknown PDU",
         Changed(kPdus, "ID-REF=\"M\"", "ID-REF=\"M9\""),
         {{ProblemKind::ClusterWithoutSignals, 2, 14, "Body"},
          {ProblemKind::UnknownReference, 8, 65, "PDU-REF ID-REF=\"M9\""}}},
        {"a cluster whose frame places a PDU without signals",
         Changed(
             Changed(kPdus, "</fx:CLUSTERS>",
                     "<fx:CLUSTER><ho:SHORT-NAME>Spare</ho:SHORT-NAME><fx:CHANNEL-REFS>"
                     "<fx:CHANNEL-REF ID-REF=\"CH2\"/></fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS>"),
             "</fx:CHANNELS>",
             "<fx:CHANNEL ID=\"CH2\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING><fx:FRAME-REF "
             "ID-REF=\"F2\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>"
             "<fx:FRAMES><fx:FRAME ID=\"F2\"><fx:PDU-INSTANCES><fx:PDU-INSTANCE><fx:PDU-REF ID-REF=\"P2\"/>"
             "</fx:PDU-INSTANCE></fx:PDU-INSTANCES></fx:FRAME></fx:FRAMES>"),
         {{ProblemKind::ClusterWithoutSignals, 2, 138, "Spare"}}},
        {"a multiplexer switching an unknown PDU",
         Changed(kPdus, "ID-REF=\"P2\"", "ID-REF=\"P9\""),
         {{ProblemKind::UnknownReference, 6, 27, "PDU-REF ID-REF=\"P9\""}}},
        {"a multiplexer's static part of an unknown PDU",
         Changed(kPdus, "ID-REF=\"P1\"", "ID-REF=\"P9\""),
         {{ProblemKind::ClusterWithoutSignals, 2, 14, "Body"},
          {ProblemKind::UnknownReference, 7, 41, "PDU-REF ID-REF=\"P9\""}}},
    };
    for (const Case& c : cases)
        ExpectProblems(c);
}

// Problems found late (a cluster is known to send nothing only at the end) stand in file order.
TEST(FibexProblems, ProblemsOfSeveralPlacesAreInFileOrder) {
    std::string file = Changed(kFrames, "ID-REF=\"S1\"", "ID-REF=\"S9\"");
    file = Changed(file, "<fx:CODING-REF ID-REF=\"C1\"/>", "");
    EXPECT_EQ(ProblemsOf(file), (std::vector<Found>{
                                    {ProblemKind::ClusterWithoutSignals, 4, 14, "Body"},
                                    {ProblemKind::UnknownReference, 9, 21, "SIGNAL-REF ID-REF=\"S9\""},
                                    {ProblemKind::SignalWithoutCoding, 11, 13, "Lock"},
                                }));
}

TEST(FibexProblems, FileIsReadWhole) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("morvalen_fibex_check_" + std::to_string(std::random_device()()) + ".xml");
    // Binary mode writes the newlines as given, so line numbers match those of kFrames.
    std::ofstream(path, std::ios::binary) << Changed(kFrames, "ID-REF=\"U1\"", "ID-REF=\"U9\"");
    ProblemList problems;
    const text::FileResult read = CheckFibexFile(path.string(), problems);
    std::filesystem::remove(path);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(Listed(problems),
              (std::vector<Found>{{ProblemKind::UnknownReference, 16, 1, "UNIT-REF ID-REF=\"U9\""}}));

    // Checking the same path after removal gives CannotOpen with a reason and adds no problem.
    ProblemList none;
    const text::FileResult missing = CheckFibexFile(path.string(), none);
    EXPECT_EQ(missing.status, text::FileStatus::CannotOpen);
    EXPECT_FALSE(missing.reason.empty());
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace morvalen
