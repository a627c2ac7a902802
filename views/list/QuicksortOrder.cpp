#include "views/list/QuicksortOrder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace morvalen {
namespace {

using Pos = std::ptrdiff_t;

// Ranges shorter than this are always partitioned by plain scans.
constexpr Pos kPlainOnly = 64;
// A partition whose smaller part holds less than 1/kLopsided of its range is lopsided.
constexpr Pos kLopsided = 32;

// The smallest and largest key of every aligned block of positions (a segment tree), so that
// a scan finds its next stop without looking at the keys it passes. Only the blocks inside a
// range built or kept up to date since are used.
class KeyBounds {
  public:
    explicit KeyBounds(std::size_t count) {
        while (m_leaves < count)
            m_leaves *= 2;
    }

    void Build(const RowOrder& keys, Pos lo, Pos hi) {
        if (m_min.empty()) {
            m_min.assign(2 * m_leaves, 0);
            m_max.assign(2 * m_leaves, 0);
        }
        for (Pos p = lo; p <= hi; ++p)
            SetLeaf(p, keys[static_cast<std::size_t>(p)]);
        for (std::size_t a = Leaf(lo) / 2, b = Leaf(hi) / 2; a >= 1; a /= 2, b /= 2) {
            for (std::size_t node = a; node <= b; ++node)
                Pull(node);
        }
    }

    void Set(Pos pos, uint32_t key) {
        SetLeaf(pos, key);
        for (std::size_t node = Leaf(pos) / 2; node >= 1; node /= 2)
            Pull(node);
    }

    // The first position in [from, to] whose key is at least key; to + 1 when there is none.
    Pos FirstAtLeast(Pos from, Pos to, uint32_t key) const {
        const Pos found = FirstAtLeast(1, 0, static_cast<Pos>(m_leaves) - 1, from, to, key);
        return found < 0 ? to + 1 : found;
    }

    // The last position in [from, to] whose key is at most key; from - 1 when there is none.
    Pos LastAtMost(Pos from, Pos to, uint32_t key) const {
        const Pos found = LastAtMost(1, 0, static_cast<Pos>(m_leaves) - 1, from, to, key);
        return found < 0 ? from - 1 : found;
    }

  private:
    std::size_t Leaf(Pos pos) const { return m_leaves + static_cast<std::size_t>(pos); }

    void SetLeaf(Pos pos, uint32_t key) {
        m_min[Leaf(pos)] = key;
        m_max[Leaf(pos)] = key;
    }

    void Pull(std::size_t node) {
        m_min[node] = std::min(m_min[2 * node], m_min[2 * node + 1]);
        m_max[node] = std::max(m_max[2 * node], m_max[2 * node + 1]);
    }

    // Searches the block node, which spans positions [first, last]; -1 when not found.
    Pos FirstAtLeast(std::size_t node, Pos first, Pos last, Pos from, Pos to, uint32_t key) const {
        if (last < from || first > to)
            return -1;
        if (from <= first && last <= to) {
            if (m_max[node] < key)
                return -1;
            while (node < m_leaves) {
                node *= 2;
                if (m_max[node] < key)
                    ++node;
            }
            return static_cast<Pos>(node - m_leaves);
        }
        const Pos middle = first + (last - first) / 2;
        const Pos found = FirstAtLeast(2 * node, first, middle, from, to, key);
        return found >= 0 ? found : FirstAtLeast(2 * node + 1, middle + 1, last, from, to, key);
    }

    Pos LastAtMost(std::size_t node, Pos first, Pos last, Pos from, Pos to, uint32_t key) const {
        if (last < from || first > to)
            return -1;
        if (from <= first && last <= to) {
            if (m_min[node] > key)
                return -1;
            while (node < m_leaves) {
                node = 2 * node + 1;
                if (m_min[node] > key)
                    --node;
            }
            return static_cast<Pos>(node - m_leaves);
        }
        const Pos middle = first + (last - first) / 2;
        const Pos found = LastAtMost(2 * node + 1, middle + 1, last, from, to, key);
        return found >= 0 ? found : LastAtMost(2 * node, first, middle, from, to, key);
    }

    std::size_t m_leaves = 1;
    RowOrder m_min;  // node 1 is the root, node k has children 2k and 2k + 1
    RowOrder m_max;
};

class Quicksort {
  public:
    Quicksort(RowOrder& keys, RowOrder& items) : m_keys(keys), m_items(items), m_bounds(keys.size()) {}

    // indexed: the key bounds are up to date over [lo, hi].
    void Sort(Pos lo, Pos hi, bool indexed) {
        // The shorter part recurses, the longer one loops: the depth stays logarithmic.
        while (hi > lo) {
            if (hi - lo < kPlainOnly)
                indexed = false;
            const Pos p = indexed ? PartitionIndexed(lo, hi) : PartitionPlain(lo, hi);
            const bool lopsided = std::min(p - lo, hi - p) < (hi - lo + 1) / kLopsided;
            const bool leftShorter = p - lo < hi - p;
            const Pos shortLo = leftShorter ? lo : p + 1;
            const Pos shortHi = leftShorter ? p - 1 : hi;
            const Pos longLo = leftShorter ? p + 1 : lo;
            const Pos longHi = leftShorter ? hi : p - 1;
            Sort(shortLo, shortHi, indexed && lopsided);
            // After a lopsided partition the next ones are likely lopsided too: index the longer part.
            if (lopsided && !indexed && longHi - longLo >= kPlainOnly)
                m_bounds.Build(m_keys, longLo, longHi);
            lo = longLo;
            hi = longHi;
            indexed = lopsided;
        }
    }

  private:
    uint32_t Key(Pos pos) const { return m_keys[static_cast<std::size_t>(pos)]; }

    void Exchange(Pos a, Pos b, bool indexed) {
        std::swap(m_keys[static_cast<std::size_t>(a)], m_keys[static_cast<std::size_t>(b)]);
        std::swap(m_items[static_cast<std::size_t>(a)], m_items[static_cast<std::size_t>(b)]);
        if (indexed) {
            m_bounds.Set(a, Key(a));
            m_bounds.Set(b, Key(b));
        }
    }

    // The partition as its steps read.
    Pos PartitionPlain(Pos lo, Pos hi) {
        const uint32_t pivot = Key(hi);
        Pos i = lo - 1;
        Pos j = hi;
        for (;;) {
            ++i;
            while (Key(i) < pivot)
                ++i;
            --j;
            while (j > lo && Key(j) > pivot)
                --j;
            if (i >= j)
                break;
            Exchange(i, j, false);
        }
        Exchange(i, hi, false);
        return i;
    }

    // The same steps, each scan jumping straight to where it stops.
    Pos PartitionIndexed(Pos lo, Pos hi) {
        const uint32_t pivot = Key(hi);
        Pos i = lo - 1;
        Pos j = hi;
        for (;;) {
            // The pivot itself stops the first scan at the latest.
            i = m_bounds.FirstAtLeast(i + 1, hi, pivot);
            // The second scan stops at a key not above the pivot, or at lo.
            j = j - 1 > lo ? m_bounds.LastAtMost(lo + 1, j - 1, pivot) : lo;
            if (i >= j)
                break;
            Exchange(i, j, true);
        }
        Exchange(i, hi, true);
        return i;
    }

    RowOrder& m_keys;
    RowOrder& m_items;
    KeyBounds m_bounds;
};

}  // namespace

RowOrder QuicksortOrder(RowOrder keys) {
    RowOrder items(keys.size());
    std::iota(items.begin(), items.end(), 0u);
    Quicksort(keys, items).Sort(0, static_cast<Pos>(keys.size()) - 1, false);
    return items;
}

}  // namespace morvalen
