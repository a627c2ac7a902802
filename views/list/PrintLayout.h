#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// The width of a UTF-8 text in the print font at its full size, in device units. Smaller font
// sizes are taken to scale it in proportion.
using TextWidth = std::function<double(std::string_view utf8)>;

// What is to be printed: the headers and the cell texts (UTF-8) of the columns in the order
// printed, every row the list shows.
struct PrintTable {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // rows[r][c]; a short row reads empty cells
};

// The printer's page and font, in device units at the font's full size.
struct PrintPage {
    double portraitWidth = 0;  // the printable area of a portrait page
    double portraitHeight = 0;
    double lineHeight = 0;  // one printed line of text
    double padding = 0;     // free on either side of a cell's text
};

// The font sizes tried, largest first, as fractions of the full size: a smaller one only when
// no orientation holds the columns' longest words at the larger one.
inline constexpr double kPrintFontScales[] = {1.0, 0.9, 0.8, 0.7, 0.6};

// One cell as printed: its text broken into lines that each fit its column.
using PrintCell = std::vector<std::string>;

// Where everything goes on paper. Widths and heights are device units at the chosen font size.
struct PrintLayout {
    bool landscape = false;
    double fontScale = 1.0;
    double lineHeight = 0;
    double padding = 0;
    double pageWidth = 0;  // the printable area in the chosen orientation
    double pageHeight = 0;
    std::vector<double> columnWidths;  // padding included
    std::vector<PrintCell> headers;
    std::vector<std::vector<PrintCell>> rows;
    // Lines of every row: the most lines of its cells, at least one.
    std::vector<std::size_t> rowLines;
    // The first row of each page; one page (starting at row 0) for a list without rows.
    std::vector<std::size_t> pageStarts;

    std::size_t PageCount() const { return pageStarts.size(); }
    // The rows [first, end) of a page.
    std::size_t PageEnd(std::size_t page) const {
        return page + 1 < pageStarts.size() ? pageStarts[page + 1] : rows.size();
    }
};

// Lines above the rows of a page (the title and a blank line) before the header's lines, and
// below them (a blank line and the page number).
inline constexpr std::size_t kPrintTitleLines = 2;
inline constexpr std::size_t kPrintFootLines = 2;

// Lays the table out so that every header and value is printed whole: each column as wide as
// its widest text where the page holds that; where it does not, every column keeps at least
// its longest word and the rest of the page goes to the columns that lack most, their texts
// broken into lines at blanks. Of portrait and landscape the one that needs fewer pages wins,
// on a tie the one that breaks fewer lines, then portrait; the font gets smaller (kPrintFontScales) only when
// neither holds the longest words at the larger size. Where not even the smallest does, columns share the
// page in proportion to their longest words and words are broken where they must be. Line ends in a text
// always break it. With orientation other than Best, only that orientation is laid out (the user chose it).
// headerWidth measures the headers where their font differs from the cells' (bold); without it width does.
enum class PrintOrientation { Best, Portrait, Landscape };
PrintLayout LayOutPrint(const PrintTable& table, const PrintPage& page, const TextWidth& width,
                        PrintOrientation orientation = PrintOrientation::Best,
                        const TextWidth& headerWidth = {});

// Breaks text into lines no wider than maxWidth (measured by width at the font's full size,
// times scale): at blanks, and within a word only where the word alone is wider. An empty text
// is one empty line.
PrintCell WrapText(std::string_view text, double maxWidth, double scale, const TextWidth& width);

}  // namespace morvalen
