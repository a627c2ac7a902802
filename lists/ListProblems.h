#pragma once

#include <string>
#include <string_view>

#include "lists/ListFile.h"
#include "resources/Strings.h"
#include "table/Category.h"
#include "table/Problem.h"
#include "text/FileIo.h"

namespace morvalen {

// Adds to problems, in the order of their places, what is wrong in the bytes of a measurement
// point (Category::Msl) or sensor list: bytes that are not text, lines with more fields than the
// header names, and fields of the columns the list sorts as numbers that do not read as such.
void CheckListFileBytes(std::string_view bytes, Category category, bool vaskrel4, ProblemList& problems);

// ParseListFile, adding to problems everything CheckListFileBytes adds, in one pass: for a list
// that is shown and checked at once.
void ParseAndCheckListFile(std::string_view bytes, Category category, bool vaskrel4, Language language,
                           ListHeader& header, RowTable& rows, ProblemList& problems);

// CheckListFileBytes over a file's contents; a file that cannot be read adds nothing and gives
// the failed result.
text::FileResult CheckListFile(const std::string& path, Category category, bool vaskrel4,
                               ProblemList& problems);

}  // namespace morvalen
