/*
 * Keeps the rows named by each file's problems in step with the order the shown list has.
 * FollowOrder renumbers them after a sort, Compose chains two sorts into one order, and
 * TakeSignalLayoutProblems adds a DBC file's late signal-layout problems at the rows the list
 * shows them. CountProblems sums problems by severity.
 */
#include "views/list/FileProblems.h"

#include <algorithm>
#include <unordered_map>

#include "formats/dbc/DbcChecks.h"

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

bool AnyPending(const std::vector<FileProblems>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const FileProblems& file) { return file.signalLayoutPending; });
}

RowOrder Compose(const RowOrder& first, const RowOrder& second) {
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    RowOrder both(second.size());
    for (std::size_t k = 0; k < second.size(); ++k)
        both[k] = first[second[k]];
    return both;
}

bool TakeSignalLayoutProblems(std::vector<FileProblems>& files, const RowOrder& fromReading,
                              const std::string& path, const text::FileStamp& stamp,
                              const ProblemList& checked) {
    const auto waiting = std::find_if(files.begin(), files.end(), [&](const FileProblems& file) {
        // Only the first file waiting for this path at this stamp is taken; a check of a file at
        // another stamp matches nothing and gives false.
        return file.signalLayoutPending && file.path == path && file.stamp == stamp;
    });
    if (waiting == files.end())
        return false;
    // Cleared before any problem is taken, so a check that finds nothing still ends the wait.
    waiting->signalLayoutPending = false;
    const auto taken = [](const Problem& problem) {
        // Keeps only the kinds the reading without signal layout skipped, and only problems that
        // name a row.
        return !LooksFor(DbcChecks::WithoutSignalLayout, problem.kind) && problem.row != Problem::kNoRow;
    };
    // Few rows have problems: only theirs are looked for, the order is passed over once.
    std::unordered_map<std::size_t, std::size_t> shownAt;
    for (const Problem& problem : checked.Items())
        if (taken(problem))
            shownAt.emplace(waiting->firstRow + problem.row, waiting->firstRow + problem.row);
    if (shownAt.empty())
        return true;
    // An empty fromReading leaves each reading position as it is.
    for (std::size_t k = 0; k < fromReading.size(); ++k)
        if (const auto found = shownAt.find(fromReading[k]); found != shownAt.end())
            found->second = k;
    for (const Problem& problem : checked.Items())
        if (taken(problem))
            waiting->problems.Add(problem.kind, problem.line, problem.column, problem.text,
                                  shownAt.at(waiting->firstRow + problem.row));
    // The added problems are merged by place with those the file already had.
    waiting->problems.SortByPlace();
    return true;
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
