#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/ColumnSet.h"
#include "table/RowTable.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {

// Which way a sort goes. Descending is the ascending order reversed, exactly: rows with equal
// keys stand in the opposite order to the one an ascending sort of the same rows leaves them in.
enum class SortDirection { Ascending, Descending };

// The sort key of a row in a column: the integer read of the slot text for SortKind::Integer,
// integer read of the slot x 1000 + integer read of slot column + 3 (64 bits) for
// SortKind::IdAndStartBit, the hexadecimal digits after "0x" for SortKind::Hex. Text keys are
// the slot bytes themselves.
int64_t NumericSortKey(RowView row, int column, SortKind kind);

// The sort key of SortKind::Real: the real read of the slot text (0 when it starts with no number).
double RealSortKey(RowView row, int column);

// Sorts all rows ascending by column with the list's quicksort (last row of a range as
// pivot, equal keys exchanged, so ties end in the order the partition steps leave them).
// Keys are computed once per call; rows move, their bytes are never copied. O(n log^2 n)
// at worst, whatever the order of the keys. A column below 0 leaves the rows as they are.
// Returns the order applied (row k is the row that was at order[k]); empty when none was.
// Descending applies the ascending order reversed.
RowOrder SortRows(RowTable& rows, int column, SortKind kind,
                  SortDirection direction = SortDirection::Ascending);

// Sorts as SortRows by the slot that column of columns shows, as its sort kind says; a column
// outside the set leaves the rows as they are.
RowOrder SortByColumn(RowTable& rows, const ColumnSet& columns, int column,
                      SortDirection direction = SortDirection::Ascending);

// Puts the rows in the opposite order (a sorted list turned the other way without a sort);
// returns the order applied, empty for fewer than two rows.
RowOrder ReverseRows(RowTable& rows);

// Where the rows went in the order SortRows returned: the new position of the row that was at r
// is NewPositions(order)[r].
std::vector<std::size_t> NewPositions(const RowOrder& order);

}  // namespace morvalen
