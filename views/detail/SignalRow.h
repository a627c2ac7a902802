#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/BitPlacement.h"
#include "table/Category.h"
#include "table/ColumnSet.h"
#include "table/RowTable.h"

namespace morvalen {

// What a signal row of a CAN or FIBEX list says about the signal's place in its message.

// True for the lists whose rows are signals of messages: CAN and FIBEX.
bool HasSignalDetails(Category category);

// A message longer than this (a FlexRay frame holds up to 254 bytes) is drawn this long; a damaged
// length never makes a picture of millions of rows.
inline constexpr int kMaxMessageBytes = 256;

// The start bit of a FIBEX row, "bit" or "bit+pduPosition": the bit inside the PDU and the PDU's
// position in the frame (0 when the text names none).
struct FibexStartBit {
    int64_t bit = 0;
    int64_t pduPosition = 0;
};
FibexStartBit ReadFibexStartBit(std::string_view text);

// Where a signal's bits lie: its least significant bit in the message (byte * 8 + bit), length
// and byte order.
struct SignalBits {
    int64_t lsbPosition = 0;
    int64_t length = 0;
    BitOrder order = BitOrder::Intel;
};
SignalBits ReadSignalBits(Category category, RowView row);

// The length of the row's message in bytes, 0 to kMaxMessageBytes.
int MessageBytes(Category category, RowView row);

// The signal's name as UTF-8, without the multiplexer indicator a CAN name keeps after a blank.
std::string SignalName(Category category, RowView row, CellEncoding encoding);

// The slots of the signal's multiplexing ("M", "m3", "m3M") and value descriptions.
std::size_t MultiplexingSlot(Category category);
std::size_t ValueDescriptionsSlot(Category category);

}  // namespace morvalen
