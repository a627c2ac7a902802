#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/dbc/DbcLineText.h"
#include "table/RowTable.h"

namespace morvalen::dbc {

// The rows that stored a slot's texts last, so that a text repeated from row to row (a signal's
// receivers, its range, its value descriptions) is stored once and shared. Texts that fit a cell
// (cell_ref::kInlineBytes) cost nothing and are never shared.
class RecentTexts {
  public:
    explicit RecentTexts(std::size_t slot);

    // A recent row that holds text in the slot, or kNoRow.
    std::size_t Holder(const RowTable& rows, std::string_view text) const;
    // Remembers that row holds text in the slot (the oldest row remembered is forgotten).
    void Remember(std::size_t row, std::string_view text);

  private:
    static constexpr std::size_t kRows = 8;
    // A remembered row with its text's length and first bytes, compared before the row's cell is.
    struct Entry {
        std::size_t row = kNoRow;
        std::size_t size = 0;
        uint64_t start = 0;
    };

    std::size_t m_slot;
    std::array<Entry, kRows> m_entries{};
    std::size_t m_next = 0;
};

}  // namespace morvalen::dbc
