#pragma once

#include <string_view>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

// Where the characters that separate the fields of a signal line stand first after the keyword
// (positions 0 to 2); kNone for a missing one. The unit's quote is the first after the comma,
// or the first of all in a line without one.
struct SignalMarks {
    LinePos colon = kNone;
    LinePos bar = kNone;
    LinePos at = kNone;
    LinePos paren = kNone;
    LinePos comma = kNone;
    LinePos bracket = kNone;  // opens the value range
    LinePos quoteAfterComma = kNone;
    LinePos firstQuote = kNone;
    // The value range's bar and closing bracket (the first '|' after the bracket, the first ']'
    // after that) where all three stand in the line's first 64 bytes; else kNone.
    LinePos rangeBar = kNone;
    LinePos rangeClose = kNone;

    LinePos UnitQuote() const { return comma == kNone ? firstQuote : quoteAfterComma; }
};

// One pass over the line instead of a search per character: signal lines are most of a file.
SignalMarks MarkSignalLine(std::string_view line);

}  // namespace morvalen::dbc
