#pragma once

#include <string>
#include <string_view>

#include "resources/Strings.h"
#include "table/Problem.h"

namespace morvalen {

// The message of a problem in the language, without its place.
std::string_view ProblemMessage(ProblemKind kind, Language language);

// A problem of the file at path in the form compilers print, so that editors and build logs
// link to it: "PATH:LINE:COLUMN: error: MESSAGE" ("warning" for a warning), the offending text
// after it in quotes where there is one; no line end.
std::string CompilerLine(std::string_view path, const Problem& problem, Language language);

}  // namespace morvalen
