#include <gtest/gtest.h>

#include <numeric>
#include <string>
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

TEST(RowTable, EqualityComparesCellsAndRowLengths) {
    EXPECT_EQ((RowTable{{"a", "b"}}), (RowTable{{"a", "b"}}));
    EXPECT_NE((RowTable{{"a", "b"}}), (RowTable{{"a", "b", ""}}));
    EXPECT_NE((RowTable{{"a"}}), (RowTable{{"a"}, {}}));
    EXPECT_TRUE((RowTable{{"a", "b"}})[0] == (ListRow{"a", "b"}));
}

}  // namespace
}  // namespace morvalen
