#pragma once

#include <cstdint>
#include <string>

#include "formats/fibex/FibexModel.h"
#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/Problem.h"
#include "table/RowTable.h"

namespace morvalen {

// The FIBEX columns: the 17 every FIBEX list has had (three with fixed texts), then the
// signal's context; header texts in the language.
ColumnSet FibexColumnSet(Language language);

// Appends the row of one resolved signal: its cell texts, in column order.
void AppendFibexRow(const FibexSignalRow& signal, RowTable& rows);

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

}  // namespace morvalen
