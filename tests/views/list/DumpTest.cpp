/*
 * Runs RunDumpCommand through test::RunCommand on files written to a TempFolder and compares its
 * output. --dump writes a list as the list view shows it: a header line, then one line per row,
 * with tab-separated cells decoded to UTF-8 and tab, line feed, CR and backslash escaped. --format
 * csv or json, --sort, --columns all, --lang and --transfer change what is written, and --clusters
 * names the clusters of a FIBEX file. Each bad argument or unreadable file is expected to give
 * exit 2, a message in err and nothing in out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/views/list/CommandRun.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/Dump.h"

namespace morvalen {
namespace {

using DumpRun = test::CommandRun;

DumpRun RunDump(const std::vector<std::string>& args) {
    return test::RunCommand(RunDumpCommand, args);
}

TEST(DumpTest, RecognisesItsCommands) {
    // --clusters is recognised even without a file; a catalogue path alone, or no argument, is
    // not.
    EXPECT_TRUE(IsDumpCommand({"--dump", "a.msl"}));
    EXPECT_TRUE(IsDumpCommand({"--clusters"}));
    EXPECT_FALSE(IsDumpCommand({"catalogue.kdx"}));
    EXPECT_FALSE(IsDumpCommand({}));
}

TEST(DumpTest, MeasurementPointListAsShown) {
    test::TempFolder folder;
    const std::string path = folder.Write("m.MSL", test::kMeasurementPointList);
    const DumpRun run = RunDump({"--dump", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The name's backslash is doubled, the single-byte unit comes out as two UTF-8 bytes, and row
    // 7 still has its tabs, so each line holds six fields. Without --sort the file order 10, 2, 7
    // is kept.
    EXPECT_EQ(run.out,
              "MNr\tMessstelle\tEinheit\tPolarit\xC3\xA4t\tvon\tbis\n"
              "10\tDruck\tbar\tpositiv\t0\t16\n"
              "2\tTemp C:\\\\x\t\xC2\xB0"
              "C\tpositiv\t-40\t150\n"
              "7\tA\t\t\t\t\n");
    EXPECT_TRUE(run.err.empty());
}

// The forms for spreadsheets and scripts carry the same cells as the dump, decoded alike.
TEST(DumpTest, FormatWritesTheListForSpreadsheetsAndScripts) {
    test::TempFolder folder;
    const std::string path = folder.Write("m.msl", test::kMeasurementPointList);
    // CSV ends its lines with CR LF and leaves the backslash as it is. In JSON the backslash is
    // escaped once.
    const DumpRun csv = RunDump({"--dump", path, "--format", "csv", "--sort", "0"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "MNr,Messstelle,Einheit,Polarit\xC3\xA4t,von,bis\r\n"
              "2,Temp C:\\x,\xC2\xB0"
              "C,positiv,-40,150\r\n"
              "7,A,,,,\r\n"
              "10,Druck,bar,positiv,0,16\r\n");
    const DumpRun json = RunDump({"--dump", path, "--format", "json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("{\"MNr\": \"2\", \"Messstelle\": \"Temp C:\\\\x\", \"Einheit\": \"\xC2\xB0"
                            "C\""),
              std::string::npos)
        << json.out;
}

TEST(DumpTest, SortsAsAHeaderClickWould) {
    test::TempFolder folder;
    const std::string path = folder.Write("m.msl", test::kMeasurementPointList);
    // Column 0 holds numbers and sorts as numbers, so 2 comes before 7 and 7 before 10.
    const DumpRun byNumber = RunDump({"--dump", path, "--sort", "0"});
    EXPECT_EQ(byNumber.exitCode, 0);
    EXPECT_NE(byNumber.out.find("\n2\tTemp"), std::string::npos);
    EXPECT_LT(byNumber.out.find("\n2\t"), byNumber.out.find("\n7\t"));
    EXPECT_LT(byNumber.out.find("\n7\t"), byNumber.out.find("\n10\t"));
}

TEST(DumpTest, CanFileInReadingOrderUnlessASortColumnIsGiven) {
    test::TempFolder folder;
    const std::string path = folder.Write("a.dbc", test::kTwoMessageDbc);
    const DumpRun run = RunDump({"--dump", path, "--lang", "en"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Without --columns, only the twelve base columns are written, with English titles from --lang
    // en.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Sensor\tSerial no.\tComment\tUnit\tCAN Id\tId Bits\tData bytes\tStart bit + PDU pos.\tLength "
              "[Bit]\tOrganisation\tFactor\tOffset");
    const auto order = [](const std::string& out) {
        // The offset of each signal's row, found by the line start before its name.
        return std::vector<std::size_t>{out.find("\nSpeed\t"), out.find("\nalpha\t"), out.find("\nZeta\t")};
    };
    const auto read = order(run.out);
    ASSERT_NE(read[2], std::string::npos);
    EXPECT_LT(read[0], read[1]);  // file order: Speed, alpha, Zeta
    EXPECT_LT(read[1], read[2]);
    EXPECT_NE(run.out.find("\tkm/h\t100\t11\t"), std::string::npos);
    // Speed's unit is followed by CAN id 100 and 11 id bits; the other message's id 352 has 29 id
    // bits.
    EXPECT_NE(run.out.find("\t352\t29\t"), std::string::npos);

    const auto sorted = order(RunDump({"--dump", path, "--sort", "0"}).out);
    // Names compared as bytes put upper-case before lower-case, giving Speed, Zeta, alpha.
    EXPECT_LT(sorted[0], sorted[2]);  // bytes: Speed, Zeta, alpha
    EXPECT_LT(sorted[2], sorted[1]);
}

TEST(DumpTest, AllColumnsWriteTheSignalsContextAfterTheFirstTwelve) {
    test::TempFolder folder;
    const std::string path = folder.Write("a.dbc", test::kTwoMessageDbc);
    const DumpRun run = RunDump({"--dump", path, "--columns", "all", "--lang", "en"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        run.out.substr(0, run.out.find('\n')),
        "Sensor\tSerial no.\tComment\tUnit\tCAN Id\tId Bits\tData bytes\tStart bit + PDU pos.\tLength "
        "[Bit]\tOrganisation\tFactor\tOffset\tMessage\tId hex\tTransmitter\tReceivers\tMinimum\tMaximum\t"
        "Multiplexing\tValue descriptions\tCycle time [ms]");
    // Every row has a cell for every column.
    const std::size_t secondLine = run.out.find('\n') + 1;
    const std::string row = run.out.substr(secondLine, run.out.find('\n', secondLine) - secondLine);
    // 21 columns give 20 tabs in each row.
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 20);
    // The sort column may be one of the added ones then, and only then.
    EXPECT_EQ(RunDump({"--dump", path, "--columns", "all", "--sort", "13"}).exitCode, 0);
    // Index 13 exists only with all columns; otherwise it is out of range and gives exit 2.
    EXPECT_EQ(RunDump({"--dump", path, "--sort", "13"}).exitCode, 2);
}

TEST(DumpTest, DbcCellsInUtf8AsTheFileDecides) {
    struct Case {
        const char* name;
        std::string unit;     // bytes of the unit of the second signal
        std::string comment;  // the first signal's comment as dumped
        std::string shownUnit;
    };
    // The comment bytes are "Maß“" in code page 1252, valid UTF-8 when read alone.
    const Case cases[] = {
        {"code page 1252 file",
         "\xB0"
         "C",
         "Ma\xC3\x9F\xE2\x80\x9C",
         "\xC2\xB0"
         "C"},
        {"UTF-8 file",
         "\xC2\xB0"
         "C",
         "Ma\xDF\x93",
         "\xC2\xB0"
         "C"},
    };
    // The unit cell decides the file: a unit that is not UTF-8 makes the file 1252 and its comment
    // is re-read, while in the all-UTF-8 file the comment bytes pass unchanged.
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::string path = folder.Write("e.dbc",
                                              "BO_ 100 A: 8 N\n"
                                              " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n"
                                              " SG_ T : 8|8@1+ (1,0) [0|0] \"" +
                                                  c.unit +
                                                  "\" X\n"
                                                  "CM_ SG_ 100 S \"Ma\xDF\x93\";\n");
        const DumpRun run = RunDump({"--dump", path});
        EXPECT_EQ(run.exitCode, 0) << c.name;
        // The S row holds an empty serial number, the comment, an empty unit, then CAN id 100.
        EXPECT_NE(run.out.find("\nS\t\t" + c.comment + "\t\t100\t"), std::string::npos) << c.name << run.out;
        EXPECT_NE(run.out.find("\nT\t\t\t" + c.shownUnit + "\t100\t"), std::string::npos)
            << c.name << run.out;
        // The transfer text keeps the file's bytes.
        const DumpRun transfer = RunDump({"--dump", path, "--transfer"});
        EXPECT_NE(transfer.out.find("Ma\xDF\x93"), std::string::npos) << c.name;
        EXPECT_NE(transfer.out.find(c.unit), std::string::npos) << c.name;
    }
}

TEST(DumpTest, TransferTextOfAllRows) {
    test::TempFolder folder;
    const std::string path = folder.Write("m.msl", test::kMeasurementPointList);
    const DumpRun run = RunDump({"--dump", path, "--transfer"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "MSL:\tMnr:10\tName:Druck\tEinheit:bar\tPol:positiv\tBereichSollVon:0\tBereichSollBis:16\t"
              "Mnr:2\tName:Temp C:\\x\tEinheit:\xB0"
              "C\tPol:positiv\tBereichSollVon:-40\tBereichSollBis:150\t"
              "Mnr:7\tName:A\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t");
}

TEST(DumpTest, SensorListInVaskrel4ModeTransfersLongRecords) {
    test::TempFolder folder;
    std::string header;
    std::string line;
    // Builds 19 header fields, h0 to h18, and one line of 19 values, v0 to v18.
    for (int k = 0; k < 19; ++k) {
        header += (k ? "\t" : "") + std::string("h") + std::to_string(k);
        line += (k ? "\t" : "") + std::string("v") + std::to_string(k);
    }
    const std::string path = folder.Write("s.snl", "Sen:Vaskrel2\r\n" + header + "\r\n" + line + "\r\n");
    const DumpRun run = RunDump({"--dump", path, "--vaskrel4", "--transfer"});
    EXPECT_EQ(run.exitCode, 0);
    // With --vaskrel4, the record starts with SEN: and the name from the first line, then v4 ahead
    // of v0 and the rest in order.
    EXPECT_EQ(
        run.out,
        "SEN:"
        "Vaskrel2\tv4\tv0\tv1\tv2\tv3\tv5\tv6\tv7\tv8\tv9\tv10\tv11\tv12\tv13\tv14\tv15\tv16\tv17\tv18\n");
}

TEST(DumpTest, ClustersOfAFibexFile) {
    // Reads the sample from the source tree and expects one cluster name per line.
    const DumpRun run = RunDump({"--clusters", std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample2.xml"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Body CAN\nChassis FlexRay\n");
}

TEST(DumpTest, BadArgumentsAndUnreadableFilesExitWith2) {
    test::TempFolder folder;
    const std::string msl = folder.Write("m.msl", test::kMeasurementPointList);
    const std::string unknownKind = folder.Write("m.txt", "x");
    // Covers a missing value, a non-number, sort column 6 past the six columns, a negative column,
    // an unknown language, cluster -2, an unknown option, a transfer with a format, an unknown
    // kind, a missing or empty file name, clusters of a non-FIBEX file, clusters with --sort and
    // --list.
    const std::vector<std::string> cases[] = {
        {"--dump"},
        {"--dump", msl, "--sort"},
        {"--dump", msl, "--sort", "x"},
        {"--dump", msl, "--sort", "6"},
        {"--dump", msl, "--sort", "-1"},
        {"--dump", msl, "--lang", "fr"},
        {"--dump", msl, "--cluster", "-2"},
        {"--dump", msl, "--verbose"},
        {"--dump", msl, "--columns"},
        {"--dump", msl, "--columns", "some"},
        {"--dump", msl, "--format", "xml"},
        {"--dump", msl, "--format"},
        {"--dump", msl, "--transfer", "--format", "csv"},
        {"--dump", unknownKind},
        {"--dump", folder.Path("missing.msl")},
        {"--dump", folder.Path("")},
        {"--clusters", msl},
        {"--clusters", folder.Path("missing.xml")},
        {"--clusters", folder.Path("x.xml"), "--sort", "1"},
        {"--list", msl},
    };
    for (const auto& args : cases) {
        const DumpRun run = RunDump(args);
        std::string joined;
        // The joined arguments name the failing case.
        for (const auto& arg : args)
            joined += arg + " ";
        EXPECT_EQ(run.exitCode, 2) << joined;
        EXPECT_FALSE(run.err.empty()) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

TEST(DumpTest, EscapesSeparatorsInsideFields) {
    test::TempFolder folder;
    // A DBC comment may span lines; the dump keeps one line per row.
    const std::string path =
        folder.Write("c.dbc", std::string(test::kTwoMessageDbc) + "CM_ SG_ 100 Speed \"two\nli\tnes\";\n");
    const DumpRun run = RunDump({"--dump", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::size_t lines = 0;
    for (const char c : run.out)
        lines += c == '\n';
    // The header and three signal rows give four line feeds; the comment's line feed is escaped
    // and adds none.
    EXPECT_EQ(lines, 4u);
    EXPECT_NE(run.out.find("\nSpeed\t\ttwo\\nli\\tnes\tkm/h\t"), std::string::npos) << run.out;

    // A CR inside a list field (not before the line feed) is kept by the reader.
    const std::string list = folder.Write("cr.msl", "a\tb\r\n1\tx\ry\\z\r\n");
    const DumpRun listRun = RunDump({"--dump", list});
    EXPECT_EQ(listRun.out, "a\tb\n1\tx\\ry\\\\z\n");
}

}  // namespace
}  // namespace morvalen
