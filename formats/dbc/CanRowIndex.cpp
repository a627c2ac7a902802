#include "formats/dbc/CanRowIndex.h"

#include <algorithm>

#include "table/CanSlots.h"
#include "text/NumberRead.h"

namespace morvalen {

std::string_view CanRowIndex::BareName(std::string_view signalName) {
    // A plain loop: find_first_of probes the whole set for every byte.
    std::size_t end = 0;
    while (end < signalName.size() && signalName[end] != ' ' && signalName[end] != '\t')
        ++end;
    return signalName.substr(0, end);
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
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    for (std::size_t s = static_cast<std::size_t>(hash) & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.group == 0)
            return kNoEntry;
        if (slot.tag != tag)
            continue;
        if (GroupIs(rows, m_groups[slot.group - 1], id, name))
            return slot.group - 1;
    }
}

bool CanRowIndex::GroupIs(const RowTable& rows, const Group& group, int32_t id, std::string_view name) const {
    return group.id == id && BareName(SlotText(rows[m_entries[group.first].row], kCanSlotName)) == name;
}

uint32_t CanRowIndex::Lookup(const RowTable& rows, int32_t id, std::string_view name) {
    // Files comment their signals in the order they define them, so the key after the last one
    // found is tried first: it lies next in memory, while a hash probe lands anywhere.
    const uint32_t next = m_lastFound + 1;  // 0 after kNoEntry
    if (next < m_groups.size() && GroupIs(rows, m_groups[next], id, name)) {
        m_lastFound = next;
        return next;
    }
    const uint32_t found = FindGroup(rows, Hash(id, name), id, name);
    if (found != kNoEntry)
        m_lastFound = found;
    return found;
}

void CanRowIndex::Place(uint64_t hash, uint32_t group) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    while (m_slots[s].group != 0)
        s = (s + 1) & mask;
    m_slots[s] = {static_cast<uint32_t>(hash >> 32), group + 1};
}

void CanRowIndex::Reserve(std::size_t moreRows) {
    m_entries.reserve(m_entries.size() + moreRows);
    m_groups.reserve(m_groups.size() + moreRows);
    std::size_t capacity = std::max<std::size_t>(m_slots.size(), 1024);
    while (capacity < (m_groups.size() + moreRows) * 2)
        capacity *= 2;
    if (capacity != m_slots.size())
        Rehash(capacity);
}

void CanRowIndex::Rehash(std::size_t capacity) {
    m_slots.assign(capacity, Slot{0, 0});
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        Place(m_groups[g].hash, static_cast<uint32_t>(g));
}

void CanRowIndex::Prefetch(int32_t id, std::string_view name) const {
#if defined(__GNUC__)
    if (!m_slots.empty())
        __builtin_prefetch(
            &m_slots[static_cast<std::size_t>(Hash(id, BareName(name))) & (m_slots.size() - 1)]);
#else
    (void)id;
    (void)name;
#endif
}

void CanRowIndex::AddNext(const RowTable& rows, int32_t id) {
    const std::size_t row = m_entries.size();
    const std::string_view name = BareName(SlotText(rows[row], kCanSlotName));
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
    if ((m_groups.size() + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? 1024 : m_slots.size() * 2);
    m_groups.push_back({hash, id, entry, entry});
    Place(hash, static_cast<uint32_t>(m_groups.size() - 1));
}

void CanRowIndex::CatchUp(const RowTable& rows) {
    if (rows.size() < m_entries.size())
        Clear();
    while (m_entries.size() < rows.size())
        AddNext(rows, text::ReadInteger(SlotText(rows[m_entries.size()], kCanSlotId)));
}

void CanRowIndex::Clear() {
    m_entries.clear();
    m_groups.clear();
    m_slots.clear();
    m_lastFound = kNoEntry;
}

}  // namespace morvalen
