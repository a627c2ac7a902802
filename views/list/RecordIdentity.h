#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "table/ListRow.h"
#include "table/RowTable.h"

namespace morvalen {

// A record of a list known by its contents, not by its position: the ordinal-th row (from 0,
// in table order) whose cells equal row. Equal twins stay apart by their ordinals, and a record
// is found again after the rows were sorted, read again or edited around it.
struct RecordRef {
    ListRow row;
    std::size_t ordinal = 0;

    bool operator==(const RecordRef&) const = default;
};

// The references of the rows at positions (ascending or not; positions past the table are
// passed over).
std::vector<RecordRef> RecordRefsOf(const RowTable& rows, const std::vector<std::size_t>& positions);

// Where each reference is in rows, in the order of refs; none for a record not there.
std::vector<std::optional<std::size_t>> FindRecords(const RowTable& rows, const std::vector<RecordRef>& refs);

// The rows of now (ascending) that before does not hold: for each content, the rows past the
// number of equal rows before has.
std::vector<std::size_t> RowsNotIn(const RowTable& now, const RowTable& before);

}  // namespace morvalen
