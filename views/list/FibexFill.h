#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/fibex/FibexModel.h"
#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/FibexSlots.h"
#include "table/Problem.h"
#include "table/RowTable.h"
#include "views/list/FileProblems.h"

namespace morvalen {

// The FIBEX columns: the 17 every FIBEX list has had (three with fixed texts), then the
// signal's context, the cluster and file only with allFiles; header texts in the language.
ColumnSet FibexColumnSet(Language language, bool allFiles = false);

// Appends the row of one resolved signal from source, of slots cells (kFibexRowSlots or more):
// its cell texts, in column order. Returns the row's position.
std::size_t AppendFibexRow(const FibexSignalRow& signal, RowTable& rows, std::size_t slots = kFibexRowSlots,
                           uint32_t source = 0);

// What reading the selected FIBEX file gave besides its rows.
struct FibexFillResult {
    std::string problem;                         // the first problem of the file, empty when none
    bool readFailed = false;                     // the file opened but could not be read: no rows
    CellEncoding encoding = CellEncoding::Utf8;  // how the cells' bytes are to be shown
};

// Empties rows; reads the FIBEX file, resolves its signals for the cluster index and appends one
// row of cells per signal. Sorting is left to the caller. A file of a version below 2 gives the
// problem, in the language, that it is not shown. Where problems is given it receives the
// problems of the whole file and of the signals that give rows, each of these naming the
// position of its row in rows.
FibexFillResult ReadFibexRows(const std::string& path, int32_t clusterIndex, Language language,
                              RowTable& rows, ProblemList* problems = nullptr);

// Empties rows; reads the FIBEX files in their order and appends, for every node the tree shows
// under a file (each cluster, or the one node of a file without clusters), the rows of its
// signals with the cluster's name and the file's name; each node's rows come from a source of
// their own, decoded as their file is encoded. Files that cannot be read give no rows. Where
// problems is given it gets each file's problems as ReadFibexRows gives them, rows named as
// positions in rows.
void ReadAllFibexRows(const std::vector<std::string>& paths, RowTable& rows,
                      std::vector<FileProblems>* problems = nullptr);

}  // namespace morvalen
