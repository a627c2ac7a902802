#include "views/list/RowSorter.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "text/NumberRead.h"

namespace morvalen {
namespace {

// A text key with its first eight bytes as a big-endian number: most comparisons end
// there, and where the numbers differ they order exactly as the bytes do (a shorter text
// pads with zero bytes and is then a prefix of the other).
struct TextKey {
    explicit TextKey(std::string_view text) : bytes(text) {
        for (std::size_t k = 0; k < 8; ++k) {
            head = (head << 8) | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
        }
    }

    friend bool operator<(const TextKey& a, const TextKey& b) {
        if (a.head != b.head)
            return a.head < b.head;
        return a.bytes < b.bytes;
    }

    uint64_t head = 0;
    std::string_view bytes;
};

template <typename Key>
struct KeyedRow {
    Key key;
    uint32_t row;
};

// The list's quicksort over precomputed keys. The exact steps decide where equal keys end,
// so the partition below is kept step for step; what is added only skips work whose
// outcome is already known.
template <typename Key>
class QuickSorter {
  public:
    explicit QuickSorter(std::vector<KeyedRow<Key>>& items) : m_items(items) {}

    void Sort(std::ptrdiff_t lo, std::ptrdiff_t hi, bool nonDecreasing) {
        // The shorter part recurses, the longer one loops: the depth stays logarithmic.
        while (hi > lo) {
            if (!nonDecreasing)
                nonDecreasing = IsNonDecreasing(lo, hi);
            if (nonDecreasing) {
                // A pivot greater than its neighbour is already the maximum of a
                // non-decreasing range: the partition would leave everything in place.
                while (hi > lo && Key_(hi - 1) < Key_(hi))
                    --hi;
                if (hi <= lo)
                    return;
            }
            const std::ptrdiff_t i = Partition(lo, hi, nonDecreasing);
            // Both parts of a non-decreasing range stay non-decreasing: the left one is
            // the untouched smaller keys followed by keys equal to the pivot, the right
            // one holds only keys equal to the pivot.
            if (i - lo < hi - i) {
                Sort(lo, i - 1, nonDecreasing);
                lo = i + 1;
            } else {
                Sort(i + 1, hi, nonDecreasing);
                hi = i - 1;
            }
        }
    }

  private:
    const Key& Key_(std::ptrdiff_t index) const { return m_items[static_cast<std::size_t>(index)].key; }

    void Exchange(std::ptrdiff_t a, std::ptrdiff_t b) {
        std::swap(m_items[static_cast<std::size_t>(a)], m_items[static_cast<std::size_t>(b)]);
    }

    bool IsNonDecreasing(std::ptrdiff_t lo, std::ptrdiff_t hi) const {
        for (std::ptrdiff_t k = lo; k < hi; ++k) {
            if (Key_(k + 1) < Key_(k))
                return false;
        }
        return true;
    }

    std::ptrdiff_t Partition(std::ptrdiff_t lo, std::ptrdiff_t hi, bool nonDecreasing) {
        const Key pivot = Key_(hi);
        std::ptrdiff_t i = lo - 1;
        if (nonDecreasing) {
            // The first scan would walk over every smaller key; in a non-decreasing range
            // these are exactly the keys before the run of pivot-equal keys at the end.
            std::ptrdiff_t runStart = hi;
            while (runStart > lo && !(Key_(runStart - 1) < pivot))
                --runStart;
            i = runStart - 1;
        }
        std::ptrdiff_t j = hi;
        for (;;) {
            ++i;
            while (Key_(i) < pivot)
                ++i;
            --j;
            while (j > lo && pivot < Key_(j))
                --j;
            if (i >= j)
                break;
            Exchange(i, j);
        }
        Exchange(i, hi);
        return i;
    }

    std::vector<KeyedRow<Key>>& m_items;
};

template <typename Key, typename MakeKey>
void SortByKeys(RowTable& rows, MakeKey makeKey) {
    std::vector<KeyedRow<Key>> items;
    items.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        items.push_back({makeKey(rows[r]), static_cast<uint32_t>(r)});
    }
    QuickSorter<Key>(items).Sort(0, static_cast<std::ptrdiff_t>(items.size()) - 1, false);

    RowTable sorted;
    sorted.reserve(rows.size());
    for (const auto& item : items)
        sorted.push_back(std::move(rows[item.row]));
    rows = std::move(sorted);
}

}  // namespace

int64_t NumericSortKey(const ListRow& row, int column, SortKind kind) {
    const auto slot = static_cast<std::size_t>(column);
    const int64_t value = text::ReadInteger(SlotText(row, slot));
    if (kind != SortKind::IdAndStartBit)
        return value;
    return value * 1000 + text::ReadInteger(SlotText(row, slot + 3));
}

void SortRows(RowTable& rows, int column, SortKind kind) {
    if (column < 0 || rows.size() < 2)
        return;
    if (kind == SortKind::Text) {
        // Views into the rows stay valid: no row moves before the keys are sorted.
        const auto slot = static_cast<std::size_t>(column);
        SortByKeys<TextKey>(rows, [slot](const ListRow& row) { return TextKey(SlotText(row, slot)); });
    } else {
        SortByKeys<int64_t>(rows,
                            [column, kind](const ListRow& row) { return NumericSortKey(row, column, kind); });
    }
}

}  // namespace morvalen
