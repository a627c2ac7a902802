#include "views/detail/MessageIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string_view>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "views/detail/SignalRow.h"

namespace morvalen {
namespace {

// The slots that, with the row source, tell a row's message.
struct KeySlots {
    std::array<std::size_t, 3> slots;
    std::size_t count;
};

KeySlots MessageKeySlots(Category category) {
    if (category == Category::Fibex)
        return {{kFibexSlotFrame, kFibexSlotCanId, kFibexSlotSlotId}, 3};
    return {{kCanSlotId, kCanSlotMessage, 0}, 2};
}

uint64_t KeyHash(const RowTable& rows, std::size_t row, const KeySlots& key) {
    uint64_t hash = rows.RowSource(row);
    for (std::size_t i = 0; i < key.count; ++i)
        hash = (hash ^ std::hash<std::string_view>()(rows.Cell(row, key.slots[i]))) * 0x9E3779B97F4A7C15u;
    return hash;
}

bool SameKey(const RowTable& rows, std::size_t a, std::size_t b, const KeySlots& key) {
    if (rows.RowSource(a) != rows.RowSource(b))
        return false;
    for (std::size_t i = 0; i < key.count; ++i) {
        if (rows.Cell(a, key.slots[i]) != rows.Cell(b, key.slots[i]))
            return false;
    }
    return true;
}

}  // namespace

void MessageIndex::Invalidate() {
    m_built = false;
}

std::span<const uint32_t> MessageIndex::MessageRows(const ShownList& shown, std::size_t row) {
    if (!HasSignalDetails(shown.category) || row >= shown.rows.size())
        return {};
    if (!m_built || m_builtFor != &shown || m_category != shown.category || m_rowCount != shown.rows.size())
        Build(shown);
    const uint32_t message = m_messageOfRow[row];
    return std::span<const uint32_t>(m_rowsByMessage)
        .subspan(m_firstOfMessage[message], m_firstOfMessage[message + 1] - m_firstOfMessage[message]);
}

void MessageIndex::Build(const ShownList& shown) {
    const RowTable& rows = shown.rows;
    const KeySlots key = MessageKeySlots(shown.category);
    // Open addressing over the messages found so far, each standing for its first row: no node
    // per message, so a list of a million one-signal messages builds as fast as any other.
    constexpr uint32_t kEmpty = UINT32_MAX;
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, rows.size() * 2));
    const std::size_t mask = capacity - 1;
    text::LargeVector<uint32_t> table(capacity, kEmpty);
    std::vector<uint32_t> firstRow;
    std::vector<uint64_t> hashOf;
    m_messageOfRow.assign(rows.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const uint64_t hash = KeyHash(rows, row, key);
        std::size_t at = hash & mask;
        while (table[at] != kEmpty &&
               (hashOf[table[at]] != hash || !SameKey(rows, firstRow[table[at]], row, key)))
            at = (at + 1) & mask;
        if (table[at] == kEmpty) {
            table[at] = static_cast<uint32_t>(firstRow.size());
            firstRow.push_back(static_cast<uint32_t>(row));
            hashOf.push_back(hash);
        }
        m_messageOfRow[row] = table[at];
    }
    // The rows of each message side by side, ascending: counted, summed, placed.
    m_firstOfMessage.assign(firstRow.size() + 1, 0);
    for (const uint32_t message : m_messageOfRow)
        ++m_firstOfMessage[message + 1];
    for (std::size_t message = 0; message < firstRow.size(); ++message)
        m_firstOfMessage[message + 1] += m_firstOfMessage[message];
    std::vector<uint32_t> next(m_firstOfMessage.begin(), m_firstOfMessage.end() - 1);
    m_rowsByMessage.resize(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        m_rowsByMessage[next[m_messageOfRow[row]]++] = static_cast<uint32_t>(row);

    m_built = true;
    m_builtFor = &shown;
    m_category = shown.category;
    m_rowCount = rows.size();
}

}  // namespace morvalen
