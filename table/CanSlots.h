#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a CAN signal row. A row read from a file holds the signal's own slots, 0 to 11 (to 12
// when it is multiplexed, to 13 when a value type line names it), and reads the message's slots,
// 14 to 22, from the group of its message (see RowTable).
inline constexpr std::size_t kCanSlotName = 0;
inline constexpr std::size_t kCanSlotComment = 1;
inline constexpr std::size_t kCanSlotUnit = 2;
inline constexpr std::size_t kCanSlotStartBit = 3;
inline constexpr std::size_t kCanSlotLength = 4;
inline constexpr std::size_t kCanSlotFormat = 5;
inline constexpr std::size_t kCanSlotFactor = 6;
inline constexpr std::size_t kCanSlotOffset = 7;
inline constexpr std::size_t kCanSlotReceivers = 8;  // the signal's receivers, joined by ", "
inline constexpr std::size_t kCanSlotMinimum = 9;    // as the file writes the number
inline constexpr std::size_t kCanSlotMaximum = 10;
// VALUE=TEXT pairs in the order of the file, joined by "; ".
inline constexpr std::size_t kCanSlotValueDescriptions = 11;
inline constexpr std::size_t kCanSlotMultiplexing = 12;  // "M", "m3" or "m3M"; empty when plain
inline constexpr std::size_t kCanSlotValueType = 13;     // no column
inline constexpr std::size_t kCanSignalSlots = 14;

// The message's slots.
inline constexpr std::size_t kCanSlotId = 14;
inline constexpr std::size_t kCanSlotIdWidth = 15;
inline constexpr std::size_t kCanSlotDataLength = 16;
inline constexpr std::size_t kCanSlotMessage = 17;         // the message's name
inline constexpr std::size_t kCanSlotIdHex = 18;           // "0x" and 3 hex digits, 8 for a 29-bit id
inline constexpr std::size_t kCanSlotTransmitter = 19;     // the message's senders, joined by ", "
inline constexpr std::size_t kCanSlotCycleTime = 20;       // in ms, as the file writes it
inline constexpr std::size_t kCanSlotMessageComment = 21;  // no column: the detail pane shows it
inline constexpr std::size_t kCanSlotFile = 22;            // the name of the file read
inline constexpr std::size_t kCanMessageSlots = 9;

inline constexpr std::size_t kCanRowSlots = 23;
// Past every row's slots: the serial number column stays empty.
inline constexpr std::size_t kCanSlotSerialNumber = kCanRowSlots;

}  // namespace morvalen
