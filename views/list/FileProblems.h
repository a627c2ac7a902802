#pragma once

#include <string>
#include <vector>

#include "table/Problem.h"
#include "text/FileStamp.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {

// The problems reading one file gave, rows named as positions of the shown list.
struct FileProblems {
    std::string path;
    ProblemList problems;
    // A DBC file read without the checks of its signals' places (DbcChecks::WithoutSignalLayout)
    // waits for them: they come from a check of the file as it was at stamp, whose rows are this
    // file's rows counted from firstRow in the order the fill read them.
    bool signalLayoutPending = false;
    text::FileStamp stamp{};
    std::size_t firstRow = 0;
};

// Moves the rows the problems name to where a sort put them (row k of the sorted list is the
// row that was at order[k]); an empty order moved nothing.
void FollowOrder(std::vector<FileProblems>& files, const RowOrder& order);

// Whether a file of files waits for the checks of its signals' places.
bool AnyPending(const std::vector<FileProblems>& files);

// The order of two sorts one after the other: row k after both was at first[second[k]] before
// them (an empty order moved nothing).
RowOrder Compose(const RowOrder& first, const RowOrder& second);

// Gives the file of files that waits for the checks of its signals' places, read at stamp from
// path, the problems of that kind that checked found (a check of the whole file, rows counted in
// it), rows named as the list shows them: row k of the list was at fromReading[k] as the files
// were read (empty: the list is in reading order). False when no file waits for this check.
bool TakeSignalLayoutProblems(std::vector<FileProblems>& files, const RowOrder& fromReading,
                              const std::string& path, const text::FileStamp& stamp,
                              const ProblemList& checked);

// The problems of all files that name a row, and how many there are of each severity.
struct ProblemCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t Total() const { return errors + warnings; }
};
ProblemCounts CountProblems(const std::vector<FileProblems>& files);
ProblemCounts CountProblems(const ProblemList& problems);

}  // namespace morvalen
