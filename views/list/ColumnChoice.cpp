/*
 * Decides two things for a list's columns: the name the user's profile keeps a column's choice
 * under, and whether the column is shown. A column with no key is named by its index. A column the
 * user never chose is shown by a rule that depends on its key and on the rows.
 */
#include "views/list/ColumnChoice.h"

#include "text/NumberFormat.h"

namespace morvalen {
namespace {

// Stops at the first row with text; only a column empty in all rows scans every row.
bool AnyRowHasText(const RowTable& rows, std::size_t slot) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows.Cell(row, slot).empty())
            return true;
    }
    return false;
}

}  // namespace

std::string ColumnProfileName(const ColumnSet& columns, std::size_t column) {
    if (column < columns.size() && !columns[column].key.empty())
        return columns[column].key;
    // Column 3 without a key gives "col3".
    return "col" + text::FormatInt(static_cast<int64_t>(column));
}

bool IsColumnShown(const ListViewState& state, const ShownList& shown, std::size_t column) {
    // Column 0 is always shown; an index past the columns never is.
    if (column == 0 || column >= shown.columns.size())
        return column == 0;
    const std::optional<bool> chosen =
        state.ChosenVisibility(shown.category, ColumnProfileName(shown.columns, column));
    if (chosen)
        return *chosen;
    // A keyless column is always shown; a keyed one is shown only when some row fills its slot.
    return shown.columns[column].key.empty() ||
           AnyRowHasText(shown.rows, SlotOfColumn(shown.columns, column));
}

}  // namespace morvalen
