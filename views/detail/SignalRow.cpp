/*
 * Reads the cells of a CAN or FIBEX signal row that place the signal in its message, and picks the
 * slot constants per category. Apart from HasSignalDetails, every function treats any category
 * other than FIBEX as CAN.
 */
#include "views/detail/SignalRow.h"

#include <algorithm>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "text/NumberRead.h"
#include "views/list/CellText.h"

namespace morvalen {

bool HasSignalDetails(Category category) {
    return category == Category::Can || category == Category::Fibex;
}

// "12+64" gives bit 12 and pduPosition 64; "12" gives bit 12 and pduPosition 0. Only a '+' right
// where the first number's reading stopped introduces the position.
FibexStartBit ReadFibexStartBit(std::string_view text) {
    FibexStartBit start;
    std::size_t end = 0;
    start.bit = text::ReadInteger(text, 0, &end);
    if (end < text.size() && text[end] == '+')
        start.pduPosition = text::ReadInteger(text, end + 1);
    return start;
}

SignalBits ReadSignalBits(Category category, RowView row) {
    SignalBits bits;
    if (category == Category::Fibex) {
        const FibexStartBit start = ReadFibexStartBit(row[kFibexSlotStartBit]);
        // The FIBEX start bit counts within the PDU, so the PDU's position is added to give a
        // place in the frame: "12+64" becomes 76.
        bits.lsbPosition = start.pduPosition + start.bit;
        bits.length = text::ReadInteger(row[kFibexSlotLength]);
        // Only the exact text "Big Endian" is Motorola; any other text, empty included, is Intel.
        bits.order = row[kFibexSlotByteOrder] == "Big Endian" ? BitOrder::Motorola : BitOrder::Intel;
        return bits;
    }
    bits.lsbPosition = text::ReadInteger(row[kCanSlotStartBit]);
    bits.length = text::ReadInteger(row[kCanSlotLength]);
    // Any format text ending in "Motorola" counts as Motorola; everything else is Intel.
    bits.order = row[kCanSlotFormat].ends_with("Motorola") ? BitOrder::Motorola : BitOrder::Intel;
    return bits;
}

int MessageBytes(Category category, RowView row) {
    const std::size_t slot = category == Category::Fibex ? kFibexSlotFrameBytes : kCanSlotDataLength;
    // A length of 300 becomes 256, and a negative one becomes 0.
    return std::clamp(text::ReadInteger(row[slot]), 0, kMaxMessageBytes);
}

std::string SignalName(Category category, RowView row, CellEncoding encoding) {
    std::string name = CellUtf8(row, category == Category::Fibex ? kFibexSlotName : kCanSlotName, encoding);
    // "Speed m3" becomes "Speed". With no blank, find returns npos, min turns it into the size,
    // and nothing is erased.
    if (category == Category::Can)
        name.erase(std::min(name.find(' '), name.size()));
    return name;
}

std::size_t MultiplexingSlot(Category category) {
    return category == Category::Fibex ? kFibexSlotMultiplexing : kCanSlotMultiplexing;
}

std::size_t ValueDescriptionsSlot(Category category) {
    return category == Category::Fibex ? kFibexSlotValueDescriptions : kCanSlotValueDescriptions;
}

}  // namespace morvalen
