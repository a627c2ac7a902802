/*
 * Tests how FIBEX signals become list rows: the column titles and sort kinds, the text of each
 * cell, reading the cluster the document selects, and the fill of all files at once that joins
 * every cluster of every file. RowCells builds a single row through AppendFibexRow.
 * ReadFibexRowsOf goes from the document through FillRequestFor to ReadFibexRows. The FibexFillDoc
 * fixture adds a path to the FIBEX list and selects a cluster of it. FibexFillFile first writes
 * its own document to a temporary file. The row table starts with a stale "old" row, so any test
 * that expects a count or an empty table also shows that a fill replaces what was there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "document/BrenaDoc.h"
#include "formats/fibex/FibexModel.h"
#include "formats/fibex/FibexReader.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "table/FibexSlots.h"
#include "table/Problem.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/FibexFill.h"
#include "views/list/FillRequest.h"
#include "views/list/ListFill.h"

namespace morvalen {
namespace {

// Example files from the source tree; the tests below depend on their cluster layout and signal
// values.
const std::string kSample2 = MORVALEN_SOURCE_DIR "/examples/Sample2.xml";
const std::string kSample3 = MORVALEN_SOURCE_DIR "/examples/Sample3.xml";

// The cells of the row a signal gets.
ListRow RowCells(const FibexSignalRow& signal) {
    RowTable rows;
    AppendFibexRow(signal, rows);
    // The table starts empty, so row 0 is the one just appended.
    return rows[0].ToListRow();
}

TEST(FibexFill, ColumnSetTitlesAndSortKinds) {
    // String ids by slot; slots 7, 8 and 9 take the fixed titles below in both languages, so their
    // ids are 0 and never loaded.
    const int stringIds[kFibexRowSlots] = {3031, 3032, 3033, 3034, 3035, 3036, 3037, 0,    0,    0,    3038,
                                           3021, 3022, 3039, 3040, 3024, 3025, 3426, 3427, 3422, 3423, 3424};
    // Only ten initialisers: the remaining slots are value-initialised to nullptr and take their
    // titles from the string table.
    const char* fixedTitles[kFibexRowSlots] = {nullptr, nullptr, nullptr,      nullptr,     nullptr,
                                               nullptr, nullptr, "Base cycle", "Cycle rep", "CAN Id"};
    for (Language language : {Language::German, Language::English}) {
        const ColumnSet columns = FibexColumnSet(language);
        ASSERT_EQ(columns.size(), kFibexRowSlots);
        for (std::size_t i = 0; i < kFibexRowSlots; ++i) {
            const std::string expected =
                fixedTitles[i] ? fixedTitles[i] : std::string(LoadString(language, stringIds[i]));
            EXPECT_EQ(columns[i].title, expected) << i;
            // Slot 11 holds texts such as "3+64", and slot 10 is also listed under neither kind
            // here, so both must sort as text.
            const bool real = i == 4 || i == 5 || i == 15 || i == 16 || i == kFibexSlotCycleTime;
            const bool integer = (i >= 6 && i <= 9) || (i >= 12 && i <= 14);
            EXPECT_EQ(columns[i].sortKind, real      ? SortKind::Real
                                           : integer ? SortKind::Integer
                                                     : SortKind::Text)
                << i;
        }
    }
}

TEST(FibexFill, CellTextsOfAnUnplacedSignal) {
    FibexSignalRow signal;
    signal.shortName = "S";
    signal.longName = "L";
    signal.description = "D";
    // A default signal has -1 in every placement field and shows it as "-1" (slots 6 to 12), has
    // no cycle time (empty slot 21), and defaults to high-low byte order, shown as "Big Endian".
    const ListRow expected = {"S",  "L",  "D", "",           "", "", "-1", "-1", "-1", "-1", "-1",
                              "-1", "-1", "",  "Big Endian", "", "", "",   "",   "",   "",   ""};
    EXPECT_EQ(RowCells(signal), expected);
}

// The cycle time is kept in nanoseconds and shown in milliseconds with the digits it needs.
TEST(FibexFill, CycleTimeShowsMilliseconds) {
    const struct {
        int64_t nanoseconds;
        const char* text;
    } cases[] = {{-1, ""}, {0, "0"}, {100'000'000, "100"}, {12'500'000, "12.5"}, {1, "0.000001"}};
    for (const auto& c : cases) {
        FibexSignalRow signal;
        signal.cycleTime = c.nanoseconds;
        EXPECT_EQ(RowCells(signal)[kFibexSlotCycleTime], c.text) << c.nanoseconds;
    }
}

TEST(FibexFill, StartBitShowsPduPositionOnlyPastZero) {
    const struct {
        int32_t bit;
        int32_t pdu;
        const char* text;
    } cases[] = {{3, 64, "3+64"}, {3, 0, "3"}, {3, -1, "3"}, {0, 1, "0+1"}, {-2, 8, "-2+8"}};
    for (const auto& c : cases) {
        FibexSignalRow signal;
        signal.bitPosition = c.bit;
        signal.pduPosition = c.pdu;
        EXPECT_EQ(RowCells(signal)[11], c.text);
    }
}

TEST(FibexFill, CellTextsOfAPlacedSignal) {
    FibexSignalRow signal;
    signal.clusterIndex = 0;
    // A negative slot id is shown as its number, here "-2" in slot 6.
    signal.slotId = -2;
    signal.identifier = 801;
    signal.pduPosition = 0;
    signal.baseCycle = 0;
    signal.cycleRepetition = 4;
    signal.unit = "km/h";
    signal.lowerLimit = "0";
    signal.upperLimit = "655.35";
    signal.byteLength = 8;
    signal.bitPosition = 16;
    signal.bitLength = 12;
    // False selects low-high order, which slot 14 shows as "Little Endian".
    signal.highLowByteOrder = false;
    signal.baseDataType = "A_UINT16";
    signal.offset = "-40";
    signal.factor = "0.5";
    signal.frameName = "Wheels";
    signal.pduName = "WheelPdu";
    signal.multiplexing = "m3";
    signal.valueDescriptions = "0=Off; 1=On";
    signal.cycleTime = 20'000'000;
    const ListRow cells = RowCells(signal);
    // Names left empty give empty cells; the factor comes before the offset (slots 15 and 16), and
    // 20,000,000 ns shows as "20".
    const ListRow expected = {"",         "",         "",
                              "km/h",     "0",        "655.35",
                              "-2",       "0",        "4",
                              "801",      "8",        "16",
                              "12",       "A_UINT16", "Little Endian",
                              "0.5",      "-40",      "Wheels",
                              "WheelPdu", "m3",       "0=Off; 1=On",
                              "20"};
    EXPECT_EQ(cells, expected);
}

// The FIBEX fill of the cluster the catalogue selects.
FibexFillResult ReadFibexRowsOf(const CBrenaDoc& doc, Language language, RowTable& rows) {
    const FillRequest request = FillRequestFor(doc);
    // at(0) throws std::out_of_range if the request names no file, so every caller selects a file
    // first.
    return ReadFibexRows(request.paths.at(0), request.clusterIndex, language, rows);
}

class FibexFillDoc : public testing::Test {
  protected:
    void Select(const std::string& path, int32_t clusterIndex) {
        m_doc.List(Category::Fibex).files.push_back(path);
        // The new path is the last in the list, so size minus one is its index; the cluster index
        // picks the cluster within that file.
        m_doc.SelectFibexCluster(static_cast<int32_t>(m_doc.List(Category::Fibex).files.size()) - 1,
                                 "cluster", clusterIndex);
    }
    CBrenaDoc m_doc;
    // A stale row that a fill must replace.
    RowTable m_rows{ListRow{"old"}};
};

TEST_F(FibexFillDoc, FrameLayoutShowsTheSelectedClusterOnly) {
    Select(kSample2, 1);
    const FibexFillResult result = ReadFibexRowsOf(m_doc, Language::German, m_rows);
    EXPECT_EQ(result.problem, "");
    // Sample2 needs no declared encoding other than UTF-8 here.
    EXPECT_EQ(result.encoding, CellEncoding::Utf8);
    ASSERT_EQ(m_rows.size(), 2u);
    const ListRow expected = {"WheelSpeedFL",
                              "Wheel speed front left",
                              "Speed & direction from the ABS sensor",
                              "km/h",
                              "0",
                              "655.35",
                              "12",
                              "0",
                              "2",
                              "-2",
                              "16",
                              "3+32",
                              "16",
                              "A_UINT16",
                              "Big Endian",
                              "0.01",
                              "0",
                              "Wheels",
                              "",
                              "",
                              "",
                              ""};
    EXPECT_EQ(m_rows[0], expected);
    EXPECT_EQ(m_rows[1][0], "WheelSpeedFR");
    // Bit 19 in PDU position 32.
    EXPECT_EQ(m_rows[1][11], "19+32");
    // Its instance gives no byte order: the default, not the one of the instance before it.
    EXPECT_EQ(m_rows[1][14], "Little Endian");
}

TEST_F(FibexFillDoc, OtherClusterOfTheSameFile) {
    Select(kSample2, 0);
    ReadFibexRowsOf(m_doc, Language::German, m_rows);
    ASSERT_EQ(m_rows.size(), 2u);
    EXPECT_EQ(m_rows[0][0], "DoorFrontLeft");
    EXPECT_EQ(m_rows[0][3], "");
    EXPECT_EQ(m_rows[0][6], "-2");
    EXPECT_EQ(m_rows[0][9], "801");
    EXPECT_EQ(m_rows[1][0], "CabinTemp");
    // Split into two literals because a hex escape takes every hex digit after it, and "\xB0C"
    // would swallow the C.
    EXPECT_EQ(m_rows[1][3],
              "\xC2\xB0"
              "C");
    EXPECT_EQ(m_rows[1][15], "0.5");
    EXPECT_EQ(m_rows[1][16], "-40");
    EXPECT_EQ(m_rows[1][kFibexSlotFrame], "Doors");
    // In this frame layout the signal has no PDU, so the PDU cell is empty.
    EXPECT_EQ(m_rows[1][kFibexSlotPdu], "");
}

TEST_F(FibexFillDoc, PduLayoutShowsTheSignalsOfTheSelectedCluster) {
    Select(kSample3, 0);
    ReadFibexRowsOf(m_doc, Language::German, m_rows);
    // Sample3 places signals in PDUs, so slot 11 gives bit plus PDU position and both frame and
    // PDU names are filled.
    ASSERT_EQ(m_rows.size(), 3u);
    EXPECT_EQ(m_rows[2][0], "Gear");
    EXPECT_EQ(m_rows[2][11], "3+64");
    EXPECT_EQ(m_rows[2][6], "5");
    EXPECT_EQ(m_rows[0][15], "0.25");
    EXPECT_EQ(m_rows[0][16], "0");
    EXPECT_EQ(m_rows[2][kFibexSlotFrame], "Engine");
    EXPECT_EQ(m_rows[2][kFibexSlotPdu], "Gearbox");
    // No cluster 5 sends them.
    Select(kSample3, 5);
    ReadFibexRowsOf(m_doc, Language::German, m_rows);
    // An index no cluster has clears the old rows rather than keeping them.
    EXPECT_TRUE(m_rows.empty());
}

TEST_F(FibexFillDoc, AFileIndexPastTheListGivesNoRows) {
    m_doc.List(Category::Fibex).files.push_back(kSample2);
    // Index 3 lies past a list of one file.
    m_doc.SelectFibexCluster(3, "x", 0);
    ListViewState state;
    ShownList shown;
    shown.rows.push_back(ListRow{"old"});
    FillList(FillRequestFor(m_doc), SessionMode(), state, shown);
    // FillList clears the old row but still sets the FIBEX columns.
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.columns.size(), kFibexRowSlots);
}

TEST_F(FibexFillDoc, MissingFileGivesNoRowsAndNoProblem) {
    Select("no/such/file.xml", 0);
    const FibexFillResult result = ReadFibexRowsOf(m_doc, Language::German, m_rows);
    EXPECT_TRUE(m_rows.empty());
    // Unlike an unreadable file, a missing one yields no problem text.
    EXPECT_EQ(result.problem, "");
}

TEST_F(FibexFillDoc, ProblemAndDeclaredEncodingOfTheFile) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("morvalen_fibex_fill_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".xml");
    // Written in binary so the byte 0xE4 reaches the file unchanged; the DOCTYPE inside the root
    // element gives the read error.
    std::ofstream(file, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><FIBEX VERSION=\"3.0.0\"><ELEMENTS><SIGNALS>"
           "<SIGNAL ID=\"S\"><SHORT-NAME>Temp\xE4</SHORT-NAME></SIGNAL></SIGNALS></ELEMENTS><!DOCTYPE "
           "x><!X></FIBEX>";
    Select(file.string(), 0);
    const FibexFillResult result = ReadFibexRowsOf(m_doc, Language::German, m_rows);
    // Removed before the assertions, so a failing ASSERT below cannot leave the file behind.
    std::filesystem::remove(file);
    // The declared ISO-8859-1 gives Latin1 cells: the byte 0xE4 is kept, not converted to UTF-8.
    EXPECT_EQ(result.encoding, CellEncoding::Latin1);
    // The problem names the file, then the parser's error number.
    EXPECT_EQ(result.problem, file.string() + ": Error:5");
    // The signal before the error still yields its row.
    ASSERT_EQ(m_rows.size(), 1u);
    EXPECT_EQ(m_rows[0][0], "Temp\xE4");
}

class FibexFillFile : public FibexFillDoc {
  protected:
    // Runs after each test, even a failed one.
    void TearDown() override { std::filesystem::remove_all(m_path); }
    void Write(const std::string& document) {
        std::ofstream(m_path, std::ios::binary) << document;
        // kNoCluster selects no cluster, as a file without clusters needs.
        Select(m_path.string(), kNoCluster);
    }
    // A random tag: test processes run at the same time, and under AddressSanitizer two of them
    // may place the fixture at the same address.
    const std::filesystem::path m_path =
        std::filesystem::temp_directory_path() /
        ("morvalen_fibex_file_" + std::to_string(std::random_device()()) + "_" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".xml");
};

TEST_F(FibexFillFile, VersionBelowTwoGivesAMessageInTheLanguage) {
    Write("<FIBEX VERSION=\"1.2.0\"><ELEMENTS><SIGNALS><SIGNAL ID=\"S\"/></SIGNALS></ELEMENTS></FIBEX>");
    for (Language language : {Language::German, Language::English}) {
        const FibexFillResult result = ReadFibexRowsOf(m_doc, language, m_rows);
        // The message comes from the string table in the requested language; an old version is not
        // a failed read and yields no rows.
        EXPECT_EQ(result.problem, LoadString(language, kIdsFibexVersionTooOld));
        EXPECT_FALSE(result.readFailed);
        EXPECT_TRUE(m_rows.empty());
    }
}

// A file that opens but cannot be read is reported as a CAN file is: no rows, the title kept.
TEST_F(FibexFillFile, ReadErrorIsReportedLikeThatOfACanFile) {
    const std::string unreadable = test::UnreadableFile();
    if (unreadable.empty())
        GTEST_SKIP() << "this platform has no file that opens but cannot be read";
    Select(unreadable, 0);
    const FibexFillResult result = ReadFibexRowsOf(m_doc, Language::German, m_rows);
    // ReadFibexRows reports the failure both as a flag and as a problem text.
    EXPECT_TRUE(result.readFailed);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_TRUE(m_rows.empty());

    ListViewState state;
    ShownList shown;
    // The same selection through FillList must turn that into a problem naming the file, with the
    // reason ReadFibexRows gave.
    const FillOutcome outcome = FillList(FillRequestFor(m_doc), SessionMode(), state, shown);
    ASSERT_TRUE(outcome.problem);
    EXPECT_EQ(outcome.problem->file, unreadable);
    EXPECT_EQ(outcome.problem->reason, result.problem);
    EXPECT_FALSE(outcome.titleChanged);
    // The columns are still set even though no rows come.
    EXPECT_EQ(shown.columns.size(), kFibexRowSlots);
    EXPECT_TRUE(shown.rows.empty());
}

// Ethernet descriptions without clusters: the node of the file shows every signal.
TEST_F(FibexFillFile, FileWithoutClustersShowsItsSignalsUnderItsNode) {
    Write(
        "<FIBEX><ELEMENTS><PDUS><PDU ID=\"P\"><SIGNAL-INSTANCES><SIGNAL-INSTANCE>"
        "<BIT-POSITION>4</BIT-POSITION><SIGNAL-REF ID-REF=\"S\"/></SIGNAL-INSTANCE></SIGNAL-INSTANCES>"
        "</PDU></PDUS><SIGNALS><SIGNAL ID=\"S\"><SHORT-NAME>Speed</SHORT-NAME><CODING-REF ID-REF=\"C\"/>"
        "</SIGNAL><SIGNAL ID=\"T\"><SHORT-NAME>Other</SHORT-NAME></SIGNAL></SIGNALS></ELEMENTS>"
        "<PROCESSING-INFORMATION><CODINGS><CODING ID=\"C\"/></CODINGS></PROCESSING-INFORMATION></FIBEX>");
    ReadFibexRowsOf(m_doc, Language::German, m_rows);
    ASSERT_EQ(m_rows.size(), 2u);
    EXPECT_EQ(m_rows[0][0], "Speed");
    // The signal's instance in the PDU gives bit 4; with no positive PDU position nothing is
    // appended.
    EXPECT_EQ(m_rows[0][11], "4");
    // A coding without compu methods gives factor 1 and offset 0.
    EXPECT_EQ(m_rows[0][15], "1");
    EXPECT_EQ(m_rows[0][16], "0");
    // A signal without any instance still gets its row.
    EXPECT_EQ(m_rows[1][0], "Other");
}

// Two clusters, A sending One and Three, B sending Two; Two has no coding, Three's coding and
// the coding's unit are not there.
std::string TwoClusterDocument() {
    return "<FIBEX VERSION=\"2.0.0\"><ELEMENTS><CLUSTERS>"
           "<CLUSTER><SHORT-NAME>A</SHORT-NAME><CHANNEL-REFS><CHANNEL-REF "
           "ID-REF=\"CA\"/></CHANNEL-REFS></CLUSTER>"
           "<CLUSTER><SHORT-NAME>B</SHORT-NAME><CHANNEL-REFS><CHANNEL-REF "
           "ID-REF=\"CB\"/></CHANNEL-REFS></CLUSTER>"
           "</CLUSTERS><CHANNELS>"
           "<CHANNEL ID=\"CA\"><FRAME-TRIGGERINGS><FRAME-TRIGGERING><FRAME-REF "
           "ID-REF=\"FA\"/></FRAME-TRIGGERING>"
           "</FRAME-TRIGGERINGS></CHANNEL>"
           "<CHANNEL ID=\"CB\"><FRAME-TRIGGERINGS><FRAME-TRIGGERING><FRAME-REF "
           "ID-REF=\"FB\"/></FRAME-TRIGGERING>"
           "</FRAME-TRIGGERINGS></CHANNEL></CHANNELS><FRAMES>"
           "<FRAME ID=\"FA\"><SIGNAL-INSTANCES><SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"S1\"/></SIGNAL-INSTANCE>"
           "<SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"S3\"/></SIGNAL-INSTANCE></SIGNAL-INSTANCES></FRAME>"
           "<FRAME ID=\"FB\"><SIGNAL-INSTANCES><SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"S2\"/></SIGNAL-INSTANCE>"
           "</SIGNAL-INSTANCES></FRAME></FRAMES><SIGNALS>"
           "<SIGNAL ID=\"S1\"><SHORT-NAME>One</SHORT-NAME><CODING-REF ID-REF=\"C\"/></SIGNAL>\n"
           "<SIGNAL ID=\"S2\"><SHORT-NAME>Two</SHORT-NAME></SIGNAL>\n"
           "<SIGNAL ID=\"S3\"><SHORT-NAME>Three</SHORT-NAME><CODING-REF ID-REF=\"X\"/></SIGNAL>\n"
           "</SIGNALS></ELEMENTS><PROCESSING-INFORMATION><CODINGS><CODING "
           "ID=\"C\"><COMPU-METHODS><COMPU-METHOD>"
           "<UNIT-REF "
           "ID-REF=\"U\"/></COMPU-METHOD></COMPU-METHODS></CODING></CODINGS></PROCESSING-INFORMATION>"
           "</FIBEX>\n";
}

// Problems of the whole file come with every cluster's fill; a signal's only with the fill that
// shows it, naming its row.
TEST_F(FibexFillFile, ProblemsNameTheRowsOfTheirSignals) {
    const std::string document = TwoClusterDocument();
    Write(document);
    // The 1-based column of the first match: at minus the index of the newline before it. On the
    // first line rfind returns npos, and the unsigned subtraction wraps to at + 1, so the same
    // rule holds there.
    const auto column = [&](std::string_view what) {
        const std::size_t at = document.find(what);
        return at - document.rfind('\n', at);
    };
    // The missing unit belongs to the whole file and has no row; the signal problems carry their
    // row within the cluster's own fill (Two row 0 of B, Three row 1 of A).
    const Problem unit{4, column("<UNIT-REF"), ProblemKind::UnknownReference, "UNIT-REF ID-REF=\"U\""};
    const Problem two{2, column("<SIGNAL ID=\"S2\""), ProblemKind::SignalWithoutCoding, "Two", 0};
    const Problem three{3, column("<CODING-REF ID-REF=\"X\""), ProblemKind::UnknownReference,
                        "CODING-REF ID-REF=\"X\"", 1};
    const struct {
        int32_t cluster;
        std::vector<std::string> names;  // the signals' rows, in order
        std::vector<Problem> problems;
    } cases[] = {
        {0, {"One", "Three"}, {{three.line, three.column, three.kind, three.text, 1}, unit}},
        {1, {"Two"}, {two, unit}},
    };
    for (const auto& c : cases) {
        ProblemList problems;
        const FibexFillResult result =
            ReadFibexRows(m_path.string(), c.cluster, Language::English, m_rows, &problems);
        // Reference problems go to the list; the problem text of the fill stays empty.
        EXPECT_EQ(result.problem, "");
        ASSERT_EQ(m_rows.size(), c.names.size()) << c.cluster;
        for (std::size_t row = 0; row < c.names.size(); ++row)
            EXPECT_EQ(m_rows[row][kFibexSlotName], c.names[row]) << c.cluster;
        ASSERT_EQ(problems.size(), c.problems.size()) << c.cluster;
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            const Problem& found = problems.Items()[i];
            const Problem& expected = c.problems[i];
            EXPECT_EQ(found.kind, expected.kind) << c.cluster << " " << i;
            EXPECT_EQ(found.line, expected.line) << c.cluster << " " << i;
            EXPECT_EQ(found.column, expected.column) << c.cluster << " " << i;
            EXPECT_EQ(found.text, expected.text) << c.cluster << " " << i;
            EXPECT_EQ(found.row, expected.row) << c.cluster << " " << i;
        }
        // Without a problem list the rows are the same.
        RowTable plain;
        // The same call without the problem list.
        ReadFibexRows(m_path.string(), c.cluster, Language::English, plain);
        ASSERT_EQ(plain.size(), m_rows.size());
        for (std::size_t row = 0; row < plain.size(); ++row)
            EXPECT_EQ(plain[row], m_rows[row].ToListRow());
    }
}

// All FIBEX files at once: every cluster of every file, each row as the cluster's own list shows
// it with the cluster's and the file's name, each cluster's rows a source of their own (a frame
// sent on two clusters is two messages), and every file's problems naming rows of the whole list.
TEST_F(FibexFillFile, AllFilesShowEveryClusterOfEveryFile) {
    Write(TwoClusterDocument());
    const std::vector<std::string> files = {kSample2, m_path.string(), kSample3};
    m_doc.List(Category::Fibex).files = files;
    // kAllFiles with kNoCluster selects every FIBEX file.
    m_doc.SelectFibexCluster(kAllFiles, "", kNoCluster);
    EXPECT_EQ(m_doc.GetShownCategory(), Category::Fibex);
    const FillRequest request = FillRequestFor(m_doc);
    EXPECT_TRUE(request.allFiles);
    EXPECT_TRUE(request.title.ends_with("All FIBEX")) << request.title;
    ListViewState state;
    ShownList shown;
    const FillOutcome outcome =
        FillList(request, SessionMode{Language::English}, state, shown, FillOrder::ReadingOrder);
    // The list of all files has the cluster and file columns on top of the usual slots.
    ASSERT_EQ(shown.columns.size(), kFibexAllFilesRowSlots);
    EXPECT_EQ(shown.columns[kFibexSlotCluster].title, "Cluster");
    EXPECT_EQ(shown.columns[kFibexSlotFile].title, "File");

    std::size_t row = 0;
    std::set<uint32_t> sources;
    for (const std::string& file : files) {
        const std::string fileName = std::filesystem::path(file).filename().string();
        // Each cluster the scan finds must show up in the joint list, in scan order, as a run of
        // consecutive rows.
        const FibexClusterScan scan = CFibexReader().ScanClusters(file);
        ASSERT_FALSE(scan.nodes.empty()) << file;
        for (const FibexClusterNode& cluster : scan.nodes) {
            RowTable own;
            ReadFibexRows(file, cluster.clusterIndex, Language::English, own);
            ASSERT_FALSE(own.empty()) << fileName << " " << cluster.name;
            // The first row of each cluster must have a source not seen before, and the rest of
            // its rows share it.
            const uint32_t source = shown.rows.RowSource(row);
            EXPECT_TRUE(sources.insert(source).second) << fileName << " " << cluster.name;
            for (std::size_t k = 0; k < own.size(); ++k, ++row) {
                ASSERT_LT(row, shown.rows.size());
                ListRow cells = shown.rows[row].ToListRow();
                EXPECT_EQ(cells.at(kFibexSlotCluster), cluster.name);
                EXPECT_EQ(cells.at(kFibexSlotFile), fileName);
                EXPECT_EQ(shown.rows.RowSource(row), source);
                // Truncating to the usual slots drops the cluster and file columns; the rest must
                // equal the cluster's own fill.
                cells.resize(kFibexRowSlots);
                EXPECT_EQ(cells, own[k].ToListRow()) << fileName << " " << k;
            }
        }
    }
    // No rows beyond those of the clusters.
    EXPECT_EQ(row, shown.rows.size());

    // One problem entry per file, in the order of the files; index 1 is the written two-cluster
    // file.
    ASSERT_EQ(outcome.problems.size(), files.size());
    const FileProblems& broken = outcome.problems[1];
    EXPECT_EQ(broken.path, m_path.string());
    std::vector<std::string> namesOfRows;
    for (const Problem& problem : broken.problems.Items()) {
        // The unit problem belongs to no row.
        if (problem.row == Problem::kNoRow)
            continue;
        ASSERT_LT(problem.row, shown.rows.size());
        // Row indexes here count in the whole list, so they must land in rows of the temporary
        // file.
        EXPECT_EQ(shown.rows[problem.row][kFibexSlotFile], m_path.filename().string());
        namesOfRows.emplace_back(shown.rows[problem.row][kFibexSlotName]);
    }
    EXPECT_EQ(namesOfRows, (std::vector<std::string>{"Two", "Three"}));
}

}  // namespace
}  // namespace morvalen
