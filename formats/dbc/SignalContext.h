#pragma once

#include <string_view>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

// The two numbers of a signal line's "[minimum|maximum]" as written, without the blanks and tabs
// around them: the texts between the line's first '[' (at open, see SignalMarks), the first '|'
// after it and the first ']' after that, all before before (the unit's quote, kNone for the
// line's end, so that a unit's text is never taken for a range); both empty where one is missing.
// foundBar and foundClose: that '|' and that ']' where the caller found them already (SignalMarks).
struct ValueRange {
    std::string_view minimum;
    std::string_view maximum;
};
ValueRange ReadRange(std::string_view line, LinePos open, LinePos before, LinePos foundBar = kNone,
                     LinePos foundClose = kNone);

// The multiplexer indicator of a signal's name as its row shows it (words joined by one blank):
// the words after the first ("Volt m3" gives "m3"); empty for a plain signal.
std::string_view MultiplexIndicator(std::string_view name);

}  // namespace morvalen::dbc
