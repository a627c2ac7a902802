#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "table/RowTable.h"

namespace morvalen {

// The CAN rows of one fill looked up by (message id, bare signal name), so that comment and
// value-type lines reach every matching row, of this file and of files read before, without
// scanning the table. Keys are not copied: they are read from the rows, so rows may only be
// appended while the index is in use (sort or edit the table after the fill).
class CanRowIndex {
  public:
    // The signal name without its multiplexer indicator: the text before the first blank or tab.
    static std::string_view BareName(std::string_view signalName);

    // Indexes the rows appended to rows since the last call (message id = integer read of slot 4,
    // name = slot 0); starts afresh when rows holds fewer rows than the index covers.
    void CatchUp(const RowTable& rows);

    // Room for this many more rows, so that adding them does not grow the index in steps.
    void Reserve(std::size_t moreRows);

    // Indexes the first row not covered yet, rows[CoveredRows()], under message id id.
    void AddNext(const RowTable& rows, int32_t id);

    // A hint, changing no result: AddNext of this key follows soon, so its slot is fetched into
    // the cache meanwhile.
    void Prefetch(int32_t id, std::string_view name) const;

    static constexpr uint32_t kNoGroup = 0xFFFFFFFFu;

    // The group of covered rows with this id and bare name, kNoGroup when there is none.
    uint32_t GroupOf(const RowTable& rows, int32_t id, std::string_view name) {
        return Lookup(rows, id, name);
    }

    // Calls visit(row position) for every row of the group below position end, in table order.
    template <class Visit>
    void ForEachRowBefore(uint32_t group, std::size_t end, Visit&& visit) const {
        for (uint32_t e = m_groups[group].first; e != kNoEntry && m_entries[e].row < end;
             e = m_entries[e].next)
            visit(static_cast<std::size_t>(m_entries[e].row));
    }

    // Calls visit(row position) for every covered row with this id and bare name, in table order.
    template <class Visit>
    void ForEachMatch(const RowTable& rows, int32_t id, std::string_view name, Visit&& visit) {
        const uint32_t group = Lookup(rows, id, name);
        if (group != kNoGroup)
            ForEachRowBefore(group, CoveredRows(), visit);
    }

    // Number of groups; groups are numbered 0 to GroupCount() - 1.
    std::size_t GroupCount() const { return m_groups.size(); }

    // Number of table rows covered (rows 0 to CoveredRows() - 1).
    std::size_t CoveredRows() const { return m_entries.size(); }

    void Clear();

  private:
    static constexpr uint32_t kNoEntry = kNoGroup;

    struct Entry {
        uint32_t row;
        uint32_t next;  // next entry of the same key
    };
    struct Group {
        uint64_t hash;
        int32_t id;
        uint32_t first;
        uint32_t last;
    };
    // A slot holds a group and the high half of its key's hash, so that most probes that miss
    // are decided without touching the group or its rows.
    struct Slot {
        uint32_t tag;
        uint32_t group;  // group + 1, 0 for an empty slot
    };

    static uint64_t Hash(int32_t id, std::string_view name);
    bool GroupIs(const RowTable& rows, const Group& group, int32_t id, std::string_view name) const;
    uint32_t FindGroup(const RowTable& rows, uint64_t hash, int32_t id, std::string_view name) const;
    uint32_t Lookup(const RowTable& rows, int32_t id, std::string_view name);
    void Rehash(std::size_t capacity);
    void Place(uint64_t hash, uint32_t group);

    std::vector<Entry> m_entries;     // one per covered row, in table order
    std::vector<Group> m_groups;      // one per distinct key
    std::vector<Slot> m_slots;        // open addressing, linear probing, at most half full
    uint32_t m_lastFound = kNoEntry;  // group of the last look-up that found one
};

}  // namespace morvalen
