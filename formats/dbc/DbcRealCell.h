#pragma once

#include <string>
#include <string_view>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

// The cell text of the real number at pos of line (a factor or an offset): text::FormatG of its
// real read. Most numbers are written so already, or differ only in the digits of the
// exponent; they are taken from the line instead of read and formatted. The text is built in
// formatted where it is not the line's own.
std::string_view RealCell(std::string_view line, LinePos pos, std::string& formatted);

}  // namespace morvalen::dbc
