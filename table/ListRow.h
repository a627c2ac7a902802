#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// A list row on its own, as an editor changes it: text slots numbered from 0; list column n
// shows slot n. A row holds the slots it needs (list files may have more than the 20 that every
// category shows); a slot past the end reads as empty. A list's rows live in a RowTable.
using ListRow = std::vector<std::string>;

// Every category shows at most this many slots (0 to 19).
inline constexpr std::size_t kListRowSlots = 20;

inline std::string_view SlotText(const ListRow& row, std::size_t slot) {
    return slot < row.size() ? std::string_view(row[slot]) : std::string_view();
}

inline void SetSlot(ListRow& row, std::size_t slot, std::string value) {
    if (slot >= row.size())
        row.resize(slot + 1);
    row[slot] = std::move(value);
}

}  // namespace morvalen
