#include "formats/dbc/CanRowIndex.h"

#include "text/NumberRead.h"

namespace morvalen {
namespace {

constexpr std::size_t kNameSlot = 0;
constexpr std::size_t kIdSlot = 4;

}  // namespace

std::string_view CanRowIndex::BareName(std::string_view signalName) {
    const std::size_t blank = signalName.find_first_of(" \t");
    return blank == std::string_view::npos ? signalName : signalName.substr(0, blank);
}

uint64_t CanRowIndex::Hash(int32_t id, std::string_view name) {
    // FNV-1a over the name, seeded with the id.
    uint64_t h =
        0xcbf29ce484222325ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull);
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h ^ (h >> 29);
}

uint32_t CanRowIndex::FindGroup(const RowTable& rows, uint64_t hash, int32_t id,
                                std::string_view name) const {
    if (m_slots.empty())
        return kNoEntry;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = static_cast<std::size_t>(hash) & mask;; s = (s + 1) & mask) {
        const uint32_t slot = m_slots[s];
        if (slot == 0)
            return kNoEntry;
        const Group& group = m_groups[slot - 1];
        if (group.hash == hash && group.id == id &&
            BareName(SlotText(rows[m_entries[group.first].row], kNameSlot)) == name)
            return slot - 1;
    }
}

void CanRowIndex::Grow() {
    const std::size_t capacity = m_slots.empty() ? 1024 : m_slots.size() * 2;
    m_slots.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        std::size_t s = static_cast<std::size_t>(m_groups[g].hash) & mask;
        while (m_slots[s] != 0)
            s = (s + 1) & mask;
        m_slots[s] = static_cast<uint32_t>(g + 1);
    }
}

void CanRowIndex::AddNext(const RowTable& rows, int32_t id) {
    const std::size_t row = m_entries.size();
    const std::string_view name = BareName(SlotText(rows[row], kNameSlot));
    const uint64_t hash = Hash(id, name);
    const uint32_t entry = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back({static_cast<uint32_t>(row), kNoEntry});

    const uint32_t found = FindGroup(rows, hash, id, name);
    if (found != kNoEntry) {
        Group& group = m_groups[found];
        m_entries[group.last].next = entry;
        group.last = entry;
        return;
    }
    // Keep the table at most half full so that probe runs stay short.
    if ((m_groups.size() + 1) * 2 > m_slots.size())
        Grow();
    m_groups.push_back({hash, id, entry, entry});
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    while (m_slots[s] != 0)
        s = (s + 1) & mask;
    m_slots[s] = static_cast<uint32_t>(m_groups.size());
}

void CanRowIndex::CatchUp(const RowTable& rows) {
    if (rows.size() < m_entries.size())
        Clear();
    while (m_entries.size() < rows.size())
        AddNext(rows, text::ReadInteger(SlotText(rows[m_entries.size()], kIdSlot)));
}

void CanRowIndex::Clear() {
    m_entries.clear();
    m_groups.clear();
    m_slots.clear();
}

}  // namespace morvalen
