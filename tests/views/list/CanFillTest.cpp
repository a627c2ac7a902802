/*
 * Tests the CAN list's column set and its fill from the catalogue. The column set is checked for
 * titles in both languages, sort kinds, slots and width keys. ReadCanRows is driven through
 * FillRequestFor, which turns a CBrenaDoc's CAN file list and selection into paths. The cases show
 * catalogue order, one selected file, missing, non-regular and unreadable files, and a comment in
 * a later file reaching a signal read from an earlier one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/CanFill.h"
#include "views/list/FillRequest.h"

namespace morvalen {
namespace {

using test::TempFolder;

// The titles of the columns in column order.
std::vector<std::string> Titles(const ColumnSet& columns) {
    std::vector<std::string> titles;
    for (const ColumnSpec& column : columns)
        titles.push_back(column.title);
    return titles;
}

// The name slot of each row, in row order.
std::vector<std::string> Names(const RowTable& rows) {
    std::vector<std::string> names;
    for (const RowView row : rows)
        names.emplace_back(SlotText(row, kCanSlotName));
    return names;
}

using Texts = std::vector<std::string>;

TEST(CanColumnSet, GermanAndEnglishHeaders) {
    // With true the set ends with a file column, 22 columns. The umlauts are written as UTF-8 byte
    // escapes.
    EXPECT_EQ(Titles(CanColumnSet(Language::German, true)), (Texts{"Sensor",
                                                                   "Seriennr.",
                                                                   "Bezeichnung",
                                                                   "Einheit",
                                                                   "CAN Id",
                                                                   "Id Bits",
                                                                   "Datenbytes",
                                                                   "Startbit + PDU Pos.",
                                                                   "L\xC3\xA4nge [Bit]",
                                                                   "Anordnung",
                                                                   "Faktor",
                                                                   "Offset",
                                                                   "Botschaft",
                                                                   "Id hex",
                                                                   "Sender",
                                                                   "Empf\xC3\xA4nger",
                                                                   "Minimum",
                                                                   "Maximum",
                                                                   "Multiplex",
                                                                   "Wertebeschreibungen",
                                                                   "Zykluszeit [ms]",
                                                                   "Datei"}));
    EXPECT_EQ(Titles(CanColumnSet(Language::English, true)),
              (Texts{"Sensor",          "Serial no.",   "Comment",      "Unit",
                     "CAN Id",          "Id Bits",      "Data bytes",   "Start bit + PDU pos.",
                     "Length [Bit]",    "Organisation", "Factor",       "Offset",
                     "Message",         "Id hex",       "Transmitter",  "Receivers",
                     "Minimum",         "Maximum",      "Multiplexing", "Value descriptions",
                     "Cycle time [ms]", "File"}));
    // One file's list has no file column.
    EXPECT_EQ(CanColumnSet(Language::English, false).size(), 21u);
}

TEST(CanColumnSet, SortKindsSlotsAndProfileKeys) {
    // One sort kind for each of the 22 columns; the CAN id column sorts by id and start bit
    // together.
    const SortKind expected[] = {
        SortKind::Text,    SortKind::Text,    SortKind::Text,    SortKind::Text,    SortKind::IdAndStartBit,
        SortKind::Integer, SortKind::Integer, SortKind::Integer, SortKind::Integer, SortKind::Text,
        SortKind::Real,    SortKind::Real,    SortKind::Text,    SortKind::Hex,     SortKind::Text,
        SortKind::Text,    SortKind::Real,    SortKind::Real,    SortKind::Text,    SortKind::Text,
        SortKind::Real,    SortKind::Text};
    // Every slot has a column but the value type's; the serial number column reads empty.
    const std::size_t kSlots[] = {
        kCanSlotName,      kCanSlotSerialNumber, kCanSlotComment,      kCanSlotUnit,
        kCanSlotId,        kCanSlotIdWidth,      kCanSlotDataLength,   kCanSlotStartBit,
        kCanSlotLength,    kCanSlotFormat,       kCanSlotFactor,       kCanSlotOffset,
        kCanSlotMessage,   kCanSlotIdHex,        kCanSlotTransmitter,  kCanSlotReceivers,
        kCanSlotMinimum,   kCanSlotMaximum,      kCanSlotMultiplexing, kCanSlotValueDescriptions,
        kCanSlotCycleTime, kCanSlotFile};
    for (const Language language : {Language::German, Language::English}) {
        const ColumnSet columns = CanColumnSet(language, true);
        ASSERT_EQ(columns.size(), std::size(expected));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].sortKind, expected[i]) << i;
            // SlotOfColumn maps each column to its row slot, in the same order as the titles.
            EXPECT_EQ(SlotOfColumn(columns, i), kSlots[i]) << i;
            // The first twelve keep their widths by number.
            EXPECT_EQ(columns[i].key.empty(), i < 12) << i;
        }
    }
}

// Ext's id 2147484000 is 2^31 + 352. The fill test expects id 352 with an id width of 29 for its
// signal Zeta.
constexpr std::string_view kFirst =
    "BO_ 100 Engine: 8 N\n SG_ Speed : 0|16@1+ (0.25,0) [0|0] \"km/h\" N\n"
    "BO_ 2147484000 Ext: 4 N\n SG_ Zeta : 8|8@1- (1,0) [0|0] \"\" N\n";
// The CM_ line comments on signal Speed of message 100, which is defined in kFirst, not here.
constexpr std::string_view kSecond =
    "BO_ 200 Brake: 2 N\n SG_ Pressure : 0|8@1+ (1,0) [0|0] \"bar\" N\n"
    "CM_ SG_ 100 Speed \"from the second file\";\n";

// The CAN fill of what the catalogue selects.
text::FileResult ReadCanRowsOf(const CBrenaDoc& doc, RowTable& rows) {
    // FillRequestFor turns the doc's CAN list and selection into the paths to read and whether all
    // files are meant.
    const FillRequest request = FillRequestFor(doc);
    return ReadCanRows(request.paths, request.allFiles, rows);
}

// A temporary folder with a catalogue. Add appends a path to the CAN list whether or not the file
// exists.
struct Catalogue {
    TempFolder folder;
    CBrenaDoc doc;

    // Appends to the CAN list in the order of the calls, which becomes the order the files are
    // read in.
    void Add(const std::string& path) { doc.List(Category::Can).files.push_back(path); }
};

TEST(ReadCanRowsTest, AllFilesInCatalogueOrderWithCommentsAcrossFiles) {
    Catalogue c;
    c.Add(c.folder.Write("first.dbc", kFirst));
    // A missing file in the middle is passed over: the fill is still ok and the rows of both other
    // files follow.
    c.Add(c.folder.Path("missing.dbc"));
    c.Add(c.folder.Write("second.dbc", kSecond));
    c.doc.SelectCanFile(kAllFiles);
    // The old row is gone after the fill: the table holds only what was read.
    RowTable rows = {ListRow{"old row"}};
    EXPECT_TRUE(ReadCanRowsOf(c.doc, rows).ok());
    EXPECT_EQ(Names(rows), (Texts{"Speed", "Zeta", "Pressure"}));
    EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "from the second file");
    EXPECT_EQ(SlotText(rows[1], kCanSlotId), "352");
    EXPECT_EQ(SlotText(rows[1], kCanSlotIdWidth), "29");
    // The serial number slot is empty in every row.
    for (const RowView row : rows)
        EXPECT_EQ(SlotText(row, kCanSlotSerialNumber), "");
}

TEST(ReadCanRowsTest, OneSelectedFile) {
    Catalogue c;
    c.Add(c.folder.Write("first.dbc", kFirst));
    c.Add(c.folder.Write("second.dbc", kSecond));
    // Index 1 selects second.dbc, the second file of the catalogue, so only its signal is read.
    c.doc.SelectCanFile(1);
    RowTable rows;
    EXPECT_TRUE(ReadCanRowsOf(c.doc, rows).ok());
    EXPECT_EQ(Names(rows), (Texts{"Pressure"}));
}

// A file catalogued twice is read twice, and its CM_ comment reaches Speed in both passes.
TEST(ReadCanRowsTest, SameFileCataloguedTwiceShowsEverySignalTwiceWithItsComment) {
    Catalogue c;
    const std::string path = c.folder.Write("both.dbc", std::string(kFirst) + std::string(kSecond));
    c.Add(path);
    c.Add(path);
    c.doc.SelectCanFile(kAllFiles);
    RowTable rows;
    ASSERT_TRUE(ReadCanRowsOf(c.doc, rows).ok());
    ASSERT_EQ(Names(rows), (Texts{"Speed", "Zeta", "Pressure", "Speed", "Zeta", "Pressure"}));
    EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "from the second file");
    EXPECT_EQ(SlotText(rows[3], kCanSlotComment), "from the second file");
}

TEST(ReadCanRowsTest, NothingToReadEmptiesTheRows) {
    struct Case {
        const char* name;
        int32_t selection;
    };
    // An empty catalogue with all files, an index past a one-file list, and no selection each give
    // an ok fill with no rows.
    const Case cases[] = {
        {"all files of an empty catalogue", kAllFiles},
        {"index past the list", 3},
        {"nothing selected", kNotSelected},
    };
    for (const Case& k : cases) {
        CBrenaDoc doc;
        // Only a non-negative selection gets the one-file catalogue; the other cases run on an
        // empty one.
        if (k.selection >= 0)
            doc.List(Category::Can).files = {"a.dbc"};
        doc.SelectCanFile(k.selection);
        RowTable rows = {ListRow{"old row"}};
        EXPECT_TRUE(ReadCanRowsOf(doc, rows).ok()) << k.name;
        EXPECT_TRUE(rows.empty()) << k.name;
    }
}

TEST(ReadCanRowsTest, SelectedFileThatCannotBeOpenedGivesNoRowsAndNoError) {
    Catalogue c;
    c.Add(c.folder.Path("missing.dbc"));
    c.doc.SelectCanFile(0);
    RowTable rows;
    EXPECT_TRUE(ReadCanRowsOf(c.doc, rows).ok());
    EXPECT_TRUE(rows.empty());
}

TEST(ReadCanRowsTest, ReadErrorStopsTheFillAndKeepsTheRowsBeforeIt) {
    // An empty path means the platform offers no such file, and the test is skipped.
    const std::string unreadable = test::UnreadableFile();
    if (unreadable.empty())
        GTEST_SKIP() << "this platform has no file that opens but cannot be read";
    Catalogue c;
    c.Add(c.folder.Write("first.dbc", kFirst));
    c.Add(unreadable);
    c.Add(c.folder.Write("second.dbc", kSecond));
    c.doc.SelectCanFile(kAllFiles);
    RowTable rows;
    const text::FileResult result = ReadCanRowsOf(c.doc, rows);
    // The status is ReadError, and the reason begins with the path of the file that failed.
    EXPECT_EQ(result.status, text::FileStatus::ReadError);
    EXPECT_EQ(std::string_view(result.reason).substr(0, unreadable.size()), unreadable);
    // The rows of first.dbc stay, and second.dbc after the failing file is not read.
    EXPECT_EQ(Names(rows), (Texts{"Speed", "Zeta"}));
}

// A folder and /dev/null open as neither missing nor readable files, yet both are passed over with
// no rows and no error.
TEST(ReadCanRowsTest, WhatIsNoRegularFileIsPassedOverLikeAMissingFile) {
    struct Case {
        const char* name;
        int32_t selection;
        Texts names;
    };
    const Case cases[] = {
        {"all files", kAllFiles, {"Speed", "Zeta", "Pressure"}},
        {"the folder selected", 1, {}},
        {"the device selected", 2, {}},
    };
    for (const Case& k : cases) {
        Catalogue c;
        c.Add(c.folder.Write("first.dbc", kFirst));
        const std::string folder = c.folder.Path("folder.dbc");
        // The folder named folder.dbc is catalogued at index 1, and /dev/null at index 2.
        std::filesystem::create_directories(folder);
        c.Add(folder);
        c.Add("/dev/null");
        c.Add(c.folder.Write("second.dbc", kSecond));
        c.doc.SelectCanFile(k.selection);
        RowTable rows;
        EXPECT_TRUE(ReadCanRowsOf(c.doc, rows).ok()) << k.name;
        EXPECT_EQ(Names(rows), k.names) << k.name;
        // With all files read, the comment from second.dbc still reaches Speed despite the two
        // entries passed over between them.
        if (k.selection == kAllFiles) {
            EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "from the second file");
        }
    }
}

}  // namespace
}  // namespace morvalen
