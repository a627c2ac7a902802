#pragma once

#include <string>
#include <vector>

#include "table/ColumnSet.h"
#include "table/RowTable.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// The kind of transfer record the shown rows give.
enum class TransferForm {
    None,         // nothing is selected in the catalogue: no drag
    Can,          // CAN list rows
    Fibex,        // FIBEX list rows: a FIBEX record for a negative "CAN Id", else a CAN record
    Msl,          // measurement point rows, the text starting once with "MSL:\t"
    ShortSensor,  // sensor rows outside Vaskrel4 mode
    LongSensor,   // sensor rows in Vaskrel4 mode
};

// The record form of the rows a fill of this kind shows (long sensor records in Vaskrel4 mode).
TransferForm TransferFormOf(FillKind kind, bool vaskrel4);

// The transfer text of the selected rows (ascending row numbers; numbers outside the table
// are skipped) in the form's records, as 8-bit bytes exactly as the rows hold them. A
// slot no column of the set shows reads as empty; a tab, LF or CR inside a value is
// written as a blank. Every selected row is transferred, whatever the length.
std::string BuildTransferText(const RowTable& rows, const ColumnSet& columns,
                              const std::vector<int>& selectedRows, TransferForm form);

// The same text with each value decoded as the list shows it (UTF-8), for plain-text drops.
std::string BuildTransferTextUtf8(const RowTable& rows, const ColumnSet& columns,
                                  const std::vector<int>& selectedRows, TransferForm form,
                                  CellEncoding encoding);

}  // namespace morvalen
