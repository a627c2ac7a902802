#include "views/list/RowSorter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "table/CanSlots.h"
#include "text/LargeMemory.h"
#include "text/NumberRead.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {
namespace {

// The eight bytes of text from first on as a big-endian number, zero bytes past its end.
uint64_t BigEndianWord(std::string_view text, std::size_t first) {
    uint64_t word = 0;
    for (std::size_t k = first; k < first + 8; ++k)
        word = (word << 8) | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return word;
}

// A text key with its first sixteen bytes after a prefix that all keys share as two big-endian
// numbers: most comparisons end there, and where the numbers differ they order exactly as the
// bytes do (a shorter text pads with zero bytes and is then a prefix of the other). Where the
// numbers are equal and cover both texts whole, the lengths decide without reading the bytes.
struct TextKey {
    TextKey(std::string_view text, std::size_t sharedPrefix)
        : head(BigEndianWord(text, sharedPrefix)),
          next(BigEndianWord(text, sharedPrefix + 8)),
          data(text.data()),
          size(static_cast<uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX))),
          whole(text.size() <= sharedPrefix + 16) {}

    friend bool operator<(const TextKey& a, const TextKey& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        if (a.whole && b.whole)
            return a.size < b.size;
        return std::string_view(a.data, a.size) < std::string_view(b.data, b.size);
    }

    uint64_t head;
    uint64_t next;
    const char* data;
    uint32_t size;
    bool whole;  // the numbers hold every byte after the shared prefix
};

template <typename Key>
struct KeyedRow {
    Key key;
    uint32_t row;
};

// The rows in the order the list's quicksort leaves them. Keys are replaced by their ranks
// first, found by any fast sort: where no two keys are equal there is only one sorted order
// and that sort has found it; otherwise the ranks go through the quicksort's own steps.
template <typename Key, typename MakeKey>
RowOrder SortedRowOrder(const RowTable& rows, MakeKey makeKey) {
    // Tens of megabytes for a big list: mapped with huge pages, it costs few page faults.
    text::LargeVector<KeyedRow<Key>> items;
    items.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        items.push_back({makeKey(rows[r]), static_cast<uint32_t>(r)});
    std::sort(items.begin(), items.end(),
              [](const KeyedRow<Key>& a, const KeyedRow<Key>& b) { return a.key < b.key; });

    RowOrder ranks(rows.size());
    uint32_t rank = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0 && items[k - 1].key < items[k].key)
            ++rank;
        ranks[items[k].row] = rank;
    }
    if (rank + 1 == items.size()) {
        RowOrder order(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            order[k] = items[k].row;
        return order;
    }
    items = {};
    return QuicksortOrder(std::move(ranks));
}

// The length of the prefix that the texts of the slot in all rows share.
std::size_t SharedPrefix(const RowTable& rows, std::size_t slot) {
    const std::string_view first = SlotText(rows.front(), slot);
    std::size_t shared = first.size();
    for (RowView row : rows) {
        const std::string_view text = SlotText(row, slot);
        std::size_t k = 0;
        while (k < shared && k < text.size() && text[k] == first[k])
            ++k;
        shared = k;
    }
    return shared;
}

}  // namespace

int64_t NumericSortKey(RowView row, int column, SortKind kind) {
    const auto slot = static_cast<std::size_t>(column);
    const int64_t value = text::ReadInteger(SlotText(row, slot));
    if (kind != SortKind::IdAndStartBit)
        return value;
    // The start bit of the CAN row whose id is in slot.
    return value * 1000 + text::ReadInteger(SlotText(row, slot + (kCanSlotStartBit - kCanSlotId)));
}

double RealSortKey(RowView row, int column) {
    const double value = text::ReadReal(SlotText(row, static_cast<std::size_t>(column)));
    return std::isnan(value) ? 0.0 : value;
}

void SortRows(RowTable& rows, int column, SortKind kind) {
    if (column < 0 || rows.size() < 2)
        return;
    RowOrder order;
    switch (kind) {
        case SortKind::Text: {
            // Views into the rows stay valid: no row moves before the order is known.
            const auto slot = static_cast<std::size_t>(column);
            const std::size_t shared = SharedPrefix(rows, slot);
            order = SortedRowOrder<TextKey>(
                rows, [slot, shared](RowView row) { return TextKey(SlotText(row, slot), shared); });
            break;
        }
        case SortKind::Real:
            order = SortedRowOrder<double>(rows, [column](RowView row) { return RealSortKey(row, column); });
            break;
        case SortKind::Integer:
        case SortKind::IdAndStartBit:
            order = SortedRowOrder<int64_t>(
                rows, [column, kind](RowView row) { return NumericSortKey(row, column, kind); });
            break;
    }
    rows.Reorder(order);
}

}  // namespace morvalen
