#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "table/RowTable.h"

namespace morvalen {
namespace {

std::vector<ListRow> Rows(const RowTable& table) {
    std::vector<ListRow> rows;
    for (const RowView row : table)
        rows.push_back(row.ToListRow());
    return rows;
}

TEST(RowTable, CellsOfEverySizeReadBackAsStored) {
    const std::string longCell(9 * 1024 * 1024, 'L');  // past the length a reference holds
    const ListRow cells = {
        "", "1", "1234567", "12345678", std::string(300, 'x'), longCell, std::string("a\0b", 3)};
    RowTable table;
    for (int k = 0; k < 3; ++k)
        table.push_back(cells);
    ASSERT_EQ(table.size(), 3u);
    for (const RowView row : table) {
        EXPECT_EQ(row.size(), cells.size());
        for (std::size_t slot = 0; slot < cells.size(); ++slot)
            EXPECT_EQ(row[slot], cells[slot]) << "slot " << slot;
        EXPECT_EQ(row[cells.size()], "");  // past the end
        EXPECT_EQ(row[1000], "");
    }
}

TEST(RowTable, ACopyKeepsItsTextsWhenTheOriginalGoes) {
    RowTable table;
    const std::size_t row = table.AppendRow(3);
    table.SetCell(row, 0, "name of a signal");
    table.SetCell(row, 1, "x");
    table.ShareCell(table.AppendRow(1), 0, row, 0);

    RowTable copy = table;
    table.clear();
    EXPECT_EQ(Rows(copy), (std::vector<ListRow>{{"name of a signal", "x", ""}, {"name of a signal"}}));
}

TEST(RowTable, EditsChangeOneRowAndGrowItWhereNeeded) {
    RowTable table = {{"a", "b"}, {"c"}, {"d", "e", "f"}};
    table.SetCell(1, 4, "grown past its end");
    table.SetCell(0, 0, "a longer text than before");
    table.SetRow(2, {"x"});
    table.InsertRow(1, {"inserted"});
    table.EraseRow(0);
    EXPECT_EQ(Rows(table),
              (std::vector<ListRow>{{"inserted"}, {"c", "", "", "", "grown past its end"}, {"x"}}));
    table.ShareCell(2, 1, 1, 4);
    EXPECT_EQ(table.Cell(2, 1), "grown past its end");
}

TEST(RowTable, PositionsPastTheEndChangeNothing) {
    RowTable table = {{"only"}};
    EXPECT_FALSE(table.SetRow(7, {"written past the end"}));
    EXPECT_FALSE(table.EraseRow(1));
    EXPECT_FALSE(table.InsertRow(2, {"x"}));
    EXPECT_TRUE(table.Row(8).empty());
    EXPECT_EQ(Rows(table), (std::vector<ListRow>{{"only"}}));
    EXPECT_TRUE(table.InsertRow(1, {"at the end"}));
    EXPECT_EQ(Rows(table), (std::vector<ListRow>{{"only"}, {"at the end"}}));
}

TEST(RowTable, ReorderKeepAndInsertSlotWorkOnWholeRows) {
    RowTable table = {{"0", "zero"}, {"1"}, {"2", "two", "more"}, {"3", "three"}};
    const uint32_t order[] = {3, 1, 0, 2};
    table.Reorder(order);
    EXPECT_EQ(Rows(table),
              (std::vector<ListRow>{{"3", "three"}, {"1"}, {"0", "zero"}, {"2", "two", "more"}}));
    table.KeepRows({true, false, true, true});
    table.InsertSlotInEveryRow(1, "new");
    EXPECT_EQ(Rows(table), (std::vector<ListRow>{
                               {"3", "new", "three"}, {"0", "new", "zero"}, {"2", "new", "two", "more"}}));
    table.InsertSlotInEveryRow(3, "far");
    EXPECT_EQ(table[0].ToListRow(), (ListRow{"3", "new", "three", "far"}));
    EXPECT_EQ(table[1].ToListRow(), (ListRow{"0", "new", "zero", "far"}));
    EXPECT_EQ(table[2].ToListRow(), (ListRow{"2", "new", "two", "far", "more"}));
}

// Many edits of the same cells leave dead bytes behind; whenever the table compacts them, every
// row must still read what was last written, shared texts and sources included.
TEST(RowTable, CompactionKeepsEveryText) {
    RowTable table;
    const uint32_t source = table.AddSource(SourceEncoding::Cp1252File);
    const std::string shared = std::string(64, 's') + " shared by every row";
    std::vector<ListRow> expected;
    for (int r = 0; r < 200; ++r) {
        const std::size_t row = table.AppendRow(3, r % 2 ? source : 0);
        if (r == 0)
            table.SetCell(row, 0, shared);
        else
            table.ShareCell(row, 0, 0, 0);
        expected.push_back({shared, "", ""});
    }
    for (int round = 0; round < 60; ++round) {
        for (std::size_t r = 0; r < table.size(); ++r) {
            const std::string text = "round " + std::to_string(round) + " of row " + std::to_string(r) +
                                     std::string(static_cast<std::size_t>(round) * 7, '.');
            table.SetCell(r, 1 + (r + static_cast<std::size_t>(round)) % 2, text);
            expected[r][1 + (r + static_cast<std::size_t>(round)) % 2] = text;
        }
    }
    EXPECT_EQ(Rows(table), expected);
    for (std::size_t r = 0; r < table.size(); ++r)
        EXPECT_EQ(table.RowEncoding(r), r % 2 ? SourceEncoding::Cp1252File : SourceEncoding::PerCell);
}

// Two messages of two signals each: the signals hold slots 0 and 1, the messages slots 3 to 4.
struct GroupedTable {
    RowTable table;
    uint32_t source = table.AddSource(SourceEncoding::Cp1252File);
    uint32_t engine = table.AddGroup(3, std::vector<std::string_view>{"100", "Engine message"}, source);
    uint32_t brake = table.AddGroup(3, std::vector<std::string_view>{"200", "Brake"}, source);

    GroupedTable() {
        table.AppendGroupRow(std::vector<std::string_view>{"Speed", "km/h"}, engine);
        table.AppendGroupRow(std::vector<std::string_view>{"Torque"}, engine);
        table.AppendGroupRow(std::vector<std::string_view>{"Pressure", "bar"}, brake);
        table.AppendRow(std::vector<std::string_view>{"Alone"});
    }
};

TEST(RowTable, RowsOfAGroupReadItsSlots) {
    GroupedTable t;
    EXPECT_EQ(Rows(t.table), (std::vector<ListRow>{{"Speed", "km/h", "", "100", "Engine message"},
                                                   {"Torque", "", "", "100", "Engine message"},
                                                   {"Pressure", "bar", "", "200", "Brake"},
                                                   {"Alone"}}));
    EXPECT_EQ(t.table.RowGroup(1), t.engine);
    EXPECT_EQ(t.table.RowGroup(3), RowTable::kNoGroup);
    EXPECT_EQ(t.table.RowSource(2), t.source);
    EXPECT_EQ(t.table.RowEncoding(2), SourceEncoding::Cp1252File);
    EXPECT_EQ(t.table.RowSource(3), 0u);
    EXPECT_EQ(t.table.Cell(0, 5), "");  // past the group's slots

    // A group's cell changes for all its rows; a group grows to hold a later slot.
    t.table.SetGroupCell(t.engine, 4, "Engine");
    t.table.SetGroupCell(t.engine, 6, "a comment of the engine message");
    t.table.ShareGroupCell(t.brake, 6, t.engine);
    t.table.SetGroupCell(t.brake, 1, "below the group's slots: ignored");
    EXPECT_EQ(t.table.Row(1),
              (ListRow{"Torque", "", "", "100", "Engine", "", "a comment of the engine message"}));
    EXPECT_EQ(t.table.GroupCell(t.brake, 6), "a comment of the engine message");
    EXPECT_EQ(t.table.GroupCell(t.brake, 1), "");
}

// A row appended with cells shared from earlier rows reads their texts, its own cells included
// (from the earlier row or its group), and a shared slot past the cells given grows the row.
TEST(RowTable, ARowAppendedWithSharedCellsReadsTheirTexts) {
    GroupedTable t;
    const std::string comment(40, 'c');  // stored, not held in the cell
    t.table.SetCell(0, 2, comment);
    const RowTable::SharedCell shared[] = {{1, 0, 1}, {2, 0, 2}, {0, 2, 4}, {5, 2, 0}};
    const std::size_t row = t.table.AppendGroupRow(
        std::vector<std::string_view>{"left for the shared text", "", "", "own"}, t.engine, shared);
    EXPECT_EQ(t.table.Row(row), (ListRow{"Brake", "km/h", comment, "own", "Engine message", "Pressure"}));
    // Sharing is no tie: a later change of the first row leaves the new one as it was.
    t.table.SetCell(0, 2, "changed");
    EXPECT_EQ(t.table.Cell(row, 2), comment);
}

TEST(RowTable, ARowChangedInAGroupSlotKeepsTheOtherRowsAsTheyWere) {
    GroupedTable t;
    t.table.SetCell(1, 4, "renamed in one row");
    t.table.ShareCell(3, 2, 0, 3);  // a cell the group gives, shared by a row of no group
    t.table.SetRow(2, {"Replaced"});
    EXPECT_EQ(Rows(t.table), (std::vector<ListRow>{{"Speed", "km/h", "", "100", "Engine message"},
                                                   {"Torque", "", "", "100", "renamed in one row"},
                                                   {"Replaced"},
                                                   {"Alone", "", "100"}}));
    // The replaced row left its group but kept its file.
    EXPECT_EQ(t.table.RowGroup(2), RowTable::kNoGroup);
    EXPECT_EQ(t.table.RowEncoding(2), SourceEncoding::Cp1252File);
    // Later changes of the group reach the rows that still read the slot from it.
    t.table.SetGroupCell(t.engine, 4, "Engine");
    EXPECT_EQ(t.table.Cell(0, 4), "Engine");
    EXPECT_EQ(t.table.Cell(1, 4), "renamed in one row");
}

TEST(RowTable, CopiesCompactionAndInsertedSlotsKeepGroupedRows) {
    GroupedTable t;
    const std::vector<ListRow> before = Rows(t.table);
    // Texts written again and again leave dead bytes until the table compacts them.
    for (int round = 0; round < 3000; ++round)
        t.table.SetGroupCell(t.brake, 4, "Brake, written " + std::to_string(round) + std::string(600, '.'));
    t.table.SetGroupCell(t.brake, 4, "Brake");
    EXPECT_EQ(Rows(t.table), before);

    RowTable copy = t.table;
    t.table.clear();
    EXPECT_EQ(Rows(copy), before);
    EXPECT_EQ(copy.RowGroup(0), t.engine);
    EXPECT_EQ(copy.RowEncoding(0), SourceEncoding::Cp1252File);

    copy.InsertSlotInEveryRow(1, "new");
    EXPECT_EQ(Rows(copy), (std::vector<ListRow>{{"Speed", "new", "km/h", "", "100", "Engine message"},
                                                {"Torque", "new", "", "", "100", "Engine message"},
                                                {"Pressure", "new", "bar", "", "200", "Brake"},
                                                {"Alone", "new"}}));
    EXPECT_EQ(copy.RowEncoding(2), SourceEncoding::Cp1252File);
}

TEST(RowTable, EqualityComparesCellsAndRowLengths) {
    EXPECT_EQ((RowTable{{"a", "b"}}), (RowTable{{"a", "b"}}));
    EXPECT_NE((RowTable{{"a", "b"}}), (RowTable{{"a", "b", ""}}));
    EXPECT_NE((RowTable{{"a"}}), (RowTable{{"a"}, {}}));
    EXPECT_TRUE((RowTable{{"a", "b"}})[0] == (ListRow{"a", "b"}));
}

}  // namespace
}  // namespace morvalen
