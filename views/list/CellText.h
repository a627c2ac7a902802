#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "table/ColumnSet.h"
#include "table/RowTable.h"

namespace morvalen {

// The UTF-8 text a cell shows: its bytes decoded by the list's encoding. Utf8OrCp1252 and
// Utf8 keep valid UTF-8 as it is and read anything else as code page 1252.
std::string CellUtf8(std::string_view bytes, CellEncoding encoding);

// The UTF-8 text of slot slot of row, decoded as its file decided where the list's encoding
// is decided per file (Utf8OrCp1252), else as CellUtf8 does.
std::string CellUtf8(RowView row, std::size_t slot, CellEncoding encoding);

}  // namespace morvalen
