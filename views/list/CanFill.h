#pragma once

#include <string>
#include <vector>

#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/RowTable.h"
#include "text/FileIo.h"

namespace morvalen {

// How the bytes of CAN cells are shown: as their file decided, UTF-8 when the file is valid UTF-8
// as a whole, else code page 1252.
inline constexpr CellEncoding kCanCellEncoding = CellEncoding::Utf8OrCp1252;

// The 12 CAN columns: header texts in the language ("CAN Id" and "Id Bits" fixed) and sort kinds.
ColumnSet CanColumnSet(Language language);

// Empties rows, then reads the CAN files in their order into them as one fill. Files that cannot
// be opened are passed over. A read error stops the fill and is returned (with namingFile, its
// reason starts with the file's path); the rows read before it stay.
text::FileResult ReadCanRows(const std::vector<std::string>& paths, bool namingFile, RowTable& rows);

}  // namespace morvalen
