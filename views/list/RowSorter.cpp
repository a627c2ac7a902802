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

// count bytes of text from first on as a big-endian number, zero bytes past its end.
uint64_t BigEndianBytes(std::string_view text, std::size_t first, std::size_t count) {
    uint64_t word = 0;
    for (std::size_t k = first; k < first + count; ++k)
        word = (word << 8) | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return word;
}

// A row's text key: its first sixteen bytes after a prefix that all keys share, as two
// big-endian numbers. Most comparisons end there, and where the numbers differ they order
// exactly as the bytes do (a shorter text pads with zero bytes and is then a prefix of the
// other). Where the numbers are equal and cover both texts whole, the lengths decide; otherwise
// the bytes, read where the text stands. 32 bytes: a million of them stay small.
struct TextItem {
    static constexpr std::size_t kBytes = 16;
    static constexpr uint32_t kWhole = 0x80000000u;

    TextItem(std::string_view text, std::size_t sharedPrefix, uint32_t r)
        : head(BigEndianBytes(text, sharedPrefix, 8)),
          next(BigEndianBytes(text, sharedPrefix + 8, 8)),
          data(text.data()),
          sizeAndWhole(static_cast<uint32_t>(std::min<std::size_t>(text.size(), kWhole - 1)) |
                       (text.size() <= sharedPrefix + kBytes ? kWhole : 0u)),
          row(r) {}

    std::string_view Text() const { return std::string_view(data, sizeAndWhole & ~kWhole); }

    friend bool operator<(const TextItem& a, const TextItem& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.next != b.next)
            return a.next < b.next;
        if ((a.sizeAndWhole & b.sizeAndWhole & kWhole) != 0)
            return a.sizeAndWhole < b.sizeAndWhole;
        return a.Text() < b.Text();
    }

    uint64_t head;
    uint64_t next;
    const char* data;
    uint32_t sizeAndWhole;  // the size, and in the top bit whether the numbers hold all of it
    uint32_t row;
};

// A row's number key.
template <typename Key>
struct KeyedRow {
    Key key;
    uint32_t row;

    friend bool operator<(const KeyedRow& a, const KeyedRow& b) { return a.key < b.key; }
};

// The rows in the order the list's quicksort leaves them. Keys are replaced by their ranks
// first, found by any fast sort: where no two keys are equal there is only one sorted order
// and that sort has found it; otherwise the ranks go through the quicksort's own steps.
template <typename Item, typename MakeItem>
RowOrder SortedRowOrder(const RowTable& rows, MakeItem makeItem) {
    // Tens of megabytes for a big list: mapped with huge pages, it costs few page faults.
    text::LargeVector<Item> items;
    items.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        items.push_back(makeItem(rows[r], static_cast<uint32_t>(r)));
    std::sort(items.begin(), items.end());

    bool distinct = true;
    for (std::size_t k = 1; k < items.size() && distinct; ++k)
        distinct = items[k - 1] < items[k];
    if (distinct) {
        RowOrder order(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            order[k] = items[k].row;
        return order;
    }
    RowOrder ranks(rows.size());
    uint32_t rank = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0 && items[k - 1] < items[k])
            ++rank;
        ranks[items[k].row] = rank;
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

namespace {

// The hexadecimal digits after "0x", up to the first other character; 0 without them.
int64_t ReadHex(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    uint64_t value = 0;
    for (std::size_t k = 0; k < text.size() && k < 15; ++k) {
        const char c = text[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            break;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return static_cast<int64_t>(value);
}

}  // namespace

int64_t NumericSortKey(RowView row, int column, SortKind kind) {
    const auto slot = static_cast<std::size_t>(column);
    if (kind == SortKind::Hex)
        return ReadHex(SlotText(row, slot));
    const int64_t value = text::ReadInteger(SlotText(row, slot));
    if (kind != SortKind::IdAndStartBit)
        return value;
    // The id of a CAN row, then its start bit.
    return value * 1000 + text::ReadInteger(SlotText(row, kCanSlotStartBit));
}

double RealSortKey(RowView row, int column) {
    const double value = text::ReadReal(SlotText(row, static_cast<std::size_t>(column)));
    return std::isnan(value) ? 0.0 : value;
}

std::vector<std::size_t> NewPositions(const RowOrder& order) {
    std::vector<std::size_t> positions(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        positions[order[k]] = k;
    return positions;
}

RowOrder SortRows(RowTable& rows, int column, SortKind kind, SortDirection direction) {
    if (column < 0 || rows.size() < 2)
        return {};
    RowOrder order;
    switch (kind) {
        case SortKind::Text: {
            // No row moves before the order is known: the keys point at the rows' texts.
            const auto slot = static_cast<std::size_t>(column);
            const std::size_t shared = SharedPrefix(rows, slot);
            order = SortedRowOrder<TextItem>(rows, [slot, shared](RowView row, uint32_t r) {
                return TextItem(SlotText(row, slot), shared, r);
            });
            break;
        }
        case SortKind::Real:
            order = SortedRowOrder<KeyedRow<double>>(rows, [column](RowView row, uint32_t r) {
                return KeyedRow<double>{RealSortKey(row, column), r};
            });
            break;
        case SortKind::Integer:
        case SortKind::IdAndStartBit:
        case SortKind::Hex:
            order = SortedRowOrder<KeyedRow<int64_t>>(rows, [column, kind](RowView row, uint32_t r) {
                return KeyedRow<int64_t>{NumericSortKey(row, column, kind), r};
            });
            break;
    }
    if (direction == SortDirection::Descending)
        std::reverse(order.begin(), order.end());
    rows.Reorder(order);
    return order;
}

RowOrder SortByColumn(RowTable& rows, const ColumnSet& columns, int column, SortDirection direction) {
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return {};
    const auto c = static_cast<std::size_t>(column);
    return SortRows(rows, static_cast<int>(SlotOfColumn(columns, c)), columns[c].sortKind, direction);
}

RowOrder ReverseRows(RowTable& rows) {
    if (rows.size() < 2)
        return {};
    RowOrder order(rows.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<uint32_t>(order.size() - 1 - k);
    rows.Reorder(order);
    return order;
}

}  // namespace morvalen
