/*
 * Remembers the rows that last took long texts in one cell slot, in a ring overwritten in turn, so
 * Holder can name a row holding an equal text, read again to confirm.
 */
#include "formats/dbc/RecentTexts.h"

#include <algorithm>
#include <cstring>

namespace morvalen::dbc {
namespace {

uint64_t StartOf(std::string_view text) {
    uint64_t start = 0;
    // Up to eight leading bytes, zero-padded, filter candidates together with the size before a
    // full compare.
    std::memcpy(&start, text.data(), std::min<std::size_t>(text.size(), sizeof start));
    return start;
}

bool FitsCell(std::string_view text) {
    return text.size() <= cell_ref::kInlineBytes;
}

}  // namespace

RecentTexts::RecentTexts(std::size_t slot) : m_slot(slot) {}

std::size_t RecentTexts::Holder(const RowTable& rows, std::string_view text) const {
    // Texts that fit inline in a cell are neither remembered nor looked up.
    if (FitsCell(text))
        return kNoRow;
    const uint64_t start = StartOf(text);
    // The cell is read again: a row's text may have changed since it was remembered.
    for (const Entry& entry : m_entries)
        if (entry.row != kNoRow && entry.size == text.size() && entry.start == start &&
            entry.row < rows.size() && rows.Cell(entry.row, m_slot) == text)
            return entry.row;
    return kNoRow;
}

void RecentTexts::Remember(std::size_t row, std::string_view text) {
    if (FitsCell(text))
        return;
    m_entries[m_next] = {row, text.size(), StartOf(text)};
    m_next = (m_next + 1) % kRows;
}

}  // namespace morvalen::dbc
