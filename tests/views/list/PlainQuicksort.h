#pragma once

#include <utility>
#include <vector>

namespace morvalen::test {

// The list's quicksort exactly as its steps read, keys read at every comparison: the oracle for
// the fast sorter. Sorts keys ascending and moves ids along with them.
template <typename Keys, typename Ids>
void PlainQuicksort(Keys& keys, Ids& ids) {
    using Key = typename Keys::value_type;
    std::vector<std::pair<int, int>> ranges = {{0, static_cast<int>(keys.size()) - 1}};
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (hi <= lo)
            continue;
        const Key pivot = keys[hi];
        int i = lo - 1;
        int j = hi;
        for (;;) {
            ++i;
            while (keys[i] < pivot)
                ++i;
            --j;
            while (j > lo && keys[j] > pivot)
                --j;
            if (i >= j)
                break;
            std::swap(keys[i], keys[j]);
            std::swap(ids[i], ids[j]);
        }
        std::swap(keys[i], keys[hi]);
        std::swap(ids[i], ids[hi]);
        ranges.push_back({lo, i - 1});
        ranges.push_back({i + 1, hi});
    }
}

}  // namespace morvalen::test
