#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "table/RowTable.h"
#include "table/ShownList.h"
#include "text/FileIo.h"

namespace morvalen {

// True for a sensor list in the long layout: its header holds all 19 long names. The tag line
// alone never makes a list long, since every list saved in Vaskrel4 mode carries it.
bool IsLongSensorList(const ShownList& shown);

// Whether a row of the shown list is edited with the sensor dialog: only long sensor lists in
// Vaskrel4 mode, whose slots the dialog maps one to one. Other lists use the field editor.
bool UsesSensorDialog(const ShownList& shown, bool vaskrel4);

// Whether saving writes the tag line: in Vaskrel4 mode for measurement point lists, long sensor
// lists and sensor lists that were read with it. An untagged short sensor list gets no tag.
bool WritesTagLine(const ShownList& shown, bool vaskrel4);

struct ListSaveResult {
    std::string path;  // the file written; empty when the list has no file to write (nothing written)
    text::FileResult file;
};

// Writes header names and rows to the file the shown list was read from (safely); nothing is
// written for a list that is not an editable list file.
ListSaveResult SaveShownList(const ShownList& shown, bool vaskrel4);

// Edits row r of the table in place; true when the user confirmed.
using RowEditor = std::function<bool(std::size_t row)>;
// Writes the table to the list file; false when the write failed (the caller has reported it).
using ListSaver = std::function<bool()>;
// Shows the table again after it changed.
using ListRefresh = std::function<void()>;

// Every operation below leaves the rows as they were when the save fails: the file and the
// list then still agree.

// Edit: edits row r and saves when confirmed. True when the row changed and was saved.
bool EditListRow(RowTable& rows, std::size_t row, const RowEditor& edit, const ListSaver& save);

// New: appends an empty row and edits it; saves when confirmed, removes it again when cancelled
// (the file is not touched) or when the save fails. True when the row was added and saved.
bool NewListRow(RowTable& rows, const RowEditor& edit, const ListSaver& save);

// Delete: removes the selected rows (positions out of range are ignored) and saves once. True when
// rows were removed and saved.
bool DeleteListRows(RowTable& rows, const std::vector<int>& selected, const ListSaver& save);

// Copy & edit: inserts a copy of row k before it, saves, shows the table and edits the copy (now
// k + 1), saving again when confirmed. A cancelled edit leaves the copy. When the first save fails
// the copy goes again and nothing more happens. True when the copy was saved.
bool CopyAndEditListRow(RowTable& rows, std::size_t row, const ListSaver& save, const ListRefresh& refresh,
                        const RowEditor& edit);

}  // namespace morvalen
