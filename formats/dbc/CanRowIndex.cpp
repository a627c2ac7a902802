/*
 * Indexes the rows of a CAN row table by message id and by bare signal name, the name cell up to
 * its first blank or tab. Find then returns a message's first row with that name and whether more
 * rows have it. AddNext indexes rows in table order, as CatchUp calls it: each row's name hash
 * goes into m_hashes at its row number, and each message chains its rows as spans of consecutive
 * rows. Messages are found through an open-addressing table of message number plus one. A message
 * of more than kScanRows rows also gets a NameTable of name groups; smaller ones are scanned by
 * hash.
 */
#include "formats/dbc/CanRowIndex.h"

#include <cstring>

#include "table/CanSlots.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

// A message with more rows than this gets a name table; below it, comparing the rows' name
// hashes one by one is cheaper than any table.
constexpr uint32_t kScanRows = 32;
// Must be a power of two: slot tables only double, and probing masks with size - 1.
constexpr std::size_t kFirstMessageSlots = 1024;

uint32_t IdHash(int32_t id) {
    // Multiplying and keeping the upper 32 bits spreads nearby ids over the masked slots.
    return static_cast<uint32_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >>
                                 32);
}

}  // namespace

std::string_view CanRowIndex::BareName(std::string_view signalName) {
    // Eight bytes at a time while none is a blank or a tab (a zero byte of word ^ blanks marks a
    // blank), then byte by byte.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    std::size_t end = 0;
    for (; end + 8 <= signalName.size(); end += 8) {
        uint64_t word = 0;
        std::memcpy(&word, signalName.data() + end, 8);
        const uint64_t blanks = word ^ (kOnes * ' ');
        const uint64_t tabs = word ^ (kOnes * '\t');
        // For x = word ^ blanks, (x - ones) & ~x has a high bit set exactly when some byte of x is
        // zero. The word is then rescanned byte by byte from its start. For "Speed kmh" the first
        // word holds a blank, so the byte loop stops at 5 and gives "Speed".
        if ((((blanks - kOnes) & ~blanks) | ((tabs - kOnes) & ~tabs)) & kHighs)
            break;
    }
    while (end < signalName.size() && signalName[end] != ' ' && signalName[end] != '\t')
        ++end;
    return signalName.substr(0, end);
}

uint32_t CanRowIndex::Hash(std::string_view name) {
    // Eight bytes at a time, each word multiplied in, folded to 32 bits.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = name.size() * kMultiplier;
    std::size_t k = 0;
    for (; k + 8 <= name.size(); k += 8) {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + k, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    uint64_t tail = 0;
    // The last 0 to 7 bytes are packed low byte first into one word, so every byte affects the
    // hash.
    for (std::size_t shift = 0; k < name.size(); ++k, shift += 8)
        tail |= static_cast<uint64_t>(static_cast<unsigned char>(name[k])) << shift;
    h = (h ^ tail) * kMultiplier;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

bool CanRowIndex::HasBareName(const RowTable& rows, uint32_t row, std::string_view name) {
    // name is bare already: the row's name starts with it and ends or goes on after a blank.
    const std::string_view full = rows.Cell(row, kCanSlotName);
    return full.starts_with(name) &&
           (full.size() == name.size() || full[name.size()] == ' ' || full[name.size()] == '\t');
}

std::string_view CanRowIndex::NameAt(const RowTable& rows, uint32_t row) {
    return BareName(rows.Cell(row, kCanSlotName));
}

uint32_t CanRowIndex::MessageOf(int32_t id) const {
    if (m_messageSlots.empty())
        return kNoRow;
    const std::size_t mask = m_messageSlots.size() - 1;
    // Probing ends at an empty slot, which exists while AddMessage keeps the table at most half
    // full. An empty slot table means no message yet.
    for (std::size_t s = IdHash(id) & mask; m_messageSlots[s] != 0; s = (s + 1) & mask)
        if (m_messages[m_messageSlots[s] - 1].id == id)
            return m_messageSlots[s] - 1;
    return kNoRow;
}

void CanRowIndex::PlaceMessage(uint32_t message) {
    const std::size_t mask = m_messageSlots.size() - 1;
    std::size_t s = IdHash(m_messages[message].id) & mask;
    while (m_messageSlots[s] != 0)
        s = (s + 1) & mask;
    // Stored plus one so that 0 marks an empty slot.
    m_messageSlots[s] = message + 1;
}

uint32_t CanRowIndex::AddMessage(int32_t id) {
    m_messages.push_back({id, kNoRow, kNoRow, 0, kNoRow, 0});
    const auto message = static_cast<uint32_t>(m_messages.size() - 1);
    if (m_messages.size() * 2 > m_messageSlots.size()) {
        // Positions depend on the mask, so growing places every message again; the first growth
        // gives 1024 slots.
        m_messageSlots.assign(std::max(kFirstMessageSlots, m_messageSlots.size() * 2), 0);
        for (uint32_t m = 0; m < m_messages.size(); ++m)
            PlaceMessage(m);
    } else {
        PlaceMessage(message);
    }
    return message;
}

void CanRowIndex::AddToNames(const RowTable& rows, NameTable& table, uint32_t row) {
    // Keeps the table at most half full: with 128 slots and 64 groups, (64+1)*2 = 130 > 128
    // doubles it to 256. Old groups are then placed again by their stored hashes.
    if ((table.groups + 1) * 2 > table.slots.size()) {
        std::vector<NameTable::Slot> old(table.slots.size() * 2, NameTable::Slot{0, kNoRow, kNoRow});
        old.swap(table.slots);
        const std::size_t mask = table.slots.size() - 1;
        for (const NameTable::Slot& slot : old) {
            if (slot.first == kNoRow)
                continue;
            std::size_t s = slot.hash & mask;
            while (table.slots[s].first != kNoRow)
                s = (s + 1) & mask;
            table.slots[s] = slot;
        }
    }
    const uint32_t hash = m_hashes[row];
    const std::string_view name = NameAt(rows, row);
    const std::size_t mask = table.slots.size() - 1;
    std::size_t s = hash & mask;
    for (; table.slots[s].first != kNoRow; s = (s + 1) & mask) {
        NameTable::Slot& slot = table.slots[s];
        // A row whose bare name matches a group is chained after the group's last row, so each
        // group keeps table order.
        if (slot.hash == hash && HasBareName(rows, slot.first, name)) {
            table.next[slot.last] = row;
            slot.last = row;
            return;
        }
    }
    table.slots[s] = {hash, row, row};
    ++table.groups;
}

void CanRowIndex::BuildNames(const RowTable& rows, Message& message) {
    message.names = static_cast<uint32_t>(m_nameTables.size());
    NameTable& table = m_nameTables.emplace_back();
    // 128 slots, a power of two, hold the 33 rows present when this runs without growing.
    table.slots.assign(4 * kScanRows, NameTable::Slot{0, kNoRow, kNoRow});
    // The row that passed kScanRows is already in the spans, so every row of the message is
    // entered.
    for (uint32_t s = message.firstSpan; s != kNoRow; s = m_spans[s].next)
        for (uint32_t row = m_spans[s].first; row < m_spans[s].end; ++row)
            AddToNames(rows, table, row);
}

void CanRowIndex::AddNext(const RowTable& rows, int32_t id) {
    AddNext(rows, id, NameAt(rows, static_cast<uint32_t>(m_hashes.size())));
}

void CanRowIndex::AddNext(const RowTable& rows, int32_t id, std::string_view bareName) {
    const auto row = static_cast<uint32_t>(m_hashes.size());
    m_hashes.push_back(Hash(bareName));
    // Consecutive rows of one message skip the id table.
    uint32_t m = m_current != kNoRow && m_messages[m_current].id == id ? m_current : MessageOf(id);
    if (m == kNoRow)
        m = AddMessage(id);
    m_current = m;
    Message& message = m_messages[m];
    // A row right after the last span extends it; otherwise a new span is chained. Rows 0 to 2 and
    // 4 of id A with row 3 of id B give A the spans [0,3) and [4,5).
    if (message.lastSpan != kNoRow && m_spans[message.lastSpan].end == row) {
        ++m_spans[message.lastSpan].end;
    } else {
        const auto span = static_cast<uint32_t>(m_spans.size());
        m_spans.push_back({row, row + 1, kNoRow});
        (message.lastSpan == kNoRow ? message.firstSpan : m_spans[message.lastSpan].next) = span;
        message.lastSpan = span;
    }
    ++message.rows;
    if (message.names != kNoRow)
        AddToNames(rows, m_nameTables[message.names], row);
    else if (message.rows > kScanRows)
        BuildNames(rows, message);
}

bool CanRowIndex::NamesUnique(Message& message) const {
    if (message.uniqueRows == message.rows)
        return true;
    // Different hashes are different names; an equal pair (a name twice, or two names with one
    // hash) leaves the question open, and every look-up then sees all rows.
    uint32_t hashes[kScanRows];
    uint32_t count = 0;
    for (uint32_t s = message.firstSpan; s != kNoRow; s = m_spans[s].next)
        for (uint32_t row = m_spans[s].first; row < m_spans[s].end; ++row)
            hashes[count++] = m_hashes[row];
    for (uint32_t a = 0; a < count; ++a)
        for (uint32_t b = a + 1; b < count; ++b)
            if (hashes[a] == hashes[b])
                return false;
    // Cached until rows changes, so a new row makes the next call check again. Only called without
    // a name table, so at most kScanRows hashes fill the array.
    message.uniqueRows = message.rows;
    return true;
}

CanRowIndex::Group CanRowIndex::FindInMessage(const RowTable& rows, Message& message, uint32_t hash,
                                              std::string_view name) {
    Group group;
    if (message.names != kNoRow) {
        const NameTable& table = m_nameTables[message.names];
        const std::size_t mask = table.slots.size() - 1;
        for (std::size_t s = hash & mask; table.slots[s].first != kNoRow; s = (s + 1) & mask) {
            const NameTable::Slot& slot = table.slots[s];
            if (slot.hash == hash && HasBareName(rows, slot.first, name))
                return {slot.first, slot.first != slot.last};
        }
        return group;
    }
    // With all names different, the first match is the only one.
    const bool unique = NamesUnique(message);
    for (uint32_t s = message.firstSpan; s != kNoRow; s = m_spans[s].next) {
        for (uint32_t row = m_spans[s].first; row < m_spans[s].end; ++row) {
            if (m_hashes[row] != hash || !HasBareName(rows, row, name))
                continue;
            if (unique)
                return {row, false};
            // Without proven unique names the scan goes on to a second match.
            if (group.found()) {
                group.several = true;
                return group;
            }
            group.first = row;
        }
    }
    return group;
}

CanRowIndex::Group CanRowIndex::Find(const RowTable& rows, int32_t id, std::string_view name) {
    // Files comment their signals in the order they define them: the message of the last
    // look-up, then the one defined after it, are tried before the id table.
    uint32_t m = kNoRow;
    if (m_lastFound != kNoRow && m_messages[m_lastFound].id == id)
        m = m_lastFound;
    else if (m_lastFound + 1 < m_messages.size() && m_messages[m_lastFound + 1].id == id)
        m = m_lastFound + 1;  // 0 after kNoRow
    else
        m = MessageOf(id);
    // No bare name holds a blank or a tab.
    if (m == kNoRow || name != BareName(name))
        return {};
    const Group group = FindInMessage(rows, m_messages[m], Hash(name), name);
    // Only a hit moves m_lastFound, so a miss keeps the guess for the next look-up.
    if (group.found())
        m_lastFound = m;
    return group;
}

void CanRowIndex::CatchUp(const RowTable& rows) {
    // An index covering more rows than the table has cannot be extended, so it starts again from
    // row 0.
    if (rows.size() < CoveredRows())
        Clear();
    while (CoveredRows() < rows.size())
        AddNext(rows, text::ReadInteger(rows.Cell(CoveredRows(), kCanSlotId)));
}

void CanRowIndex::Clear() {
    m_hashes.clear();
    m_spans.clear();
    m_messages.clear();
    m_messageSlots.clear();
    m_nameTables.clear();
    m_current = kNoRow;
    m_lastFound = kNoRow;
}

}  // namespace morvalen
