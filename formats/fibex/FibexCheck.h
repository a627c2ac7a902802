#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fibex/FibexReader.h"
#include "formats/fibex/XmlTokenizer.h"
#include "table/Problem.h"
#include "text/FileIo.h"

namespace morvalen {

// Reads the whole FIBEX file at path, every cluster, and adds its problems to problems in the
// order of their places. A file that cannot be opened or read gives its status and reason and
// adds none.
text::FileResult CheckFibexFile(const std::string& path, ProblemList& problems);

// Adds the problems of a FIBEX document held in memory, as CheckFibexFile.
void CheckFibexBytes(std::string_view bytes, ProblemList& problems);

// Adds the problems of the document that reader parsed, with its well-formedness checked, into
// parsed: those of the whole file, and those of each signal that rowOfSignal (by the signal's
// position in the model) gives a row, naming that row; a signal given Problem::kNoRow is left
// out. Without rowOfSignal, the problems of every signal, naming no row.
void AddFibexProblems(std::string_view document, const CFibexReader& reader, const XmlParseResult& parsed,
                      const std::vector<std::size_t>* rowOfSignal, ProblemList& problems);

}  // namespace morvalen
