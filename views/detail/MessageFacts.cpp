/*
 * Builds the labeled facts the detail view shows for the message of the current row of a shown
 * list. MessageFacts picks FibexFacts or CanFacts by category, and each collects cells of that row
 * through FactList, which drops empty values, so a fact appears only when it has text. CAN
 * receivers are merged across all the message's signal rows, and identifiers are shown as hex with
 * the decimal in parentheses.
 */
#include "views/detail/MessageFacts.h"

#include <algorithm>
#include <string_view>

#include "resources/StringIds.h"
#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"
#include "views/detail/SignalRow.h"
#include "views/list/CellText.h"

namespace morvalen {
namespace {

constexpr std::string_view kListSeparator = ", ";

class FactList {
  public:
    FactList(const ShownList& shown, std::size_t row) : m_shown(shown), m_row(row) {}

    // An empty value adds no fact, so callers can pass a cell as it is without checking it.
    void Add(int labelId, std::string value) {
        if (!value.empty())
            m_facts.push_back({labelId, std::move(value)});
    }
    void AddSlot(int labelId, std::size_t slot) {
        Add(labelId, CellUtf8(m_shown.rows[m_row], slot, m_shown.encoding));
    }
    // Moves the facts out, so it is the last call made on a FactList.
    std::vector<MessageFact> Take() { return std::move(m_facts); }

  private:
    const ShownList& m_shown;
    std::size_t m_row;
    std::vector<MessageFact> m_facts;
};

// The receivers of all the message's signals, each once, in the order first seen.
std::string ReceiversOfMessage(const ShownList& shown, std::span<const uint32_t> messageRows) {
    std::vector<std::string> receivers;
    for (const uint32_t row : messageRows) {
        const std::string ofSignal = CellUtf8(shown.rows[row], kCanSlotReceivers, shown.encoding);
        std::string_view rest = ofSignal;
        while (!rest.empty()) {
            // find gives npos for the last receiver, and min turns that into the size of rest, so
            // the last receiver runs to the end of the text.
            const std::size_t end = std::min(rest.find(kListSeparator), rest.size());
            const std::string_view receiver = rest.substr(0, end);
            if (!receiver.empty() &&
                std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
                receivers.emplace_back(receiver);
            // Drops the receiver and its separator; after the last receiver min empties rest and
            // ends the loop. "A, B, A" gives A and B.
            rest.remove_prefix(std::min(end + kListSeparator.size(), rest.size()));
        }
    }
    std::string joined;
    for (const std::string& receiver : receivers) {
        if (!joined.empty())
            joined += kListSeparator;
        joined += receiver;
    }
    return joined;
}

std::string IdentifierText(std::string hex, std::string_view decimal) {
    // Where one form is missing the other is shown alone, without parentheses: "0x123" and "" give
    // "0x123".
    if (hex.empty() || decimal.empty())
        return hex + std::string(decimal);
    return hex + " (" + std::string(decimal) + ")";
}

std::vector<MessageFact> CanFacts(const ShownList& shown, std::span<const uint32_t> messageRows,
                                  std::size_t row) {
    FactList facts(shown, row);
    const RowView view = shown.rows[row];
    facts.AddSlot(kIdsColMessage, kCanSlotMessage);
    facts.Add(kIdsDetailIdentifier, IdentifierText(std::string(view[kCanSlotIdHex]), view[kCanSlotId]));
    facts.AddSlot(kIdsCanColDataBytes, kCanSlotDataLength);
    facts.AddSlot(kIdsColTransmitter, kCanSlotTransmitter);
    facts.Add(kIdsColReceivers, ReceiversOfMessage(shown, messageRows));
    facts.AddSlot(kIdsColCycleTime, kCanSlotCycleTime);
    facts.AddSlot(kIdsColFile, kCanSlotFile);
    facts.AddSlot(kIdsDetailMessageComment, kCanSlotMessageComment);
    return facts.Take();
}

std::vector<MessageFact> FibexFacts(const ShownList& shown, std::size_t row) {
    FactList facts(shown, row);
    const RowView view = shown.rows[row];
    facts.AddSlot(kIdsColFrame, kFibexSlotFrame);
    facts.AddSlot(kIdsColPdu, kFibexSlotPdu);
    if (!view[kFibexSlotPdu].empty()) {
        const int64_t position = ReadFibexStartBit(view[kFibexSlotStartBit]).pduPosition;
        facts.Add(kIdsDetailPduPosition, text::FormatInt(position));
    }
    // A frame outside CAN has a negative CAN id; its slot id tells it instead.
    const int32_t canId = text::ReadInteger(view[kFibexSlotCanId]);
    // ReadInteger gives 0 for an empty cell, hence the empty test: without it a frame with no CAN
    // id would show as 0x000.
    if (canId >= 0 && !view[kFibexSlotCanId].empty())
        facts.Add(kIdsDetailIdentifier,
                  IdentifierText(HexIdentifier(static_cast<uint32_t>(canId)), view[kFibexSlotCanId]));
    else
        facts.AddSlot(kIdsFibexColSlotId, kFibexSlotSlotId);
    facts.AddSlot(kIdsFibexColFrameBytes, kFibexSlotFrameBytes);
    facts.AddSlot(kIdsColCycleTime, kFibexSlotCycleTime);
    return facts.Take();
}

}  // namespace

std::string HexIdentifier(uint32_t id) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Ids up to 0x7FF, the standard 11-bit range, take three digits and others eight: 0x123 gives
    // "0x123", 0x800 gives "0x00000800".
    const int digits = id > 0x7FF ? 8 : 3;
    std::string hex = "0x";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        hex += kDigits[(id >> shift) & 0xF];
    return hex;
}

std::vector<MessageFact> MessageFacts(const ShownList& shown, std::span<const uint32_t> messageRows,
                                      std::size_t currentRow) {
    // Only currentRow is checked here; every index in messageRows must already lie inside
    // shown.rows.
    if (!HasSignalDetails(shown.category) || currentRow >= shown.rows.size())
        return {};
    // Every other category with signal details is read with the CAN slots.
    if (shown.category == Category::Fibex)
        return FibexFacts(shown, currentRow);
    return CanFacts(shown, messageRows, currentRow);
}

}  // namespace morvalen
