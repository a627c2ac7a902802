/*
 * Tests how list files become the views the lists show: ReadMeasurementPointRows and
 * MeasurementPointView for measurement point lists, ReadSensorRows and SensorView for sensor
 * lists. A view holds the header names to write back and the columns to show, each column with a
 * title and a sort kind; Kinds and KindsAt turn these into vectors of kinds for comparison. Sensor
 * reads also rewrite rows, adding an offset column to twelve-name headers. The last test checks
 * that FieldSortKinds gives each field of a data line the kind of the column that shows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/ListFill.h"
#include "tests/lists/TempFolder.h"

namespace morvalen {
namespace {

// Only the header line, with no line end and no data; \xE4 is a single byte, not UTF-8.
constexpr std::string_view kNewMslHeader = "MNr\tMessstelle\tEinheit\tPolarit\xE4t\tvon\tbis";
// Twelve sensor names without an offset column, the layout ReadSensorRows widens to thirteen.
constexpr std::string_view kShortHeaderWithoutOffset =
    "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensorsignal mV\tNennwert\tEinheit\tUeVon V\tPhysVon\t"
    "UeBis V\tPhysBis\tVersorgung V\r\n";

std::vector<SortKind> Kinds(const ColumnSet& columns) {
    std::vector<SortKind> kinds;
    for (const ColumnSpec& column : columns)
        kinds.push_back(column.sortKind);
    return kinds;
}

// All kinds are Text except the listed positions. Positions at or past count are ignored, so one
// list of positions can serve several widths.
std::vector<SortKind> KindsAt(std::size_t count, std::initializer_list<std::size_t> integer,
                              std::initializer_list<std::size_t> real) {
    std::vector<SortKind> kinds(count, SortKind::Text);
    for (const std::size_t i : integer) {
        if (i < count)
            kinds[i] = SortKind::Integer;
    }
    for (const std::size_t i : real) {
        if (i < count)
            kinds[i] = SortKind::Real;
    }
    return kinds;
}

TEST(ReadMeasurementPointRows, NewFileShowsSixColumnsAndNoRows) {
    testing::TempFolder folder;
    ListFileView view;
    RowTable rows = {{"stale"}};
    // rows starts with a stale entry, so the read must clear it. The header alone gives six
    // columns: integer first, real at 4 and 5.
    const auto result = ReadMeasurementPointRows(folder.Write("new.msl", kNewMslHeader), false, view, rows);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(view.columns.size(), 6u);
    EXPECT_EQ(view.columns[3].title, "Polarit\u00E4t");  // shown as UTF-8, kept as 1252
    EXPECT_EQ(view.headerNames[3], "Polarit\xE4t");
    EXPECT_EQ(Kinds(view.columns), KindsAt(6, {0}, {4, 5}));
}

TEST(ReadMeasurementPointRows, SortKindsByPositionForWideLists) {
    // Columns 6 and 7, past the six standard ones, sort as integers, while column 8 stays Text.
    const auto view = MeasurementPointView({{"0", "1", "2", "3", "4", "5", "6", "7", "8"}, false});
    EXPECT_EQ(Kinds(view.columns), KindsAt(9, {0, 6, 7}, {4, 5}));
}

TEST(ReadMeasurementPointRows, MissingFileGivesEmptyView) {
    testing::TempFolder folder;
    ListFileView view;
    view.headerNames = {"old"};
    RowTable rows = {{"stale"}};
    // A missing file clears the names, the columns and the rows, even though they held values
    // before.
    EXPECT_FALSE(ReadMeasurementPointRows(folder.File("gone.msl"), false, view, rows).ok());
    EXPECT_TRUE(view.columns.empty());
    EXPECT_TRUE(view.headerNames.empty());
    EXPECT_TRUE(rows.empty());
}

TEST(ListFileView, ColumnsStopAtNineteenAndLongTitlesAreCut) {
    ListHeader header;
    for (int i = 0; i < 25; ++i)
        header.names.push_back("N" + std::to_string(i));
    // The column title is cut to 255 bytes, but the name written back keeps all 400. Only
    // kStoredColumnWidths of the 25 names are shown as columns.
    header.names[1] = std::string(400, 'x');
    const auto view = MeasurementPointView(header);
    EXPECT_EQ(view.headerNames.size(), 25u);  // all names are written back
    ASSERT_EQ(view.columns.size(), static_cast<std::size_t>(kStoredColumnWidths));
    EXPECT_EQ(view.columns[1].title, std::string(255, 'x'));
    EXPECT_EQ(view.headerNames[1].size(), 400u);
}

TEST(ReadSensorRows, TwelveNamesGetTheOffsetColumn) {
    testing::TempFolder folder;
    // There are three data lines: a full twelve-field one, a short one, and one with a thirteenth
    // field past the short layout.
    const std::string path = folder.Write("old.snl", std::string(kShortHeaderWithoutOffset) +
                                                         "T\t1\tS\tD\t2\t3\tbar\t7\t8\t9\t10\t11\r\n"
                                                         "short\t1\r\n"
                                                         "T\t1\tS\tD\t2\t3\tbar\t7\t8\t9\t10\t11\textra\r\n");
    for (const bool vaskrel4 : {false, true}) {
        ListFileView view;
        RowTable rows;
        ASSERT_TRUE(ReadSensorRows(path, vaskrel4, Language::German, view, rows).ok());
        ASSERT_EQ(view.headerNames.size(), 13u);
        EXPECT_EQ(view.headerNames[7], "Offset mV");
        EXPECT_EQ(view.headerNames[8], "UeVon V");
        EXPECT_EQ(view.headerNames[12], "Versorgung V");
        EXPECT_EQ(Kinds(view.columns), KindsAt(13, {1}, {4, 5, 7, 8, 9, 10, 11, 12}));
        ASSERT_EQ(rows.size(), 3u);
        // A "0" is inserted at index 7 as the offset, shifting the old fields 7 to 11 one place to
        // the right.
        EXPECT_EQ(rows[0], (ListRow{"T", "1", "S", "D", "2", "3", "bar", "0", "7", "8", "9", "10", "11"}));
        // A short row is padded only as far as the inserted offset and ends there.
        EXPECT_EQ(rows[1], (ListRow{"short", "1", "", "", "", "", "", "0"}));
        // A field beyond the short layout moves along instead of being overwritten.
        EXPECT_EQ(rows[2][rows[2].size() - 1], "extra");
        EXPECT_EQ(rows[2][12], "11");
    }
}

TEST(ReadSensorRows, OffsetUpgradeIsWrittenWithThirteenColumns) {
    testing::TempFolder folder;
    const std::string path =
        folder.Write("old.snl", std::string(kShortHeaderWithoutOffset) + "T\t1\t\t\t\t\t\t7\r\n");
    ListFileView view;
    RowTable rows;
    ASSERT_TRUE(ReadSensorRows(path, false, Language::German, view, rows).ok());
    // The widened names are written, so the second read sees thirteen names and inserts no second
    // offset: index 7 is still "0" and index 8 still "7".
    ASSERT_TRUE(WriteListFile(path, view.headerNames, rows, false).ok());
    ListFileView again;
    RowTable reread;
    ASSERT_TRUE(ReadSensorRows(path, false, Language::German, again, reread).ok());
    EXPECT_EQ(again.headerNames, view.headerNames);
    EXPECT_EQ(reread[0][7], "0");
    EXPECT_EQ(reread[0][8], "7");
}

struct SensorLayoutCase {
    const char* name;
    std::string bytes;
    bool vaskrel4;
    std::size_t columns;
    bool longVariant;
};

std::string Names(int count) {
    std::string line;
    for (int i = 0; i < count; ++i)
        line += (i ? "\tN" : "N") + std::to_string(i);
    return line + "\r\n";
}

TEST(ReadSensorRows, LayoutsAndTheirUpgrades) {
    // Untagged 16 names get three more columns only in vaskrel4 mode, and twelve names get just
    // the offset. A tag keeps 16 or 19 names as they are and sets longVariant in either mode.
    const SensorLayoutCase cases[] = {
        {"short layout", Names(13), false, 13, false},
        {"short layout in Vaskrel4 mode", Names(13), true, 13, false},
        {"long layout", "Sen:Vaskrel2\r\n" + Names(19), true, 19, true},
        {"long layout outside Vaskrel4 mode", "Sen:Vaskrel2\r\n" + Names(19), false, 19, true},
        {"untagged 16 names in Vaskrel4 mode", Names(16), true, 19, false},
        {"untagged 16 names outside Vaskrel4 mode", Names(16), false, 16, false},
        {"tagged 16 names", "Sen:Vaskrel2\r\n" + Names(16), true, 16, true},
        {"12 names in Vaskrel4 mode get the offset only", Names(12), true, 13, false},
    };
    testing::TempFolder folder;
    for (const SensorLayoutCase& c : cases) {
        ListFileView view;
        RowTable rows;
        ASSERT_TRUE(
            ReadSensorRows(folder.Write("s.snl", c.bytes), c.vaskrel4, Language::English, view, rows).ok());
        EXPECT_EQ(view.columns.size(), c.columns) << c.name;
        EXPECT_EQ(view.longVariant, c.longVariant) << c.name;
    }
}

// The kinds the fields of a data line are checked by are the kinds of the columns the views
// show them in, whatever the header's length.
TEST(FieldSortKinds, AreTheKindsOfTheColumnsShowingTheFields) {
    for (const Category category : {Category::Msl, Category::Sensor}) {
        // Every header width from 0 to 24 is tried for both categories. Each field's text is
        // unique, so it can be found again after the view has moved it.
        for (int count = 0; count <= 24; ++count) {
            ListHeader header;
            ListRow fields;
            for (int i = 0; i < count; ++i) {
                header.names.push_back("N" + std::to_string(i));
                fields.push_back("f" + std::to_string(i));
            }
            const std::vector<SortKind> kinds = FieldSortKinds(category, header);
            ASSERT_EQ(kinds.size(), static_cast<std::size_t>(count));
            RowTable rows = {fields};
            // SensorView takes the rows and may rewrite them, so rows[0] is searched only after
            // the call.
            const ListFileView view =
                category == Category::Msl ? MeasurementPointView(header) : SensorView(header, rows);
            for (std::size_t field = 0; field < kinds.size(); ++field) {
                std::size_t column = 0;
                // The view may insert fields, such as the offset, so a field is found by its text,
                // not by its index.
                while (rows[0][column] != fields[field])
                    ++column;
                // A field past the shown columns must come out as Text.
                const SortKind shown =
                    column < view.columns.size() ? view.columns[column].sortKind : SortKind::Text;
                EXPECT_EQ(kinds[field], shown) << static_cast<int>(category) << " " << count << " " << field;
            }
        }
    }
}

}  // namespace
}  // namespace morvalen
