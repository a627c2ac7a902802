#pragma once

#include <cstdint>
#include <vector>

#include "text/LargeMemory.h"

namespace morvalen {

// Positions of rows (or keys), as many as a list has rows: mapped with huge pages when large.
using RowOrder = text::LargeVector<uint32_t>;

// The order in which the list's quicksort leaves items with these keys: the last item of a
// range is its pivot, both scans stop at keys equal to it and such items are exchanged, so
// items with equal keys end exactly where these steps put them. keys are ranks (equal keys
// equal, ordered as the keys are); the result names the items (positions in keys) in their
// final order.
//
// The steps are followed one by one, but not their cost: a partition whose pivot lies near an
// end of its range (descending keys, organ pipes, runs of equal keys) would scan the whole
// range to move a few items. After such a partition the scans of the larger part jump from stop
// to stop through a tree of key bounds, so a partition costs O((moved items + 1) log n) and the
// whole sort O(n log^2 n) in the worst case instead of O(n^2).
RowOrder QuicksortOrder(RowOrder keys);

}  // namespace morvalen
