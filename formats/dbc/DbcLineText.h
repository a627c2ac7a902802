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

// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsDbcSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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

// The text without blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// The words of text (split at runs of blanks and tabs) joined by one blank each: text itself
// when it is written that way already, else built in scratch.
std::string_view Words(std::string_view text, std::string& scratch);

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

// A message id after normalisation: ids with bit 31 set keep their low 29 bits.
struct CanId {
    int32_t id = 0;
    bool extended = false;
};
CanId NormaliseId(int32_t read);

}  // namespace morvalen::dbc
