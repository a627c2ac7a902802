/*
 * Tests SearchFolded, which lowers letters for a case-insensitive search and drops control
 * characters, and RowFilter, which keeps the table rows of a ShownList whose shown columns hold
 * the search text. Table-driven cases build a two-column list with MakeList, set the text and
 * compare the table row behind every shown position. Typing tests check that setting text after
 * text gives the same rows as a fresh filter, for short rows and for rows longer than sixteen
 * bytes. The row tests follow how RowsChanged, KeepShown and ListReplaced update the shown rows
 * when the table under the filter changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/list/RowFilter.h"
#include "views/list/SearchFold.h"

namespace morvalen {
namespace {

// Two shown columns; slot 2 lies outside them.
ShownList MakeList(CellEncoding encoding, RowTable rows) {
    ShownList shown;
    shown.columns = {{"A", SortKind::Text}, {"B", SortKind::Text}};
    shown.encoding = encoding;
    shown.rows = std::move(rows);
    return shown;
}

// Maps each shown position 0..ShownCount()-1 to its table row, which gives the visible rows in
// display order.
std::vector<int> ShownRows(const RowFilter& filter) {
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(filter.ShownCount()); ++i)
        rows.push_back(filter.TableRow(i));
    return rows;
}

struct FoldCase {
    const char* name;
    std::string input;
    std::string folded;
};

class SearchFoldTest : public testing::TestWithParam<FoldCase> {};

TEST_P(SearchFoldTest, Folds) {
    EXPECT_EQ(SearchFolded(GetParam().input), GetParam().folded);
}

// Each instance is named after its case, so a failure reports, for example, Umlauts. The times
// sign stays as it is while Ø lowers, İ is kept, and the stray byte 0xC4 in InvalidBytesKept
// passes through while the ASCII letters around it are lowered.
INSTANTIATE_TEST_SUITE_P(Cases, SearchFoldTest,
                         testing::Values(FoldCase{"Ascii", "Motor_RPM 12", "motor_rpm 12"},
                                         FoldCase{"Umlauts", "ÄÖÜ äöü ß", "äöü äöü ß"},
                                         FoldCase{"CapitalSharpS", "STRAẞE", "straße"},
                                         FoldCase{"TimesSignStays", "×Ø", "×ø"},
                                         FoldCase{"LatinExtendedA", "ŁŚŽŸ İ", "łśžÿ İ"},
                                         FoldCase{"GreekAndCyrillic", "ΔΩ ДЁ", "δω дё"},
                                         FoldCase{"ControlCharactersDropped", "a\tb\nc", "abc"},
                                         FoldCase{"InvalidBytesKept", "A\xC4Z", "a\xC4z"}),
                         [](const testing::TestParamInfo<FoldCase>& param) {
                             return std::string(param.param.name);
                         });

struct FilterCase {
    const char* name;
    CellEncoding encoding;
    RowTable rows;
    std::string text;
    std::vector<int> shown;
};

class RowFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(RowFilterTest, ShowsTheRowsHoldingTheText) {
    const ShownList list = MakeList(GetParam().encoding, GetParam().rows);
    RowFilter filter(list);
    filter.SetText(GetParam().text);
    EXPECT_EQ(ShownRows(filter), GetParam().shown);
}

// In the Cp1252 cases the cell holds the single byte 0xE4, yet the UTF-8 text ÄT finds it, so
// cells are decoded by the list's encoding before folding. Under Utf8OrCp1252, a cell that is not
// valid UTF-8 (0xD6) is read as code page 1252. Slot 2 is never searched, a match must lie inside
// one cell, and a text of blanks alone still filters.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowFilterTest,
    testing::Values(
        FilterCase{"NoTextShowsAll", CellEncoding::Cp1252, {{"a"}, {"b"}}, "", {0, 1}},
        FilterCase{"AnyShownColumn",
                   CellEncoding::Cp1252,
                   {{"x", "Speed"}, {"Speed", "y"}, {"z", "w"}},
                   "speed",
                   {0, 1}},
        FilterCase{"CaseInsensitive", CellEncoding::Cp1252, {{"ENGINE"}, {"gear"}}, "Engine", {0}},
        FilterCase{"Cp1252Umlaut", CellEncoding::Cp1252, {{"Polarit\xE4t"}, {"Polaritat"}}, "ÄT", {0}},
        FilterCase{"Utf8Umlaut", CellEncoding::Utf8OrCp1252, {{"Öldruck"}, {"Oldruck"}}, "öl", {0}},
        FilterCase{"Cp1252FallbackCell", CellEncoding::Utf8OrCp1252, {{"\xD6ldruck"}, {"Oil"}}, "öl", {0}},
        FilterCase{"HiddenSlotNotSearched", CellEncoding::Cp1252, {{"a", "b", "needle"}}, "needle", {}},
        FilterCase{"NoMatchAcrossCells", CellEncoding::Cp1252, {{"ab", "cd"}}, "bc", {}},
        FilterCase{"NoMatchAcrossRows", CellEncoding::Cp1252, {{"x", "ab"}, {"cd", "y"}}, "bc", {}},
        FilterCase{
            "SeveralHitsInOneRowCountOnce", CellEncoding::Cp1252, {{"aa", "aa"}, {"b"}, {"a"}}, "a", {0, 2}},
        FilterCase{"OnlyBlanksIsAText", CellEncoding::Cp1252, {{"a b"}, {"ab"}}, " ", {0}}),
    [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

// Typing, deleting and replacing the text: each step shows exactly the rows a fresh filter
// with that text shows, whether the step narrowed the previous result or not.
TEST(RowFilterTyping, EveryStepEqualsAFreshSearch) {
    // Motor is spread over the rows in several cases, split across two cells in row 3 and inside a
    // longer word in row 1, so every step keeps a different set of rows.
    const ShownList list = MakeList(
        CellEncoding::Cp1252,
        {{"Motor", "rpm"}, {"motorway", ""}, {"Rotor", "Mot"}, {"moto", "r"}, {"engine", "MOTOR temp"}});
    RowFilter typing(list);
    // The texts grow, shrink back from motorw to motor, jump to the unrelated o, go empty and end
    // on tor. This compares both narrowing steps and steps that must search again against a fresh
    // filter.
    for (const std::string text :
         {"m", "mo", "mot", "moto", "motor", "motorw", "motor", "o", "or", "", "tor"}) {
        typing.SetText(text);
        RowFilter fresh(list);
        fresh.SetText(text);
        EXPECT_EQ(ShownRows(typing), ShownRows(fresh)) << text;
    }
}

// Rows longer than the search takes at once, the text at their starts, across the sixteenth
// byte, at their ends and across their cells.
TEST(RowFilterTyping, LongRowsNarrowAsAFreshSearch) {
    // The 40-byte filler makes every row longer than sixteen bytes. Row 2 puts motor over bytes 13
    // to 17, row 3 splits it as mot and or across cells, and row 4 holds only motto and moto.
    const std::string filler(40, 'x');
    const ShownList list = MakeList(CellEncoding::Cp1252, {{"Motor" + filler, filler},
                                                           {filler, filler + "motor"},
                                                           {"0123456789abcmotor", filler},
                                                           {filler + "mot", "or" + filler},
                                                           {filler, "motto" + filler + "moto"}});
    RowFilter typing(list);
    for (const std::string text : {"m", "mo", "mot", "moto", "motor", "motorx", "motorxx"}) {
        typing.SetText(text);
        RowFilter fresh(list);
        fresh.SetText(text);
        EXPECT_EQ(ShownRows(typing), ShownRows(fresh)) << text;
    }
    // Only row 0 has x bytes after motor, so the longest text leaves just that row.
    EXPECT_EQ(ShownRows(typing), (std::vector<int>{0}));
}

TEST(RowFilterRows, ChangedRowsAreSearchedAgain) {
    ShownList list = MakeList(CellEncoding::Cp1252, {{"b1"}, {"a"}, {"b2"}});
    RowFilter filter(list);
    filter.SetText("b");
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{0, 2}));
    // As after a sort: the same rows in another order.
    const uint32_t swapped[] = {1, 0, 2};
    // The order {1, 0, 2} swaps the first two rows, whichever way Reorder reads it, so the table
    // becomes a, b1, b2.
    list.rows.Reorder(swapped);
    filter.RowsChanged();
    // ShownRow maps back from table row to shown position: table row 2 is shown second, and row 0,
    // now a, is hidden, so it gives -1.
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{1, 2}));
    EXPECT_EQ(filter.ShownRow(2), 1);
    EXPECT_EQ(filter.ShownRow(0), -1);
}

TEST(RowFilterRows, KeptRowStaysShownUntilTheTextChanges) {
    ShownList list = MakeList(CellEncoding::Cp1252, {{"b1"}, {"a"}});
    RowFilter filter(list);
    filter.SetText("b");
    list.rows.push_back({});  // a new row, empty while it is edited
    filter.RowsChanged();
    // KeepShown keeps the empty new row visible although it does not hold b. It survives a later
    // RowsChanged and is dropped only when SetText runs again.
    filter.KeepShown(2);
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{0, 2}));
    filter.RowsChanged();  // saved and shown again
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{0, 2}));
    filter.SetText("b1");
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{0}));
}

TEST(RowFilterRows, NewListForgetsKeptRows) {
    ShownList list = MakeList(CellEncoding::Cp1252, {{"b"}, {"a"}});
    RowFilter filter(list);
    filter.SetText("b");
    filter.KeepShown(1);
    // ListReplaced forgets the row kept by KeepShown, so row 1, which holds a, drops out.
    filter.ListReplaced();
    EXPECT_EQ(ShownRows(filter), (std::vector<int>{0}));
}

}  // namespace
}  // namespace morvalen
