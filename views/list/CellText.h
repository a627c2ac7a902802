#pragma once

#include <string>
#include <string_view>

#include "views/list/ColumnSet.h"

namespace morvalen {

// The UTF-8 text a cell shows: its bytes decoded by the list's encoding. Utf8OrCp1252 and
// Utf8 keep valid UTF-8 as it is and read anything else as code page 1252.
std::string CellUtf8(std::string_view bytes, CellEncoding encoding);

}  // namespace morvalen
