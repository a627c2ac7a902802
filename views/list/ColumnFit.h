#pragma once

#include <vector>

#include "document/BrenaDoc.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// A column fitted to its contents is never wider than this, so one long comment does not push
// every other column out of sight.
inline constexpr int kFittedColumnMaxWidth = 400;
// Rows measured to fit a column; longer lists are sampled evenly.
inline constexpr int kFitSampleRows = 500;

// True when the user never set a width of the category: all its stored widths are the default
// (a profile without values, or the defaults written back for a category never shown).
bool WidthsNeverSet(const ListViewState& state, Category category);

// The width of a column whose widest measured content (header or cell) is widest pixels:
// never above kFittedColumnMaxWidth.
int FittedColumnWidth(int widest);

// The rows to measure for fitting: every row of a short list; of a long one, limit rows spread
// evenly from the first to the last, ascending.
std::vector<int> RowsToMeasure(int rowCount, int limit = kFitSampleRows);

}  // namespace morvalen
