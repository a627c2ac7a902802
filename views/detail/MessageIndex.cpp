#include "views/detail/MessageIndex.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "text/Prefetch.h"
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

// The key cells of a row: its source and the texts of the key slots.
struct RowKey {
    uint32_t source = 0;
    std::array<std::string_view, 3> texts;
};

RowKey ReadKey(const RowTable& rows, std::size_t row, const KeySlots& key) {
    RowKey read;
    read.source = rows.RowSource(row);
    for (std::size_t i = 0; i < key.count; ++i) {
        read.texts[i] = rows.Cell(row, key.slots[i]);
        text::Prefetch(read.texts[i].data());
    }
    return read;
}

// A row's message key as bytes: the row source, then each key slot's length and text. The lengths
// keep "ab"+"c" apart from "a"+"bc".
void WriteKey(const RowKey& read, std::size_t count, std::string& out) {
    out.clear();
    const auto appendNumber = [&out](uint32_t number) {
        out.append(reinterpret_cast<const char*>(&number), sizeof number);
    };
    appendNumber(read.source);
    for (std::size_t i = 0; i < count; ++i) {
        appendNumber(static_cast<uint32_t>(read.texts[i].size()));
        out.append(read.texts[i]);
    }
}

// Numbers the distinct keys in the order first seen. Each key is kept once in one store beside its
// hash, so that a row is compared with its message's key, not with another row's cells: after a
// sort the rows of a message lie anywhere in memory, and reading a second row per row would double
// the cost of the pass.
class KeyNumbers {
  public:
    static uint64_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

    // Asks for the table's memory where a key of this hash is looked up first.
    void PrefetchSlot(uint64_t hash) const {
        if (!m_slots.empty())
            text::Prefetch(&m_slots[hash & (m_slots.size() - 1)]);
    }

    // The key's number; hash is Hash(key).
    uint32_t NumberOf(std::string_view key, uint64_t hash) {
        if ((std::size_t{m_count} + 1) * 2 > m_slots.size())
            Grow();
        std::size_t at = hash & (m_slots.size() - 1);
        for (; m_slots[at].number != kFree; at = (at + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[at];
            if (slot.hash == hash && m_keys.compare(slot.keyAt, key.size(), key) == 0)
                return slot.number;
        }
        m_slots[at] = {hash, m_keys.size(), m_count};
        m_keys.append(key);
        return m_count++;
    }
    uint32_t Count() const { return m_count; }

  private:
    static constexpr uint32_t kFree = UINT32_MAX;
    struct Slot {
        uint64_t hash = 0;
        std::size_t keyAt = 0;
        uint32_t number = kFree;
    };

    void Grow() {
        std::vector<Slot> slots(std::max<std::size_t>(1024, m_slots.size() * 2));
        for (const Slot& slot : m_slots) {
            if (slot.number == kFree)
                continue;
            std::size_t at = slot.hash & (slots.size() - 1);
            while (slots[at].number != kFree)
                at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        m_slots = std::move(slots);
    }

    std::vector<Slot> m_slots;
    std::string m_keys;
    uint32_t m_count = 0;
};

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
    KeyNumbers messages;
    m_messageOfRow.resize(rows.size());
    // In batches: a batch's key cells are all asked for, then the table places of their keys, before
    // the first is used, so that reads from all over memory (a sort puts the rows of a message
    // anywhere) overlap instead of waiting one after the other.
    constexpr std::size_t kBatch = 64;
    std::array<RowKey, kBatch> batch;
    std::array<std::string, kBatch> keys;
    std::array<uint64_t, kBatch> hashes;
    for (std::size_t first = 0; first < rows.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, rows.size() - first);
        for (std::size_t i = 0; i < count; ++i)
            batch[i] = ReadKey(rows, first + i, key);
        for (std::size_t i = 0; i < count; ++i) {
            WriteKey(batch[i], key.count, keys[i]);
            hashes[i] = KeyNumbers::Hash(keys[i]);
            messages.PrefetchSlot(hashes[i]);
        }
        for (std::size_t i = 0; i < count; ++i)
            m_messageOfRow[first + i] = messages.NumberOf(keys[i], hashes[i]);
    }
    // The rows of each message side by side, ascending: counted, summed, placed.
    m_firstOfMessage.assign(messages.Count() + 1, 0);
    for (const uint32_t message : m_messageOfRow)
        ++m_firstOfMessage[message + 1];
    for (std::size_t message = 0; message < messages.Count(); ++message)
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
