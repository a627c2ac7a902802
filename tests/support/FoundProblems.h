#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "table/Problem.h"

namespace morvalen::test {

// A problem as a test expects it: kind, place, text and, where the test names it, the row.
struct Found {
    ProblemKind kind;
    std::size_t line;
    std::size_t column;
    std::string text;
    std::size_t row = Problem::kNoRow;

    friend bool operator==(const Found&, const Found&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Found& found) {
    out << static_cast<int>(found.kind) << " at " << found.line << ":" << found.column << " \"" << found.text
        << "\"";
    if (found.row != Problem::kNoRow)
        out << " row " << found.row;
    return out;
}

// The problems without the rows they name.
inline std::vector<Found> Listed(const ProblemList& problems) {
    std::vector<Found> found;
    for (const Problem& problem : problems.Items())
        found.push_back({problem.kind, problem.line, problem.column, problem.text});
    return found;
}

// The problems with the rows they name.
inline std::vector<Found> ListedWithRows(const ProblemList& problems) {
    std::vector<Found> found;
    for (const Problem& problem : problems.Items())
        found.push_back({problem.kind, problem.line, problem.column, problem.text, problem.row});
    return found;
}

}  // namespace morvalen::test
