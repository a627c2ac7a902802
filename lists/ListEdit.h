#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "text/FileIo.h"
#include "views/list/ListRow.h"

namespace morvalen {

// The file the list shows: the selected measurement point list when the MSL index is 0 or more,
// else the selected sensor list when the Sensor index is 0 or more; nullptr when none is named.
const std::string* CurrentListPath(const CBrenaDoc& doc);

struct ListSaveResult {
    std::string path;  // the file written; empty when the list shows no file (nothing written)
    text::FileResult file;
};

// Writes header names and rows to the file the list shows (atomically).
ListSaveResult SaveCurrentList(const CBrenaDoc& doc, bool vaskrel4,
                               const std::vector<std::string>& headerNames, const RowTable& rows);

// Edits row r of the table in place; true when the user confirmed.
using RowEditor = std::function<bool(std::size_t row)>;
// Writes the table to the list file; false when the write failed (the caller has reported it).
using ListSaver = std::function<bool()>;
// Reads the list file into the table again.
using ListRefill = std::function<void()>;

// Edit: edits row r and saves when confirmed. True when the row changed.
bool EditListRow(RowTable& rows, std::size_t row, const RowEditor& edit, const ListSaver& save);

// New: appends an empty row and edits it; saves when confirmed, removes it again when cancelled
// (the file is not touched). True when the row was added.
bool NewListRow(RowTable& rows, const RowEditor& edit, const ListSaver& save);

// Delete: removes the selected rows (positions out of range are ignored) and saves once. True when
// a row was removed.
bool DeleteListRows(RowTable& rows, const std::vector<int>& selected, const ListSaver& save);

// Copy & edit: inserts a copy of row k before it, saves, refills and edits the copy (now k + 1),
// saving again when confirmed. A cancelled edit leaves the copy. When the first save fails the
// copy stays in the table only and nothing more happens. True when the table changed.
bool CopyAndEditListRow(RowTable& rows, std::size_t row, const ListSaver& save, const ListRefill& refill,
                        const RowEditor& edit);

}  // namespace morvalen
