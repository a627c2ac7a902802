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

// The transfer text of many rows built a slice at a time, so that the window answers between
// slices: both texts, the slices of each put together, are exactly BuildTransferText's and
// BuildTransferTextUtf8's. rows and columns must stay as they are until the last slice.
class TransferTextSlices {
  public:
    TransferTextSlices(const RowTable& rows, const ColumnSet& columns, std::vector<int> selectedRows,
                       TransferForm form, CellEncoding encoding);
    // The slices read the rows and columns while they go on: a temporary would be gone.
    TransferTextSlices(const RowTable&, ColumnSet&&, std::vector<int>, TransferForm, CellEncoding) = delete;
    TransferTextSlices(RowTable&&, const ColumnSet&, std::vector<int>, TransferForm, CellEncoding) = delete;

    // Appends the records of the next rows, at most count of them, to bytes and utf8.
    void Next(std::size_t count, std::string& bytes, std::string& utf8);
    bool Finished() const { return m_started && m_next >= m_selected.size(); }
    // Selected rows taken so far, and all of them.
    std::size_t Done() const { return m_next; }
    std::size_t Total() const { return m_selected.size(); }

  private:
    const RowTable& m_rows;
    const ColumnSet& m_columns;
    std::vector<int> m_selected;
    TransferForm m_form;
    CellEncoding m_encoding;
    std::size_t m_next = 0;
    bool m_started = false;
};

}  // namespace morvalen
