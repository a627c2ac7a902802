#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvalen::dbc {

// A character position inside one line. kNone (-1) stands for "not found", so that reading
// "just after" a missing character starts at position 0, the start of the line.
using LinePos = std::ptrdiff_t;
inline constexpr LinePos kNone = -1;

// A row position that stands for no row.
inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsDbcSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// First occurrence of c starting at or after from (a negative from searches from 0); kNone
// when there is none or when from lies at or beyond the end of the line.
LinePos Find(std::string_view line, char c, LinePos from);

// Same for a text.
LinePos Find(std::string_view line, std::string_view text, LinePos from);

// At most count characters from first, cut at the end of the line; negative first or count count as 0.
std::string_view Take(std::string_view line, LinePos first, LinePos count);

// The integer read and the real read at pos (a negative pos reads from 0).
int32_t ReadIntegerAt(std::string_view line, LinePos pos);
double ReadRealAt(std::string_view line, LinePos pos);

// The line without its leading white space.
std::string_view TrimLeft(std::string_view line);

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

// The words of text (split at runs of blanks and tabs) joined by one blank each: text itself
// when it is written that way already, else built in scratch.
std::string_view Words(std::string_view text, std::string& scratch);

// The position of the first byte at or after pos that is no white space (the size when none).
inline std::size_t SkipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDbcSpace(text[pos]))
        ++pos;
    return pos;
}

// The end of the word starting at pos: the first white space or byte of stops at or after pos.
inline std::size_t WordEnd(std::string_view text, std::size_t pos, std::string_view stops = {}) {
    // A loop over the few stops, not find(): a library call per byte would cost more than the word.
    const auto stopsAt = [stops](char c) {
        for (const char stop : stops)
            if (c == stop)
                return true;
        return false;
    };
    while (pos < text.size() && !IsDbcSpace(text[pos]) && !stopsAt(text[pos]))
        ++pos;
    return pos;
}

// Calls visit(name) for each name of a list written with commas and/or white space between them,
// in order; empty parts are no names.
template <class Visit>
void ForEachName(std::string_view text, Visit&& visit) {
    for (std::size_t k = 0; k < text.size();) {
        if (text[k] == ',' || IsDbcSpace(text[k])) {
            ++k;
            continue;
        }
        const std::size_t end = WordEnd(text, k, ",");
        visit(text.substr(k, end - k));
        k = end;
    }
}

// The names of such a list joined by ", ": text itself when it holds a single name as written,
// else built in scratch.
std::string_view NameList(std::string_view text, std::string& scratch);

// Position of the quote that closes a DBC string, searching text from from: the first '"'
// not escaped, i.e. not preceded by an odd run of backslashes (the run counted back to from).
// npos when the string is not closed in text.
std::size_t FindClosingQuote(std::string_view text, std::size_t from);

// Whether a string whose closing quote is at quote may end there when it spans lines: the
// quote is followed by optional blanks and tabs and a ';', or by nothing but white space.
bool EndsStatement(std::string_view text, std::size_t quote);

// The text of a DBC string from the bytes between its quotes: the backslash of an escaped quote
// is dropped (\" becomes "), other backslashes stay as written; a CR before a line feed is
// dropped (line ends read as LF, as everywhere else in the file). quoted itself when nothing is
// dropped, else built in scratch.
std::string_view StringText(std::string_view quoted, std::string& scratch);

// Writes the text of the string that the quote at open opens inside text to out (room for the
// bytes up to text's end), as FindClosingQuote and StringText find and decode it, sets end just
// past its closing quote and returns the end of what it wrote; when the string is not closed in
// text, end is npos and nothing counts as written (out is returned).
char* CopyQuoted(std::string_view text, std::size_t open, char* out, std::size_t& end);

// A message id after normalisation: ids with bit 31 set keep their low 29 bits.
struct CanId {
    int32_t id = 0;
    bool extended = false;
};
CanId NormaliseId(int32_t read);

// The message id read at pos (normalised) and where its digits end; none when no digit follows.
struct IdRead {
    int32_t id = 0;
    bool extended = false;
    std::size_t end = 0;
    bool found = false;
};
IdRead ReadIdAt(std::string_view line, std::size_t pos);

}  // namespace morvalen::dbc
