#pragma once

#include <cstddef>
#include <string>

#include "table/ShownList.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// The name the profile keeps a column's choices under: its key, or "col<n>" for the columns
// every list of the category has had.
std::string ColumnProfileName(const ColumnSet& columns, std::size_t column);

// Whether the list shows a column: the name column (0) always; any other as the user chose,
// and while the user never chose, always for the columns every list of the category has had and,
// for a column of a signal's context, when some row has text in it.
bool IsColumnShown(const ListViewState& state, const ShownList& shown, std::size_t column);

}  // namespace morvalen
