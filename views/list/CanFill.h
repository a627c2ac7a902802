#pragma once

#include <string>
#include <vector>

#include "formats/dbc/DbcChecks.h"
#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/RowTable.h"
#include "text/FileIo.h"
#include "views/list/FileProblems.h"

namespace morvalen {

// How the bytes of CAN cells are shown: as their file decided, UTF-8 when the file is valid UTF-8
// as a whole, else code page 1252.
inline constexpr CellEncoding kCanCellEncoding = CellEncoding::Utf8OrCp1252;

// The CAN columns: the 12 every CAN list has had (slots 0 to 11; "CAN Id" and "Id Bits" fixed
// texts), then the signal's context, the file's name only with allFiles; header texts in the
// language.
ColumnSet CanColumnSet(Language language, bool allFiles);

// Empties rows, then reads the CAN files in their order into them as one fill. Files that cannot
// be opened are passed over. A read error stops the fill and is returned (with namingFile, its
// reason starts with the file's path); the rows read before it stay. Where problems is given,
// it gets what each file read gave as far as checks look, in the order of the files.
text::FileResult ReadCanRows(const std::vector<std::string>& paths, bool namingFile, RowTable& rows,
                             std::vector<FileProblems>* problems = nullptr,
                             DbcChecks checks = DbcChecks::All);

}  // namespace morvalen
