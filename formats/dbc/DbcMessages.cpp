/*
 * Parses message lines into the current Message and gathers each file's message-level facts
 * (further senders, cycle times, comments) so they can be written into the row table once the
 * whole file is read. MessageContext records each block as a message id and the row where its
 * signals start. It stores the facts for each id either in a vector, for messages the index
 * numbered during this file, or in a map keyed by id, for all others. Apply first moves map
 * entries whose message has gained rows since they were stored, then writes every block's group
 * cells. Texts live in one shared string, and sender lists live in m_senders.
 */
#include "formats/dbc/DbcMessages.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "formats/dbc/DbcLineText.h"
#include "table/CanSlots.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen::dbc {
namespace {

// Where the id starts in "BO_ <id>", just after the keyword and one blank; it is clamped to the
// line's length so short lines are still read.
constexpr std::size_t kIdAt = 4;

// "0x" and the id's upper-case hex digits, at least 3 for a standard id and 8 for an extended one.
std::string IdHex(int32_t id, bool extended) {
    char digits[8];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(id), 16);
    const std::size_t count = static_cast<std::size_t>(written.ptr - digits);
    std::string hex = "0x";
    // Pads to the minimum width. For example, standard id 26 gives digits "1a" (count 2), one '0'
    // is added, and the result is "0x01A".
    hex.append((extended ? 8 : 3) - std::min<std::size_t>(count, extended ? 8 : 3), '0');
    for (std::size_t k = 0; k < count; ++k)
        hex += digits[k] >= 'a' ? static_cast<char>(digits[k] - 'a' + 'A') : digits[k];
    return hex;
}

}  // namespace

bool ReadMessageLine(std::string_view line, Message& message) {
    const IdRead id = ReadIdAt(line, std::min(kIdAt, line.size()));
    message.id = id.id;
    message.idText = text::FormatInt(id.id);
    // Identifier widths in bits, as the cell text for standard and extended ids.
    message.idWidth = id.extended ? "29" : "11";
    message.idHex = IdHex(id.id, id.extended);
    const LinePos colon = Find(line, ':', 3);
    message.dataLengthText = text::FormatInt(ReadIntegerAt(line, colon + 1));
    // Fields from the previous message are reset before any early return, so a BO_TX_BU_ or
    // colon-less line leaves no stale name, transmitter or group.
    message.group = RowTable::kNoGroup;
    message.name.clear();
    message.transmitter.clear();
    if (line.starts_with("BO_TX_BU_"))
        return true;
    if (colon == kNone)
        return false;
    const LinePos idEnd = static_cast<LinePos>(id.end);
    message.name = TrimBlanks(Take(line, idEnd, colon - idEnd));
    std::size_t lengthEnd = 0;
    text::ReadInteger(line, static_cast<std::size_t>(colon) + 1, &lengthEnd);
    const std::size_t transmitter = SkipSpace(line, lengthEnd);
    message.transmitter = line.substr(transmitter, WordEnd(line, transmitter) - transmitter);
    // The name and transmitter are filled in even when the id was not found; only the result
    // reports it.
    return id.found;
}

void MessageContext::StartBlock(int32_t id, std::size_t firstRow) {
    m_blocks.push_back({id, static_cast<uint32_t>(firstRow)});
}

MessageContext::MessageContext(const CanRowIndex& index)
    : m_index(index), m_firstMessage(static_cast<uint32_t>(index.MessageCount())) {}

MessageContext::Lines& MessageContext::LinesOf(int32_t id) {
    const uint32_t number = m_index.MessageNumber(id);
    // Messages with no rows yet, or with rows only from earlier files, are kept by id until
    // TakeLinesOfMessagesReadSince moves them.
    if (number == CanRowIndex::kNoRow || number < m_firstMessage)
        return m_linesOfOthers[id];
    // Grows to reach the message's offset, so entries for messages that never had lines stay
    // default: no senders and empty texts.
    if (number - m_firstMessage >= m_linesOfMessage.size())
        m_linesOfMessage.resize(number - m_firstMessage + 1);
    return m_linesOfMessage[number - m_firstMessage];
}

const MessageContext::Lines* MessageContext::FoundLinesOf(int32_t id) const {
    const uint32_t number = m_index.MessageNumber(id);
    if (number != CanRowIndex::kNoRow && number >= m_firstMessage)
        return number - m_firstMessage < m_linesOfMessage.size() ? &m_linesOfMessage[number - m_firstMessage]
                                                                 : nullptr;
    const auto others = m_linesOfOthers.find(id);
    return others == m_linesOfOthers.end() ? nullptr : &others->second;
}

void MessageContext::TakeLinesOfMessagesReadSince() {
    // Lines read before their message had rows are older than those read after: the later ones
    // win, senders add up in the order of the file.
    for (auto it = m_linesOfOthers.begin(); it != m_linesOfOthers.end();) {
        const uint32_t number = m_index.MessageNumber(it->first);
        if (number == CanRowIndex::kNoRow || number < m_firstMessage) {
            ++it;
            continue;
        }
        // Copied, because the map entry is erased below. LinesOf cannot touch the map here, since
        // the number is at least m_firstMessage.
        const Lines earlier = it->second;
        Lines& later = LinesOf(it->first);
        if (later.cycleTime.size == 0)
            later.cycleTime = earlier.cycleTime;
        if (later.comment.size == 0)
            later.comment = earlier.comment;
        if (earlier.senders != kNoSenders) {
            std::vector<std::string> names = m_senders[earlier.senders];
            if (later.senders != kNoSenders)
                for (const std::string& name : m_senders[later.senders])
                    if (std::find(names.begin(), names.end(), name) == names.end())
                        names.push_back(name);
            // The merged list goes into the earlier entry's slot: its names come first and later
            // names are added in order. The later slot simply stays unused in m_senders.
            m_senders[earlier.senders] = std::move(names);
            later.senders = earlier.senders;
        }
        it = m_linesOfOthers.erase(it);
    }
}

MessageContext::Text MessageContext::Keep(std::string_view text) {
    // Beyond 4 GB of message texts, which no real file comes near, a text is kept empty.
    if (m_texts.size() + text.size() > UINT32_MAX)
        return {};
    // An empty text gets size 0, which ApplyToGroup reads as no value at all. An empty comment or
    // cycle time therefore writes nothing.
    const Text kept{static_cast<uint32_t>(m_texts.size()), static_cast<uint32_t>(text.size())};
    m_texts += text;
    return kept;
}

void MessageContext::AddSenders(int32_t id, std::string_view senders) {
    Lines& lines = LinesOf(id);
    // A sender list is only allocated for messages with a BO_TX_BU_ line. Repeated names, even
    // across several lines, are kept once.
    if (lines.senders == kNoSenders) {
        lines.senders = static_cast<uint32_t>(m_senders.size());
        m_senders.emplace_back();
    }
    std::vector<std::string>& names = m_senders[lines.senders];
    ForEachName(senders, [&](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.emplace_back(name);
    });
}

void MessageContext::SetCycleTime(int32_t id, std::string_view value) {
    LinesOf(id).cycleTime = Keep(value);
}

void MessageContext::SetDefaultCycleTime(std::string_view value) {
    m_defaultCycleTime = value;
}

void MessageContext::SetComment(int32_t id, std::string_view text) {
    LinesOf(id).comment = Keep(text);
}

void MessageContext::ApplyToGroup(RowTable& rows, uint32_t group, const Lines* lines) const {
    if (lines != nullptr && lines->senders != kNoSenders) {
        // The line's own transmitter first, then the further senders it does not name already.
        const std::string own(rows.GroupCell(group, kCanSlotTransmitter));
        // For example, own "A" with senders {"B", "A", "C"} gives "A, B, C". With no own
        // transmitter, no leading comma is written.
        std::string transmitter = own;
        for (const std::string& name : m_senders[lines->senders]) {
            if (name == own)
                continue;
            if (!transmitter.empty())
                transmitter += ", ";
            transmitter += name;
        }
        rows.SetGroupCell(group, kCanSlotTransmitter, transmitter);
    }
    // A message's own cycle time wins over the default. If both are empty, the cell is left as it
    // was.
    const std::string_view cycleTime =
        lines != nullptr && lines->cycleTime.size > 0 ? TextOf(lines->cycleTime) : m_defaultCycleTime;
    if (!cycleTime.empty())
        rows.SetGroupCell(group, kCanSlotCycleTime, cycleTime);
    if (lines != nullptr && lines->comment.size > 0)
        rows.SetGroupCell(group, kCanSlotMessageComment, TextOf(lines->comment));
}

void MessageContext::Apply(RowTable& rows, std::size_t endRow) {
    TakeLinesOfMessagesReadSince();
    // Without message lines or a default there is nothing to write, and the block loop is skipped.
    if (m_linesOfMessage.empty() && m_linesOfOthers.empty() && m_defaultCycleTime.empty())
        return;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        // The rows of a block, if it has any, are the rows of one group.
        const std::size_t first = m_blocks[b].first;
        // A block with no signal rows has no group to write into. Every block of an id gets the
        // same Lines, whatever its position in the file.
        if (first < BlockEnd(b, endRow))
            ApplyToGroup(rows, rows.RowGroup(first), FoundLinesOf(m_blocks[b].id));
    }
}

std::vector<std::pair<std::size_t, std::size_t>> MessageContext::BlocksDefinedAgain(
    std::size_t endRow) const {
    std::vector<std::pair<std::size_t, std::size_t>> again;
    // Most files define each message once: a sorted copy of the ids tells so quickly.
    std::vector<int32_t> ids(m_blocks.size());
    std::transform(m_blocks.begin(), m_blocks.end(), ids.begin(),
                   [](const Block& block) { return block.id; });
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) == ids.end())
        return again;
    std::unordered_set<int32_t> seen;
    // The first block of each id is not reported; each later one is, with its rows up to the next
    // block or endRow.
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        if (!seen.insert(m_blocks[b].id).second)
            again.emplace_back(m_blocks[b].first, BlockEnd(b, endRow));
    return again;
}

}  // namespace morvalen::dbc
