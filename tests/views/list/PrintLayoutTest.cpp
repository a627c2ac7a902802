/*
 * Tests LayOutPrint, which fits a PrintTable on a PrintPage. It chooses portrait or landscape,
 * sets the column widths and the font scale, wraps cells into lines and splits the rows into
 * pages. WrapText is also tested on its own for single texts. All widths are measured by a
 * TextWidth function, here Monospace, so expected sizes can be counted by hand. ExpectWhole checks
 * the rules that every layout must keep.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "views/list/PrintLayout.h"

namespace morvalen {
namespace {

// Every character (not byte) 10 units wide.
double Monospace(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. For example,
    // "\xC3\xA4" counts once, which gives 10.
    double characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return characters * 10;
}

const TextWidth kWidth = Monospace;
// An A4-like page: 600 wide, 850 high, 10 a line, 2 of padding either side of a cell.
constexpr PrintPage kPage{600, 850, 10, 2};

// Lines are joined with one blank each, so a cell wrapped at single blanks compares equal to its
// source text.
std::string Joined(const PrintCell& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : " ") + line;
    return text;
}

// Every line of every cell fits its column, and every text is printed whole.
void ExpectWhole(const PrintTable& table, const PrintLayout& layout) {
    ASSERT_EQ(layout.rows.size(), table.rows.size());
    const double total = std::accumulate(layout.columnWidths.begin(), layout.columnWidths.end(), 0.0);
    // The columns together may not be wider than the page. The 1e-6 allows for floating-point
    // sums.
    EXPECT_LE(total, layout.pageWidth + 1e-6);
    // A line, scaled by the layout's font, must fit inside its column less the padding on both
    // sides.
    const auto check = [&](const PrintCell& cell, const std::string& text, std::size_t c) {
        for (const std::string& line : cell)
            EXPECT_LE(Monospace(line) * layout.fontScale, layout.columnWidths[c] - 2 * layout.padding + 1e-6)
                << line;
        EXPECT_EQ(Joined(cell), text);
    };
    for (std::size_t c = 0; c < table.headers.size(); ++c)
        check(layout.headers[c], table.headers[c], c);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.headers.size(); ++c)
            check(layout.rows[r][c], table.rows[r][c], c);
}

// Widest texts plus 4 of padding: 74, 104, 74, 204 ("Start bit + PDU pos."), 174 ("Unsigned
// Motorola") and 74, which is 704 in all.
PrintTable CanTable(std::size_t rows, const std::string& comment) {
    PrintTable table;
    table.headers = {"Sensor", "CAN Id", "Id Bits", "Start bit + PDU pos.", "Organisation", "Comment"};
    for (std::size_t r = 0; r < rows; ++r)
        table.rows.push_back(
            {"Signal" + std::to_string(r), "2181038080", "29", "56", "Unsigned Motorola", comment});
    return table;
}

TEST(PrintLayoutTest, ColumnsTakeTheirWidestTextWhereThePageHoldsIt) {
    const PrintTable table = CanTable(3, "short");
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    // 704 across: portrait (600) would break "Unsigned Motorola", landscape (850) holds it whole.
    EXPECT_TRUE(layout.landscape);
    EXPECT_EQ(layout.fontScale, 1.0);
    ASSERT_EQ(layout.columnWidths.size(), 6u);
    EXPECT_EQ(layout.columnWidths[1], 100 + 4);  // "2181038080" whole, nothing cut
    EXPECT_EQ(layout.columnWidths[4], 170 + 4);  // "Unsigned Motorola"
    EXPECT_EQ(layout.rows[0][1], PrintCell{"2181038080"});
    EXPECT_EQ(layout.rows[0][4], PrintCell{"Unsigned Motorola"});
    EXPECT_EQ(layout.rowLines, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(layout.PageCount(), 1u);
    ExpectWhole(table, layout);
}

// Bold headers are wider than the cells' font makes them: they are measured as printed.
TEST(PrintLayoutTest, HeadersAreMeasuredInTheirOwnFont) {
    PrintTable table;
    table.headers = {"Wertebeschreibungen", "Zykluszeit"};
    table.rows = {{"1", "10"}};
    const TextWidth bold = [](std::string_view text) { return Monospace(text) * 1.5; };
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth, PrintOrientation::Best, bold);
    // The bold header takes 19 characters × 15 = 285, plus 4, and so sets the width of the column.
    // Its one-character cell does not.
    EXPECT_EQ(layout.columnWidths[0], 19 * 15 + 4);
    EXPECT_EQ(layout.headers[0], PrintCell{"Wertebeschreibungen"});
    EXPECT_EQ(layout.rows[0][0], PrintCell{"1"});
}

// At the user's portrait choice, the font stays full size and "Unsigned Motorola" wraps at its
// blank instead.
TEST(PrintLayoutTest, AnOrientationTheUserChoseIsKept) {
    const PrintTable table = CanTable(3, "short");
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth, PrintOrientation::Portrait);
    EXPECT_FALSE(layout.landscape);
    EXPECT_EQ(layout.fontScale, 1.0);
    EXPECT_EQ(layout.rows[0][4], (PrintCell{"Unsigned", "Motorola"}));
    ExpectWhole(table, layout);
}

// 74 + 104 = 178 fits a portrait page of 600.
TEST(PrintLayoutTest, NarrowListsStayPortrait) {
    PrintTable table;
    table.headers = {"Sensor", "CAN Id"};
    table.rows = {{"Speed", "2181038080"}};
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    EXPECT_FALSE(layout.landscape);
    EXPECT_EQ(layout.pageWidth, 600);
    ExpectWhole(table, layout);
}

TEST(PrintLayoutTest, LandscapeWhenPortraitCannotHoldTheLongestWords) {
    // Two words of 40 characters in the comment: 804 for the longest words, more than portrait's 600.
    const std::string comment(40, 'x');
    // The row count here is 200.
    const PrintTable table = CanTable(200, comment + " " + comment);
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    EXPECT_TRUE(layout.landscape);
    EXPECT_EQ(layout.pageWidth, 850);
    EXPECT_EQ(layout.fontScale, 1.0);
    ExpectWhole(table, layout);
}

// The sixty words wrap over many lines of the comment column, while the font stays at full size.
TEST(PrintLayoutTest, LongTextsAreWrappedAtBlanksBeforeTheFontGetsSmaller) {
    std::string comment;
    for (int k = 0; k < 60; ++k)
        comment += "word" + std::to_string(k) + " ";
    comment += "end";
    const PrintTable table = CanTable(5, comment);
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    EXPECT_EQ(layout.fontScale, 1.0);
    EXPECT_GT(layout.rowLines[0], 1u);
    EXPECT_EQ(layout.rows[0][1], PrintCell{"2181038080"});  // the other columns stay whole on one line
    ExpectWhole(table, layout);
}

// The page would need 850 / 936 ≈ 0.908. The expected scale of 0.9 lies below that, and the line
// height shrinks with it to 10 × 0.9 = 9.
TEST(PrintLayoutTest, TheFontGetsSmallerOnlyWhenTheLongestWordsDoNotFit) {
    PrintTable table;
    for (int c = 0; c < 9; ++c)
        table.headers.push_back(std::string(10, static_cast<char>('a' + c)));  // 9 x 104 = 936 > 850
    table.rows.push_back(std::vector<std::string>(9, "1"));
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    EXPECT_TRUE(layout.landscape);
    EXPECT_DOUBLE_EQ(layout.fontScale, 0.9);
    EXPECT_DOUBLE_EQ(layout.lineHeight, 9);
    ExpectWhole(table, layout);
}

// 3 + 200 + 1 + 4 = 208 characters (2080 units) are more than any page holds at full size. The
// lines are joined without blanks, so breaking the word may add or lose no character.
TEST(PrintLayoutTest, AWordWiderThanAnyPageIsBrokenNotCut) {
    PrintTable table;
    table.headers = {"Path"};
    const std::string path = "C:\\" + std::string(200, 'p') + "\xC3\xA4.dbc";  // ä stays one character
    table.rows.push_back({path});
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    EXPECT_DOUBLE_EQ(layout.fontScale, 0.6);
    ASSERT_GT(layout.rows[0][0].size(), 1u);
    std::string joined;
    for (const std::string& line : layout.rows[0][0]) {
        EXPECT_LE(Monospace(line) * 0.6, layout.columnWidths[0] - 2 * layout.padding + 1e-6);
        joined += line;
    }
    EXPECT_EQ(joined, path);
}

TEST(PrintLayoutTest, PagesHoldEveryRowOnceInOrder) {
    const PrintTable table = CanTable(500, "short");
    const PrintLayout layout = LayOutPrint(table, kPage, kWidth);
    // Landscape: 60 lines a page, title 2, header 1, foot 2, so 55 rows of one line; portrait
    // would break "Unsigned Motorola" into two lines a row and need 13 pages.
    EXPECT_TRUE(layout.landscape);
    // 500 rows at 55 a page need 10 pages. The last page starts at row 495 and holds 5 rows.
    ASSERT_EQ(layout.PageCount(), 10u);
    for (std::size_t page = 0; page < layout.PageCount(); ++page) {
        EXPECT_EQ(layout.pageStarts[page], page * 55);
        EXPECT_LE(layout.PageEnd(page) - layout.pageStarts[page], 55u);
    }
    EXPECT_EQ(layout.PageEnd(9), 500u);

    // An empty table still has one page, which ends at row 0.
    const PrintLayout empty = LayOutPrint(CanTable(0, ""), kPage, kWidth);
    EXPECT_EQ(empty.PageCount(), 1u);
    EXPECT_EQ(empty.PageEnd(0), 0u);
}

// Width 50 holds 5 characters. "abc def" (70) is too wide, so each word takes a line of its own. A
// word with no blank is cut into pieces of 3 at width 30. Three two-byte characters (30) break
// after the second character, never inside one.
TEST(PrintLayoutTest, WrapBreaksAtBlanksAndLineEnds) {
    EXPECT_EQ(WrapText("", 50, 1, kWidth), PrintCell{""});
    EXPECT_EQ(WrapText("ab cd", 50, 1, kWidth), PrintCell{"ab cd"});
    EXPECT_EQ(WrapText("abc def gh", 50, 1, kWidth), (PrintCell{"abc", "def", "gh"}));
    EXPECT_EQ(WrapText("ab\ncd", 500, 1, kWidth), (PrintCell{"ab", "cd"}));
    EXPECT_EQ(WrapText("abcdefg", 30, 1, kWidth), (PrintCell{"abc", "def", "g"}));
    EXPECT_EQ(WrapText("ab cd", 25, 0.5, kWidth), PrintCell{"ab cd"});  // at half size it fits
    EXPECT_EQ(WrapText("\xC3\xA4\xC3\xB6\xC3\xBC", 20, 1, kWidth),
              (PrintCell{"\xC3\xA4\xC3\xB6", "\xC3\xBC"}));
}

}  // namespace
}  // namespace morvalen
