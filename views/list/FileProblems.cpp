#include "views/list/FileProblems.h"

#include <unordered_map>

namespace morvalen {

void FollowOrder(std::vector<FileProblems>& files, const RowOrder& order) {
    // Few rows have problems: only theirs are looked up, the order is passed over once.
    std::unordered_map<std::size_t, std::size_t> moved;
    for (const FileProblems& file : files)
        for (const Problem& problem : file.problems.Items())
            if (problem.row != Problem::kNoRow)
                moved.emplace(problem.row, problem.row);
    if (moved.empty() || order.empty())
        return;
    for (std::size_t k = 0; k < order.size(); ++k)
        if (const auto found = moved.find(order[k]); found != moved.end())
            found->second = k;
    for (FileProblems& file : files)
        file.problems.RenumberRows([&moved](std::size_t row) { return moved.at(row); });
}

ProblemCounts CountProblems(const ProblemList& problems) {
    ProblemCounts counts;
    for (const Problem& problem : problems.Items())
        ++(SeverityOf(problem.kind) == Severity::Error ? counts.errors : counts.warnings);
    return counts;
}

ProblemCounts CountProblems(const std::vector<FileProblems>& files) {
    ProblemCounts counts;
    for (const FileProblems& file : files) {
        const ProblemCounts one = CountProblems(file.problems);
        counts.errors += one.errors;
        counts.warnings += one.warnings;
    }
    return counts;
}

}  // namespace morvalen
