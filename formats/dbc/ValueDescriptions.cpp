/*
 * Collects a file's value descriptions, whether inline pairs or named tables, and writes them into
 * the description slot of this file's signal rows. A line whose signal is found and whose pairs
 * are known is written at once. Any other line waits, in m_byGroup under the group's first row or,
 * for a signal not read yet, in m_notRead under id and name. Apply writes those and then the
 * attribute tables. Rows showing the same text share one stored cell through a holder row.
 */
#include "formats/dbc/ValueDescriptions.h"

#include <cstring>

#include "table/CanSlots.h"
#include "text/NumberRead.h"

namespace morvalen::dbc {
namespace {

constexpr std::size_t kSlot = kCanSlotValueDescriptions;

}  // namespace

ValueDescriptions::ValueDescriptions(CanRowIndex& index, std::size_t firstRowOfFile)
    : m_index(index), m_firstRow(firstRowOfFile), m_recent(kSlot) {}

// The id's bytes have a fixed width, so no id and name pair runs into another.
std::string ValueDescriptions::Key(int32_t id, std::string_view signal) {
    std::string key(sizeof id, '\0');
    std::memcpy(key.data(), &id, sizeof id);
    key += signal;
    return key;
}

uint32_t ValueDescriptions::KeepPairs(std::string_view pairs) {
    // Inline pairs become an unnamed, defined table, so a waiting line refers to them by number
    // like a named one.
    m_tables.push_back({std::string(pairs), true, kNoRow});
    return static_cast<uint32_t>(m_tables.size() - 1);
}

uint32_t ValueDescriptions::TableNumber(std::string_view name) {
    const auto [found, added] =
        m_tableNumbers.try_emplace(std::string(name), static_cast<uint32_t>(m_tables.size()));
    // A first mention adds an undefined, empty table, so a line may name a table before it is
    // defined.
    if (added)
        m_tables.emplace_back();
    return found->second;
}

bool ValueDescriptions::WriteAtOnce(RowTable& rows, const ValueLine& line, CanRowIndex::Group group,
                                    std::string_view pairs, std::size_t& holder) {
    // Write gives false when no row of this file took the text; the line then waits.
    if (!Write(rows, line.id, group, pairs, holder))
        return false;
    m_writtenAtOnce = true;
    // Lines before it on the signal wait no more: the last line decides.
    if (!m_byGroup.empty())
        m_byGroup.erase(group.first);
    if (!m_notRead.empty())
        m_notRead.erase(Key(line.id, line.signal));
    return true;
}

bool ValueDescriptions::Describe(RowTable& rows, const ValueLine& line) {
    if (!line.found)
        return false;
    const CanRowIndex::Group group = m_index.Find(rows, line.id, line.signal);
    Waiting waiting{line.id, {}, 0};
    if (!line.values.tableName.empty()) {
        waiting.table = TableNumber(line.values.tableName);
        Table& table = m_tables[waiting.table];
        // A table not yet defined waits for Apply, by which time its definition may have been
        // read.
        if (group.found() && table.defined && WriteAtOnce(rows, line, group, table.pairs, table.holder))
            return true;
    } else {
        std::size_t holder = m_recent.Holder(rows, line.values.pairs);
        if (group.found() && WriteAtOnce(rows, line, group, line.values.pairs, holder)) {
            m_recent.Remember(holder, line.values.pairs);
            return true;
        }
        waiting.table = KeepPairs(line.values.pairs);
    }
    if (group.found()) {
        m_byGroup[group.first] = waiting;
    } else {
        waiting.signal = line.signal;
        m_notRead[Key(line.id, line.signal)] = std::move(waiting);
    }
    // True when the signal was found, also where the line waits.
    return group.found();
}

void ValueDescriptions::DefineTable(const ValueTableLine& line) {
    if (line.name.empty())
        return;
    Table& table = m_tables[TableNumber(line.name)];
    // The first definition of a name stands; later ones are ignored.
    if (!table.defined)
        table = {std::string(line.pairs), true, kNoRow};
}

void ValueDescriptions::NameTable(int32_t id, std::string_view signal, std::string_view table) {
    m_attributeTables[Key(id, signal)] = Waiting{id, std::string(signal), TableNumber(table)};
}

bool ValueDescriptions::Write(RowTable& rows, int32_t id, CanRowIndex::Group group, std::string_view text,
                              std::size_t& holder) {
    bool written = false;
    const auto write = [&](std::size_t row) {
        // Rows of files read before are never written.
        if (row < m_firstRow)
            return;
        // The holder is checked again, since its cell may have changed after it was remembered;
        // after the first write every later row shares from it.
        const bool shared =
            written || (holder != kNoRow && holder < rows.size() && rows.Cell(holder, kSlot) == text);
        if (shared) {
            rows.ShareCell(row, kSlot, holder, kSlot);
        } else {
            rows.SetCell(row, kSlot, text);
            holder = row;
        }
        written = true;
    };
    // A single row of this file is written directly; otherwise all the group's rows are walked.
    if (!group.several && group.first >= m_firstRow)
        write(group.first);
    else
        m_index.ForEachRowBefore(rows, id, group.first, rows.size(), write);
    return written;
}

void ValueDescriptions::WriteTable(RowTable& rows, int32_t id, CanRowIndex::Group group, uint32_t table) {
    Write(rows, id, group, m_tables[table].pairs, m_tables[table].holder);
}

std::size_t ValueDescriptions::FirstRowOfFile(const RowTable& rows, int32_t id,
                                              CanRowIndex::Group group) const {
    // When the group starts in this file, its first row is the answer; otherwise it is the first
    // walked row from m_firstRow on.
    if (!group.found() || group.first >= m_firstRow)
        return group.found() ? group.first : kNoRow;
    std::size_t first = kNoRow;
    m_index.ForEachRowBefore(rows, id, group.first, rows.size(), [&](std::size_t row) {
        if (row >= m_firstRow && first == kNoRow)
            first = row;
    });
    return first;
}

void ValueDescriptions::ShareWithFirstDefinition(RowTable& rows, std::size_t row) {
    const int32_t id = text::ReadInteger(rows.Cell(row, kCanSlotId));
    const CanRowIndex::Group group =
        m_index.Find(rows, id, CanRowIndex::BareName(rows.Cell(row, kCanSlotName)));
    const std::size_t first = FirstRowOfFile(rows, id, group);
    // Only an earlier row is shared from, so a row never shares its own cell.
    if (first != kNoRow && first < row)
        rows.ShareCell(row, kSlot, first, kSlot);
}

void ValueDescriptions::Apply(RowTable& rows, const MessageContext& messages) {
    // Only rows of a message in several runs can have missed a line written at once.
    if (m_writtenAtOnce && m_index.HasMessageInSeveralRuns())
        for (const auto& [first, end] : messages.BlocksDefinedAgain(rows.size()))
            for (std::size_t row = first; row < end; ++row)
                ShareWithFirstDefinition(rows, row);
    // Lines on signals not read when they were read are older than any line on the same signal
    // read after it: they are written first, so that the later ones replace them.
    for (const auto& [key, waiting] : m_notRead) {
        // Looked up again: the signal may have been read after the line.
        const CanRowIndex::Group group = m_index.Find(rows, waiting.id, waiting.signal);
        if (group.found())
            WriteTable(rows, waiting.id, group, waiting.table);
    }
    for (const auto& [first, waiting] : m_byGroup)
        WriteTable(rows, waiting.id, CanRowIndex::Group{first, true}, waiting.table);
    // An attribute's table only where the VAL_ lines gave no pairs.
    for (const auto& [key, waiting] : m_attributeTables) {
        const CanRowIndex::Group group = m_index.Find(rows, waiting.id, waiting.signal);
        const std::size_t first = FirstRowOfFile(rows, waiting.id, group);
        // The table is written only where the signal's first row of this file still has no
        // description and the table has pairs.
        if (first != kNoRow && rows.Cell(first, kSlot).empty() && !m_tables[waiting.table].pairs.empty())
            WriteTable(rows, waiting.id, group, waiting.table);
    }
}

}  // namespace morvalen::dbc
