/*
 * Decides whether a category's list columns still have their default widths, how wide a column
 * fitted to its contents may be, and which rows get measured for fitting. A long list is measured
 * only at a bounded, evenly spaced sample of its rows.
 */
#include "views/list/ColumnFit.h"

#include <algorithm>
#include <cstdint>

namespace morvalen {

bool WidthsNeverSet(const ListViewState& state, Category category) {
    for (int column = 0; column < kStoredColumnWidths; ++column) {
        if (state.Width(category, column) != kDefaultColumnWidth)
            return false;
    }
    return true;
}

int FittedColumnWidth(int widest) {
    return std::min(widest, kFittedColumnMaxWidth);
}

std::vector<int> RowsToMeasure(int rowCount, int limit) {
    std::vector<int> rows;
    if (rowCount <= 0 || limit <= 0)
        return rows;
    // A limit of 1 is handled here because the spacing below divides by limit - 1.
    if (rowCount <= limit || limit == 1) {
        const int count = std::min(rowCount, limit);
        for (int r = 0; r < count; ++r)
            rows.push_back(r);
        return rows;
    }
    rows.reserve(static_cast<std::size_t>(limit));
    for (int k = 0; k < limit; ++k) {
        // The product is taken in 64 bits so that k * (rowCount - 1) cannot overflow int. For
        // example, rowCount 1001 and limit 5 give 0, 250, 500, 750, 1000: both the first and the
        // last row are included.
        rows.push_back(static_cast<int>(static_cast<int64_t>(k) * (rowCount - 1) / (limit - 1)));
    }
    return rows;
}

}  // namespace morvalen
