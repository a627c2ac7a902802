#include "views/list/RowMatch.h"

#include <algorithm>
#include <set>

namespace morvalen {
namespace {

// Orders rows by their cells, slot after slot, so that a row of a table finds an equal copy.
struct CellsLess {
    using is_transparent = void;

    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t slot = 0; slot < common; ++slot) {
            const std::string_view x = a[slot];
            const std::string_view y = b[slot];
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

}  // namespace

std::vector<int> RowsEqualToAny(const RowTable& table, const std::vector<ListRow>& wanted) {
    std::vector<int> rows;
    if (wanted.empty())
        return rows;
    const std::set<ListRow, CellsLess> lookup(wanted.begin(), wanted.end());
    for (std::size_t row = 0; row < table.size(); ++row)
        if (lookup.find(table[row]) != lookup.end())
            rows.push_back(static_cast<int>(row));
    return rows;
}

}  // namespace morvalen
