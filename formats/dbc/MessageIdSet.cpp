/*
 * Keeps ids in one open-addressing table: Insert grows it before adding so it stays at most half
 * full, and SlotOf probes linearly to the id's key or a free slot.
 */
#include "formats/dbc/MessageIdSet.h"

namespace morvalen::dbc {
namespace {

constexpr std::size_t kFirstSlots = 1024;

// Adding one keeps 0 for a free slot: id -1 becomes 0x100000000.
uint64_t KeyOf(int32_t id) {
    return uint64_t{static_cast<uint32_t>(id)} + 1;
}

}  // namespace

std::size_t MessageIdSet::SlotOf(uint32_t bits) const {
    // Ids are mostly dense or share high bits: a multiplicative hash spreads them over the table.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>((uint64_t{bits} * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    const uint64_t key = uint64_t{bits} + 1;
    while (m_slots[slot] != 0 && m_slots[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

bool MessageIdSet::Insert(int32_t id) {
    // The first table has 1024 slots; the 513th id, (512+1)*2 = 1026 > 1024, moves all keys to
    // 2048.
    if ((m_size + 1) * 2 > m_slots.size()) {
        std::vector<uint64_t> old(m_slots.empty() ? kFirstSlots : m_slots.size() * 2, 0);
        old.swap(m_slots);
        for (const uint64_t key : old)
            if (key != 0)
                m_slots[SlotOf(static_cast<uint32_t>(key - 1))] = key;
    }
    uint64_t& slot = m_slots[SlotOf(static_cast<uint32_t>(id))];
    if (slot != 0)
        return false;
    slot = KeyOf(id);
    ++m_size;
    return true;
}

bool MessageIdSet::Contains(int32_t id) const {
    return !m_slots.empty() && m_slots[SlotOf(static_cast<uint32_t>(id))] != 0;
}

}  // namespace morvalen::dbc
