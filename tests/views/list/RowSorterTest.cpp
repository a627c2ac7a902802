/*
 * Tests SortRows, SortByColumn, ReverseRows and NumericSortKey, which reorder a RowTable in place
 * by one slot, read according to a SortKind. The expected orders are not stable: they follow the
 * partition steps of the reference test::PlainQuicksort, so equal keys come out exchanged or
 * rotated. Table-driven cases fix how each kind reads cell text. The key patterns from MakeKeys
 * compare the Integer, Text and Real kinds against the reference on the same keys. Later tests
 * check sorting twice, descending and reversing, and that the returned RowOrder gives, for each
 * new position, the index the row came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "table/CanSlots.h"
#include "tests/views/list/PlainQuicksort.h"
#include "views/list/RowSorter.h"

namespace morvalen {
namespace {

// Rows whose slot 0 names the row and slot 1 holds the key text.
RowTable MakeRows(const std::vector<std::pair<std::string, std::string>>& nameAndKey) {
    RowTable rows;
    for (const auto& [name, key] : nameAndKey)
        rows.push_back({name, key});
    return rows;
}

// Joins slot 0 of every row, each followed by one space, so two rows give, for example, "B A ".
std::string Names(const RowTable& rows) {
    std::string names;
    for (const auto& row : rows)
        names += std::string(SlotText(row, 0)) + " ";
    return names;
}

struct OrderCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    SortKind kind;
    std::string expected;
};

// Sorts the rows of each case by slot 1 and compares the order of their names.
template <std::size_t N>
void ExpectOrders(const OrderCase (&cases)[N]) {
    for (const auto& c : cases) {
        RowTable rows = MakeRows(c.rows);
        SortRows(rows, 1, c.kind);
        EXPECT_EQ(Names(rows), c.expected) << c.name;
    }
}

TEST(RowSorterTest, OrdersAsThePartitionStepsLeaveThem) {
    // Integer reading stops at the first non-digit: 0.5 and 0.25 both read 0, 1e-005 reads 1,
    // 12abc reads 12, a leading blank is skipped, and x reads 0. 2147483648 wraps to the smallest
    // int32 and so sorts before 0. Text compares bytes without sign, so digits come before B (66),
    // B before a (97), and 0xE4 after ~.
    const OrderCase cases[] = {
        {"two equal keys are exchanged", {{"A", "5"}, {"B", "5"}}, SortKind::Integer, "B A "},
        {"three equal keys rotate", {{"A", "x"}, {"B", "x"}, {"C", "x"}}, SortKind::Text, "B C A "},
        {"duplicates among others",
         {{"x", "3"}, {"y", "1"}, {"z", "2"}, {"w", "1"}},
         SortKind::Integer,
         "y w z x "},
        {"empty cell reads as zero",
         {{"a", "-40"}, {"b", "0"}, {"c", "100"}, {"d", ""}},
         SortKind::Integer,
         "a d b c "},
        {"smallest value as last row",
         {{"a", "5"}, {"b", "-7"}, {"c", "-2147483648"}},
         SortKind::Integer,
         "c b a "},
        {"integer read wraps modulo 2^32", {{"a", "2147483648"}, {"b", "0"}}, SortKind::Integer, "a b "},
        {"fractions compare by their integer part",
         {{"a", "0.5"}, {"b", "0.25"}, {"c", "1e-005"}},
         SortKind::Integer,
         "b a c "},
        {"digits and letters before them",
         {{"a", "12abc"}, {"b", "x"}, {"c", " 3"}},
         SortKind::Integer,
         "b c a "},
        {"upper case before lower case, digits first",
         {{"a", "b"}, {"b", "B"}, {"c", "1"}, {"d", "a"}},
         SortKind::Text,
         "c b d a "},
        {"bytes above 127 after ASCII", {{"a", "\xE4"}, {"b", "z"}, {"c", "~"}}, SortKind::Text, "b c a "},
        {"empty text first, prefix before longer",
         {{"a", "ab"}, {"b", "a"}, {"c", ""}},
         SortKind::Text,
         "c b a "},
        {"strictly increasing stays",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}},
         SortKind::Integer,
         "a b c d "},
        {"descending", {{"a", "4"}, {"b", "3"}, {"c", "2"}, {"d", "1"}}, SortKind::Integer, "d c b a "},
    };
    ExpectOrders(cases);
}

// Real reading takes the exponent, so 1e-006 is the smallest factor, and it does not wrap, so
// 2147483648 stays last. It stops at a unit or at a comma, which makes 1,9 read 1 and sort before
// 1.5. Texts without a number read 0, equal to the empty cell.
TEST(RowSorterTest, RealColumnsCompareAsDecimalNumbers) {
    const OrderCase cases[] = {
        {"factors",
         {{"a", "0.0254"}, {"b", "0.1"}, {"c", "0.0127"}, {"d", "1e-006"}, {"e", "1"}, {"f", "0.01"}},
         SortKind::Real,
         "d f c a b e "},
        {"offsets",
         {{"a", "-102.1"}, {"b", "0"}, {"c", "-102.2"}, {"d", "-0.508"}},
         SortKind::Real,
         "c a d b "},
        {"whole numbers keep their order",
         {{"a", "100"}, {"b", "-40"}, {"c", "7"}, {"d", "2147483648"}},
         SortKind::Real,
         "b c a d "},
        {"equal values written differently are equal keys",
         {{"a", "1"}, {"b", "1.0"}},
         SortKind::Real,
         "b a "},
        {"texts without a number and empty cells read as 0",
         {{"a", "Spannung"}, {"b", "-1"}, {"c", ""}, {"d", "0.5"}},
         SortKind::Real,
         "b c a d "},
        {"number followed by a unit", {{"a", "2.5 V"}, {"b", "2.25V"}}, SortKind::Real, "b a "},
        {"comma is no decimal point", {{"a", "1,9"}, {"b", "1.5"}}, SortKind::Real, "a b "},
    };
    ExpectOrders(cases);
}

// Hex compares values, not digit counts: 0x00000010 is 16, 0x118 is 280 and 0x7FF is 2047, all
// below 0x18F00003. The second case fixes where an empty cell, a text without 0x and a non-hex
// digit after 0x1 fall below 0xff.
TEST(RowSorterTest, HexColumnsCompareAsNumbers) {
    const OrderCase cases[] = {
        {"standard below extended ids, whatever the digits' count",
         {{"a", "0x7FF"}, {"b", "0x18F00003"}, {"c", "0x118"}, {"d", "0x00000010"}},
         SortKind::Hex,
         "d c a b "},
        {"lower-case digits, a text without 0x and an empty cell",
         {{"a", "0xff"}, {"b", "10"}, {"c", ""}, {"d", "0x1G"}},
         SortKind::Hex,
         "c d b a "},
    };
    ExpectOrders(cases);
}

// Column 1 shows slot 2 as text, so the rows order by c, a, b. Column index 2 does not exist, so
// the call returns an empty order and moves nothing.
TEST(RowSorterTest, ByColumnSortsTheSlotTheColumnShows) {
    RowTable rows = {{"A", "2", "c"}, {"B", "1", "a"}, {"C", "3", "b"}};
    const ColumnSet columns = {{"Name"}, {"Letter", SortKind::Text, 2}};
    SortByColumn(rows, columns, 1);
    EXPECT_EQ(Names(rows), "B C A ");
    EXPECT_TRUE(SortByColumn(rows, columns, 2).empty());  // no such column: nothing moves
    EXPECT_EQ(Names(rows), "B C A ");
}

TEST(RowSorterTest, EmptyAndSingleRowsStay) {
    RowTable empty;
    SortRows(empty, 0, SortKind::Text);
    EXPECT_TRUE(empty.empty());
    RowTable one = MakeRows({{"only", "9"}});
    SortRows(one, 1, SortKind::Integer);
    EXPECT_EQ(Names(one), "only ");
}

// The last check shows that for start bit 0 the key is the id times 1000, so the id decides first.
// The two rows with id 100 then come out by start bit, b (0) before a (8).
TEST(RowSorterTest, IdAndStartBitOrdersByIdThenStartBit) {
    auto canRow = [](const std::string& name, const std::string& id, const std::string& start) {
        ListRow row(kCanRowSlots);
        row[kCanSlotName] = name;
        row[kCanSlotId] = id;
        row[kCanSlotStartBit] = start;
        return row;
    };
    RowTable rows = {canRow("a", "100", "8"), canRow("b", "100", "0"), canRow("c", "99", "16"),
                     canRow("ext", "536870911", "0"), canRow("d", "2047", "63")};
    constexpr int kIdSlot = static_cast<int>(kCanSlotId);
    SortRows(rows, kIdSlot, SortKind::IdAndStartBit);
    EXPECT_EQ(Names(rows), "c b a d ext ");
    EXPECT_EQ(NumericSortKey(rows[4], kIdSlot, SortKind::IdAndStartBit), int64_t{536870911} * 1000);
}

TEST(RowSorterTest, ColumnBeyondTheSlotsReadsEmpty) {
    RowTable rows = MakeRows({{"A", "2"}, {"B", "1"}, {"C", "3"}});
    SortRows(rows, 15, SortKind::Text);
    EXPECT_EQ(Names(rows), "B C A ");  // all keys equal: the three-equal rotation
    // A negative slot leaves the rows as the previous sort left them, with no further rotation.
    SortRows(rows, -1, SortKind::Text);
    EXPECT_EQ(Names(rows), "B C A ");
}

// The first row has 21 slots and the second 3. Sorting by slot 0 must move the whole longer row,
// its last slot included, to index 1.
TEST(RowSorterTest, RowsMoveWithAllTheirSlots) {
    RowTable rows = {
        {"b", "2", "x", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "21"},
        {"a", "1", "y"}};
    SortRows(rows, 0, SortKind::Text);
    ASSERT_EQ(rows[1].size(), 21u);
    EXPECT_EQ(rows[1][20], "21");
    EXPECT_EQ(rows[1][2], "x");
    EXPECT_EQ(rows[0][2], "y");
}

// Inputs that the fast paths meet: sorted with runs of duplicates, strictly increasing,
// all equal, sorted and then disturbed, random with few distinct keys, descending, organ
// pipes, descending runs of duplicates, saw teeth.
std::vector<int64_t> MakeKeys(int pattern, int n, std::mt19937& random) {
    std::vector<int64_t> keys(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Pattern 3 lowers the middle key by 5, pattern 7 drops every tenth key to k / 4, pattern
        // 10 gives six falling steps of duplicates, and the default case, pattern 12, starts with
        // a falling half and ends with random keys below 20.
        switch (pattern) {
            case 0:
                keys[k] = k / 3;
                break;
            case 1:
                keys[k] = k;
                break;
            case 2:
                keys[k] = 7;
                break;
            case 3:
                keys[k] = k / 2 + (k == n / 2 ? -5 : 0);
                break;
            case 4:
                keys[k] = static_cast<int64_t>(random() % 5);
                break;
            case 5:
                keys[k] = static_cast<int64_t>(random() % 1000) - 500;
                break;
            case 6:
                keys[k] = n - k;
                break;
            case 7:
                keys[k] = (k % 10 == 9) ? k / 4 : k;
                break;
            case 8:
                keys[k] = k < n / 2 ? k : n - k;
                break;
            case 9:
                keys[k] = (n - k) / 2;
                break;
            case 10:
                keys[k] = (n - k) * 6 / n;
                break;
            case 11:
                keys[k] = k % 37;
                break;
            default:
                keys[k] = k < n / 2 ? n - k : static_cast<int64_t>(random() % 20);
                break;
        }
    }
    return keys;
}

// Covers cases 0 to 11 of MakeKeys plus its default branch as pattern 12.
constexpr int kPatterns = 13;

// For each pattern and size, the reference sort of the int64 keys together with their ids gives
// the expected row names. The same keys written as integers, padded texts and reals must yield the
// same ids.
TEST(RowSorterTest, MatchesThePlainAlgorithmOnEveryPattern) {
    std::mt19937 random(12345);
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        for (int n : {2, 3, 5, 17, 100, 257, 1000, 3000}) {
            const std::vector<int64_t> keys = MakeKeys(pattern, n, random);
            RowTable rows;
            for (int k = 0; k < n; ++k)
                rows.push_back({std::to_string(k), std::to_string(keys[k])});

            std::vector<int64_t> referenceKeys = keys;
            std::vector<int> ids(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                ids[k] = k;
            test::PlainQuicksort(referenceKeys, ids);

            RowTable textRows = rows;
            RowTable realRows = rows;
            SortRows(rows, 1, SortKind::Integer);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(rows[k][0], std::to_string(ids[k]))
                    << "pattern " << pattern << " n " << n << " row " << k;
            }

            // Zero-padded texts order as their numbers: the text keys must give the same rows.
            for (std::size_t r = 0; r < textRows.size(); ++r) {
                // Adding 1000000 makes every key positive, since the keys go no lower than -500.
                // Padding to eight digits makes byte order equal numeric order; for example, key
                // -5 becomes 00999995.
                const std::string value = std::to_string(keys[r] + 1000000);
                textRows.SetCell(r, 1, std::string(8 - value.size(), '0') + value);
            }
            SortRows(textRows, 1, SortKind::Text);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(textRows[k][0], std::to_string(ids[k]))
                    << "text, pattern " << pattern << " n " << n;
            }

            // Quarters order as the whole numbers they come from.
            for (std::size_t r = 0; r < realRows.size(); ++r)
                realRows.SetCell(r, 1, std::to_string(keys[r]) + ".25e-2");
            SortRows(realRows, 1, SortKind::Real);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(realRows[k][0], std::to_string(ids[k]))
                    << "real, pattern " << pattern << " n " << n;
            }
        }
    }
}

// Texts alike in their first bytes after the prefix they all share: the key's numbers tie,
// and the lengths or the bytes past them decide, as they decide between the texts themselves.
TEST(RowSorterTest, TextsAlikeInTheirFirstBytesOrderAsTheirBytes) {
    const std::string common = "shared-prefix:0123456789abcdefghij";
    // The list holds a duplicate, texts that end in NUL bytes and must sort after the same text
    // without them, a prefix cut one byte short, and bytes 0xE4 and 0xFF that must sort after
    // ASCII.
    const std::vector<std::string> texts = {
        common,
        common + "c",
        common + "b",
        common + std::string(1, '\0'),
        common + "c" + std::string(40, 'z'),
        common + "c" + std::string(40, 'y'),
        common.substr(0, common.size() - 1),
        common.substr(0, common.size() - 1) + "\xE4",
        common.substr(0, 16),
        "shared-prefix:",
        "shared-prefix:01234567Z",
        "shared-prefix:01234567AB",
        std::string("shared-prefix:\0", 15),
        std::string("shared-prefix:\0\0\0", 17),
        common.substr(0, 20) + std::string(2, '\0'),
        common.substr(0, 20) + std::string(1, '\0'),
        common + "\xFF",
        common + "c" + std::string(40, 'y'),
    };
    std::mt19937 random(5);
    // Each round shuffles the texts and compares against the reference run on that same shuffled
    // order.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> keys = texts;
        std::shuffle(keys.begin(), keys.end(), random);
        RowTable rows;
        for (std::size_t k = 0; k < keys.size(); ++k)
            rows.push_back({std::to_string(k), keys[k]});
        std::vector<int> ids(keys.size());
        for (std::size_t k = 0; k < ids.size(); ++k)
            ids[k] = static_cast<int>(k);
        test::PlainQuicksort(keys, ids);
        SortRows(rows, 1, SortKind::Text);
        for (std::size_t k = 0; k < keys.size(); ++k)
            ASSERT_EQ(rows[k][0], std::to_string(ids[k])) << "round " << round << ", row " << k;
    }
}

TEST(RowSorterTest, SortingTwiceKeepsTheAlgorithmsResult) {
    // A second click on the same column meets sorted rows with duplicates.
    std::mt19937 random(99);
    std::vector<int64_t> keys = MakeKeys(4, 300, random);
    std::vector<int> ids(keys.size());
    RowTable rows;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        ids[k] = static_cast<int>(k);
        rows.push_back({std::to_string(k), std::to_string(keys[k])});
    }
    // In the second round both the reference and SortRows start from their own sorted output,
    // which is full of duplicate runs.
    for (int round = 0; round < 2; ++round) {
        test::PlainQuicksort(keys, ids);
        SortRows(rows, 1, SortKind::Integer);
        for (std::size_t k = 0; k < keys.size(); ++k)
            ASSERT_EQ(rows[k][0], std::to_string(ids[k])) << round;
    }
}

// Descending is the ascending order reversed, exactly: equal keys too stand upside down, on
// every pattern of keys and every sort kind; the order returned says where each row went.
TEST(RowSorterTest, DescendingIsTheAscendingOrderReversed) {
    std::mt19937 random(777);
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        for (int n : {2, 3, 17, 257, 3000}) {
            const std::vector<int64_t> keys = MakeKeys(pattern, n, random);
            RowTable rows;
            for (int k = 0; k < n; ++k)
                rows.push_back({std::to_string(k), std::to_string(keys[k] % 7)});
            for (const SortKind kind : {SortKind::Integer, SortKind::Text, SortKind::Real}) {
                RowTable ascending = rows;
                RowTable descending = rows;
                SortRows(ascending, 1, kind);
                const RowOrder order = SortRows(descending, 1, kind, SortDirection::Descending);
                ASSERT_EQ(order.size(), rows.size());
                for (int k = 0; k < n; ++k) {
                    ASSERT_EQ(descending[k][0], ascending[n - 1 - k][0])
                        << "pattern " << pattern << " n " << n << " kind " << static_cast<int>(kind);
                    // order[k] is the index in the unsorted rows of the row that now stands at k.
                    ASSERT_EQ(descending[k][0], rows[order[k]][0]);
                }
            }
        }
    }
}

TEST(RowSorterTest, ReverseTurnsTheRowsUpsideDown) {
    RowTable rows = MakeRows({{"A", "5"}, {"B", "5"}, {"C", "1"}});
    // Reversal goes by position, not by key, so A and B with equal keys swap too. The order {2, 1,
    // 0} says the first row came from index 2.
    const RowOrder order = ReverseRows(rows);
    EXPECT_EQ(Names(rows), "C B A ");
    EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.end()), (std::vector<uint32_t>{2, 1, 0}));
    RowTable one = MakeRows({{"A", "5"}});
    // A single row gives an empty order and stays.
    EXPECT_TRUE(ReverseRows(one).empty());
    EXPECT_EQ(Names(one), "A ");
    // A descending sort by a column the set does not have leaves the rows.
    EXPECT_TRUE(SortByColumn(rows, ColumnSet{ColumnSpec("x")}, 3, SortDirection::Descending).empty());
    EXPECT_EQ(Names(rows), "C B A ");
}

}  // namespace
}  // namespace morvalen
