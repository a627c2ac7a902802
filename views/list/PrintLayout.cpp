#include "views/list/PrintLayout.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <utility>

namespace morvalen {
namespace {

// Measured widths may differ in their last bits from their sums: a text as wide as its column
// fits.
constexpr double kSlack = 1e-6;

// The parts of text between separators (empty parts included).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// The length of the UTF-8 sequence that begins with byte lead (1 for a byte that begins none).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// What a text needs: the width of its widest line and of its widest word, at full size.
struct TextNeeds {
    double natural = 0;
    double longestWord = 0;
};

TextNeeds Measure(std::string_view text, const TextWidth& width) {
    TextNeeds needs;
    for (const std::string_view line : Split(text, '\n')) {
        needs.natural = std::max(needs.natural, width(line));
        for (const std::string_view word : Split(line, ' '))
            needs.longestWord = std::max(needs.longestWord, width(word));
    }
    return needs;
}

// Appends a word wider than its line in pieces that each fit (at least one character each); the
// last piece stays in line to go on.
void BreakWord(std::string_view word, double maxWidth, double scale, const TextWidth& width, PrintCell& lines,
               std::string& line) {
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end =
            start + std::min(SequenceLength(static_cast<unsigned char>(word[start])), word.size() - start);
        while (end < word.size()) {
            const std::size_t next =
                end + std::min(SequenceLength(static_cast<unsigned char>(word[end])), word.size() - end);
            if (width(word.substr(start, next - start)) * scale > maxWidth + kSlack)
                break;
            end = next;
        }
        line.assign(word.substr(start, end - start));
        start = end;
        if (start < word.size())
            lines.push_back(std::move(line));
    }
}

struct Candidate {
    PrintLayout layout;
    bool fits = false;  // the longest words fit without being broken
};

// The widths of the columns on a page of width pageWidth: the natural ones where they fit, else
// each its longest word and the rest shared by what the columns lack of their natural width.
std::optional<std::vector<double>> Distribute(const std::vector<TextNeeds>& needs, double pageWidth,
                                              double scale, double padding) {
    std::vector<double> natural;
    std::vector<double> least;
    for (const TextNeeds& need : needs) {
        natural.push_back(need.natural * scale + 2 * padding);
        least.push_back(need.longestWord * scale + 2 * padding);
    }
    const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
    if (naturalSum <= pageWidth + kSlack)
        return natural;
    const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
    if (leastSum > pageWidth + kSlack)
        return std::nullopt;
    const double spare = pageWidth - leastSum;
    const double lacking = naturalSum - leastSum;
    std::vector<double> widths(needs.size());
    for (std::size_t c = 0; c < needs.size(); ++c)
        widths[c] = least[c] + (lacking > 0 ? spare * (natural[c] - least[c]) / lacking : 0);
    return widths;
}

// The columns share the page in proportion to their longest words: the last resort.
std::vector<double> Squeeze(const std::vector<TextNeeds>& needs, double pageWidth, double scale,
                            double padding) {
    std::vector<double> least;
    for (const TextNeeds& need : needs)
        least.push_back(need.longestWord * scale + 2 * padding);
    const double leastSum = std::max(std::accumulate(least.begin(), least.end(), 0.0), 1.0);
    for (double& width : least)
        width = width * pageWidth / leastSum;
    return least;
}

// Wraps every text into its column and puts the rows on pages.
PrintLayout Fill(const PrintTable& table, std::vector<double> widths, bool landscape, double scale,
                 const PrintPage& page, const TextWidth& width, const TextWidth& headerWidth) {
    PrintLayout layout;
    layout.landscape = landscape;
    layout.fontScale = scale;
    layout.lineHeight = page.lineHeight * scale;
    layout.padding = page.padding * scale;
    layout.pageWidth = landscape ? page.portraitHeight : page.portraitWidth;
    layout.pageHeight = landscape ? page.portraitWidth : page.portraitHeight;
    layout.columnWidths = std::move(widths);
    const std::size_t columns = table.headers.size();
    const auto wrap = [&](std::string_view text, std::size_t c, const TextWidth& measure = {}) {
        return WrapText(text, std::max(0.0, layout.columnWidths[c] - 2 * layout.padding), scale,
                        measure ? measure : width);
    };
    std::size_t headerLines = 1;
    for (std::size_t c = 0; c < columns; ++c) {
        layout.headers.push_back(wrap(table.headers[c], c, headerWidth));
        headerLines = std::max(headerLines, layout.headers.back().size());
    }
    layout.rows.reserve(table.rows.size());
    for (const std::vector<std::string>& row : table.rows) {
        std::vector<PrintCell>& cells = layout.rows.emplace_back();
        std::size_t lines = 1;
        for (std::size_t c = 0; c < columns; ++c) {
            cells.push_back(wrap(c < row.size() ? std::string_view(row[c]) : std::string_view(), c));
            lines = std::max(lines, cells.back().size());
        }
        layout.rowLines.push_back(lines);
    }
    // Lines of rows a page holds below the title and the header and above the page number.
    const double lineHeight = std::max(layout.lineHeight, 1e-9);
    const auto heads = static_cast<double>(kPrintTitleLines + headerLines + kPrintFootLines);
    const auto perPage = static_cast<std::size_t>(std::max(1.0, layout.pageHeight / lineHeight - heads));
    layout.pageStarts.push_back(0);
    std::size_t used = 0;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        if (used > 0 && used + layout.rowLines[r] > perPage) {
            layout.pageStarts.push_back(r);
            used = 0;
        }
        used += layout.rowLines[r];
    }
    return layout;
}

std::size_t Lines(const PrintLayout& layout) {
    std::size_t lines = std::accumulate(layout.rowLines.begin(), layout.rowLines.end(), std::size_t{0});
    for (const PrintCell& header : layout.headers)
        lines += header.size();
    return lines;
}

}  // namespace

PrintCell WrapText(std::string_view text, double maxWidth, double scale, const TextWidth& width) {
    PrintCell lines;
    const auto fits = [&](std::string_view part) { return width(part) * scale <= maxWidth + kSlack; };
    for (const std::string_view paragraph : Split(text, '\n')) {
        if (fits(paragraph)) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        bool started = false;  // line holds at least one word of the paragraph
        for (const std::string_view word : Split(paragraph, ' ')) {
            if (started) {
                std::string longer = line + ' ' + std::string(word);
                if (fits(longer)) {
                    line = std::move(longer);
                    continue;
                }
                lines.push_back(std::move(line));
                line.clear();
            }
            started = true;
            if (fits(word))
                line.assign(word);
            else
                BreakWord(word, maxWidth, scale, width, lines, line);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

PrintLayout LayOutPrint(const PrintTable& table, const PrintPage& page, const TextWidth& width,
                        PrintOrientation orientation, const TextWidth& headerWidth) {
    const TextWidth& measureHeader = headerWidth ? headerWidth : width;
    const std::size_t columns = table.headers.size();
    std::vector<TextNeeds> needs(columns);
    for (std::size_t c = 0; c < columns; ++c)
        needs[c] = Measure(table.headers[c], measureHeader);
    for (const std::vector<std::string>& row : table.rows) {
        for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
            const TextNeeds cell = Measure(row[c], width);
            needs[c].natural = std::max(needs[c].natural, cell.natural);
            needs[c].longestWord = std::max(needs[c].longestWord, cell.longestWord);
        }
    }
    for (const double scale : kPrintFontScales) {
        std::optional<PrintLayout> best;
        for (const bool landscape : {false, true}) {
            if (orientation != PrintOrientation::Best &&
                landscape != (orientation == PrintOrientation::Landscape))
                continue;
            const double pageWidth = landscape ? page.portraitHeight : page.portraitWidth;
            std::optional<std::vector<double>> widths =
                Distribute(needs, pageWidth, scale, page.padding * scale);
            if (!widths)
                continue;
            PrintLayout layout =
                Fill(table, std::move(*widths), landscape, scale, page, width, measureHeader);
            // Fewer pages, else fewer lines broken; portrait when even.
            if (!best ||
                std::pair(layout.PageCount(), Lines(layout)) < std::pair(best->PageCount(), Lines(*best)))
                best = std::move(layout);
        }
        if (best)
            return std::move(*best);
    }
    const double scale = kPrintFontScales[std::size(kPrintFontScales) - 1];
    const bool landscape = orientation == PrintOrientation::Best ? page.portraitHeight >= page.portraitWidth
                                                                 : orientation == PrintOrientation::Landscape;
    const double pageWidth = landscape ? page.portraitHeight : page.portraitWidth;
    return Fill(table, Squeeze(needs, pageWidth, scale, page.padding * scale), landscape, scale, page, width,
                measureHeader);
}

}  // namespace morvalen
