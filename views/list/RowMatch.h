#pragma once

#include <vector>

#include "table/RowTable.h"

namespace morvalen {

// The positions of the rows of table whose cells equal those of one of wanted, ascending: the
// rows a selection still names after the list was read again.
std::vector<int> RowsEqualToAny(const RowTable& table, const std::vector<ListRow>& wanted);

}  // namespace morvalen
