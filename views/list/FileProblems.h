#pragma once

#include <string>
#include <vector>

#include "table/Problem.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {

// The problems reading one file gave, rows named as positions of the shown list.
struct FileProblems {
    std::string path;
    ProblemList problems;
};

// Moves the rows the problems name to where a sort put them (row k of the sorted list is the
// row that was at order[k]); an empty order moved nothing.
void FollowOrder(std::vector<FileProblems>& files, const RowOrder& order);

// The problems of all files that name a row, and how many there are of each severity.
struct ProblemCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t Total() const { return errors + warnings; }
};
ProblemCounts CountProblems(const std::vector<FileProblems>& files);
ProblemCounts CountProblems(const ProblemList& problems);

}  // namespace morvalen
