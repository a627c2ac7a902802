#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/RowTable.h"

namespace morvalen {

// The CAN rows of one fill looked up by (message id, bare signal name), so that comment and
// value-type lines reach every matching row, of this file and of files read before, without
// scanning the table. The rows are indexed by message: a look-up finds the message's rows (most
// often the message after the last one found, since files comment their signals in the order
// they define them) and compares the name hashes kept per row; a message with many rows gets a
// name table of its own, so that no look-up costs more than a few comparisons. Names are read
// from the rows, so rows may only be appended while the index is in use (sort or edit the table
// after the fill).
class CanRowIndex {
  public:
    // The signal name without its multiplexer indicator: the text before the first blank or tab.
    static std::string_view BareName(std::string_view signalName);

    // Indexes the rows appended to rows since the last call (message id = integer read of slot 4,
    // name = slot 0); starts afresh when rows holds fewer rows than the index covers.
    void CatchUp(const RowTable& rows);

    // Indexes the first row not covered yet, rows[CoveredRows()], under message id id; bareName:
    // that row's bare name where the caller has it at hand.
    void AddNext(const RowTable& rows, int32_t id);
    void AddNext(const RowTable& rows, int32_t id, std::string_view bareName);

    static constexpr uint32_t kNoRow = 0xFFFFFFFFu;

    // The covered rows with one id and bare name: the first of them, and whether there are more.
    struct Group {
        uint32_t first = kNoRow;
        bool several = false;

        bool found() const { return first != kNoRow; }
    };
    Group Find(const RowTable& rows, int32_t id, std::string_view name);

    // Calls visit(row position) for every covered row with the id and bare name of row first
    // (the first row of a group) below position end, in table order.
    template <class Visit>
    void ForEachRowBefore(const RowTable& rows, int32_t id, uint32_t first, std::size_t end, Visit&& visit) {
        const uint32_t message = MessageOf(id);
        if (message == kNoRow)
            return;
        const uint32_t hash = m_hashes[first];
        // A copy: visit may change the rows, and with them where their texts are stored.
        const std::string name(NameAt(rows, first));
        if (m_messages[message].names != kNoRow) {
            const NameTable& table = m_nameTables[m_messages[message].names];
            for (uint32_t row = first; row != kNoRow && row < end; row = table.NextOf(row))
                visit(static_cast<std::size_t>(row));
            return;
        }
        for (uint32_t s = m_messages[message].firstSpan; s != kNoRow; s = m_spans[s].next)
            for (uint32_t row = m_spans[s].first; row < m_spans[s].end && row < end; ++row)
                if (m_hashes[row] == hash && HasBareName(rows, row, name))
                    visit(static_cast<std::size_t>(row));
    }

    // The number of message id among the messages that have rows: 0, 1, ... in the order they got
    // their first; kNoRow for an id without rows.
    uint32_t MessageNumber(int32_t id) const { return MessageOf(id); }
    std::size_t MessageCount() const { return m_messages.size(); }

    // Whether a message's rows stand in several runs (its id given to rows again after others'),
    // in this file or across files.
    bool HasMessageInSeveralRuns() const { return m_spans.size() > m_messages.size(); }

    // Number of table rows covered (rows 0 to CoveredRows() - 1).
    std::size_t CoveredRows() const { return m_hashes.size(); }

    void Clear();

  private:
    // Rows first to end - 1 of one message; next: the message's next span, kNoRow for none.
    struct Span {
        uint32_t first;
        uint32_t end;
        uint32_t next;
    };
    struct Message {
        int32_t id;
        uint32_t firstSpan;
        uint32_t lastSpan;
        uint32_t rows;
        uint32_t names;       // its NameTable once it has many rows, else kNoRow
        uint32_t uniqueRows;  // rows whose names were found all different (0: not known)
    };
    // The groups of one message by name hash: open addressing, at most half full.
    struct NameTable {
        struct Slot {
            uint32_t hash;
            uint32_t first;  // kNoRow for an empty slot
            uint32_t last;
        };
        std::vector<Slot> slots;
        std::unordered_map<uint32_t, uint32_t> next;  // row -> next row of its group
        std::size_t groups = 0;

        uint32_t NextOf(uint32_t row) const {
            const auto found = next.find(row);
            return found == next.end() ? kNoRow : found->second;
        }
    };

    static uint32_t Hash(std::string_view name);
    static std::string_view NameAt(const RowTable& rows, uint32_t row);
    static bool HasBareName(const RowTable& rows, uint32_t row, std::string_view name);
    uint32_t MessageOf(int32_t id) const;
    uint32_t AddMessage(int32_t id);
    void PlaceMessage(uint32_t message);
    void AddToNames(const RowTable& rows, NameTable& table, uint32_t row);
    void BuildNames(const RowTable& rows, Message& message);
    bool NamesUnique(Message& message) const;
    Group FindInMessage(const RowTable& rows, Message& message, uint32_t hash, std::string_view name);

    text::LargeVector<uint32_t> m_hashes;  // per covered row: hash of its bare name
    std::vector<Span> m_spans;
    std::vector<Message> m_messages;
    std::vector<uint32_t> m_messageSlots;  // message + 1 by id hash, 0 for none; at most half full
    std::vector<NameTable> m_nameTables;
    uint32_t m_current = kNoRow;    // message of the last row added
    uint32_t m_lastFound = kNoRow;  // message of the last look-up that found one
};

}  // namespace morvalen
