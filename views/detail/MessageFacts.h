#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table/ShownList.h"

namespace morvalen {

// One line of the message's facts: a string-table label and the value as UTF-8.
struct MessageFact {
    int labelId = 0;
    std::string value;

    friend bool operator==(const MessageFact&, const MessageFact&) = default;
};

// What is known of the message whose table rows are messageRows (see MessageIndex), currentRow
// among them, in the order shown; a fact the rows leave empty is left out. CAN: message name, id in
// hex and decimal, data bytes, transmitter, the receivers of all its signals (first seen first),
// cycle time, file, comment. FIBEX: frame, PDU and the PDU's position in the frame, CAN id or slot
// id, frame bytes, cycle time.
std::vector<MessageFact> MessageFacts(const ShownList& shown, std::span<const uint32_t> messageRows,
                                      std::size_t currentRow);

// The identifier as a CAN list writes it: "0x" and 3 hex digits, 8 past 11 bits.
std::string HexIdentifier(uint32_t id);

}  // namespace morvalen
