#pragma once

#include <string>

#include "table/Category.h"
#include "table/Problem.h"
#include "text/FileIo.h"

namespace morvalen {

// Reads the file at path as a file of category and gives everything it found in it, in the
// order of their places. A file that cannot be opened or read gives the failure and no problems.
text::FileResult CheckFile(const std::string& path, Category category, bool vaskrel4, ProblemList& problems);

// CheckFile for a catalogue entry: a file that does not exist or cannot be read is a problem of
// its own.
void CheckCatalogueFile(const std::string& path, Category category, bool vaskrel4, ProblemList& problems);

}  // namespace morvalen
