/*
 * Tests CanRowIndex, which finds the rows of a RowTable by CAN id together with the signal name
 * stripped of its multiplexer indicator. CatchUp indexes rows added since the last call and starts
 * over when the table has shrunk. AddNext indexes one appended row under a given id. Find returns
 * a Group giving the first match and whether there are several, and ForEachRowBefore then visits
 * every match, in table order, up to CoveredRows.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcReader.h"

namespace morvalen {
namespace {

// Fills only the name and id slots; the others stay default.
ListRow Row(std::string_view name, std::string_view id) {
    ListRow row(kCanRowSlots);
    row[kCanSlotName] = name;
    row[kCanSlotId] = id;
    return row;
}

// Also checks that Group::several agrees with finding more than one row.
std::vector<std::size_t> Matches(CanRowIndex& index, const RowTable& rows, int32_t id,
                                 std::string_view name) {
    std::vector<std::size_t> found;
    const CanRowIndex::Group group = index.Find(rows, id, name);
    if (group.found())
        index.ForEachRowBefore(rows, id, group.first, index.CoveredRows(),
                               [&](std::size_t row) { found.push_back(row); });
    EXPECT_EQ(group.several, found.size() > 1) << id << " " << name;
    return found;
}

using Positions = std::vector<std::size_t>;

// The name is cut at the first blank or tab, so a name that begins with a blank becomes empty.
TEST(CanRowIndex, BareNameDropsTheMultiplexerIndicator) {
    struct Case {
        std::string_view name;
        std::string_view bare;
    };
    const Case cases[] = {
        {"Sig", "Sig"}, {"Sig m3", "Sig"}, {"Mux M", "Mux"}, {"Sig\tm3", "Sig"}, {"", ""}, {" lead", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanRowIndex::BareName(c.name), c.bare) << c.name;
}

// "A m1" is indexed under "A", so a query for "A m1" finds nothing: the query name is not
// stripped.
TEST(CanRowIndex, FindsEveryMatchInTableOrder) {
    const RowTable rows = {Row("A", "1"), Row("B", "1"), Row("A m1", "1"), Row("A", "2"), Row("A", "1")};
    CanRowIndex index;
    index.CatchUp(rows);
    EXPECT_EQ(index.CoveredRows(), 5u);
    EXPECT_EQ(Matches(index, rows, 1, "A"), (Positions{0, 2, 4}));
    EXPECT_EQ(Matches(index, rows, 2, "A"), (Positions{3}));
    EXPECT_EQ(Matches(index, rows, 1, "B"), (Positions{1}));
    EXPECT_EQ(Matches(index, rows, 3, "A"), Positions{});
    EXPECT_EQ(Matches(index, rows, 1, "A m1"), Positions{});
    EXPECT_EQ(Matches(index, rows, 1, ""), Positions{});
}

// After the table shrinks, CatchUp rebuilds from the new rows, so the old "A" rows are gone. After
// Clear, nothing is covered and nothing is found.
TEST(CanRowIndex, CatchUpCoversAppendedRowsAndRestartsAfterShrinking) {
    RowTable rows = {Row("A", "1")};
    CanRowIndex index;
    index.CatchUp(rows);
    rows.push_back(Row("A", "1"));
    index.CatchUp(rows);
    EXPECT_EQ(Matches(index, rows, 1, "A"), (Positions{0, 1}));

    rows = {Row("C", "7")};
    index.CatchUp(rows);
    EXPECT_EQ(index.CoveredRows(), 1u);
    EXPECT_EQ(Matches(index, rows, 7, "C"), (Positions{0}));
    EXPECT_EQ(Matches(index, rows, 1, "A"), Positions{});

    index.Clear();
    EXPECT_EQ(index.CoveredRows(), 0u);
    EXPECT_EQ(Matches(index, rows, 7, "C"), Positions{});
}

// The ids run from 0 to 3 and each name appears once for every id, so only the name and the id
// together make a unique key. Sampling every 997th row checks keys spread over the whole table.
TEST(CanRowIndex, KeepsEveryKeyWhileGrowing) {
    // Many distinct keys force the table to grow several times; names repeat across ids.
    RowTable rows;
    CanRowIndex index;
    for (int i = 0; i < 20000; ++i) {
        rows.push_back(Row("S" + std::to_string(i % 5000), std::to_string(i / 5000)));
        index.AddNext(rows, i / 5000);
    }
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(Matches(index, rows, i / 5000, "S" + std::to_string(i % 5000)),
                  (Positions{static_cast<std::size_t>(i)}));
    // Rows moved by the table's own growth are still found: the keys are read from the rows.
    EXPECT_EQ(Matches(index, rows, 3, "S4999"), (Positions{19999}));
}

// Since 100 and 3 share no factor, each pair of name and id occurs in exactly one of the 300 rows.
// Looking the keys up forwards, backwards and repeated must give the same answers.
TEST(CanRowIndex, LookUpsInAnyOrderAgree) {
    RowTable rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back(Row("N" + std::to_string(i % 100), std::to_string(i % 3)));
    CanRowIndex index;
    index.CatchUp(rows);
    const auto expected = [](int key) {
        Positions positions;
        for (int i = 0; i < 300; ++i)
            if (i % 100 == key % 100 && i % 3 == key % 3)
                positions.push_back(static_cast<std::size_t>(i));
        return positions;
    };
    // In table order (each key follows the last one found), backwards, and the same key twice.
    for (int key = 0; key < 300; ++key)
        EXPECT_EQ(Matches(index, rows, key % 3, "N" + std::to_string(key % 100)), expected(key)) << key;
    for (int key = 299; key >= 0; --key)
        EXPECT_EQ(Matches(index, rows, key % 3, "N" + std::to_string(key % 100)), expected(key)) << key;
    EXPECT_EQ(Matches(index, rows, 1, "N1"), expected(1));
    EXPECT_EQ(Matches(index, rows, 1, "N1"), expected(1));
    EXPECT_EQ(Matches(index, rows, 5, "N1"), Positions{});
}

}  // namespace
}  // namespace morvalen
