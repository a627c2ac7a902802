#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a CAN signal row; a row holds slots 0 to 23, slot 1 always empty. Columns 0 to 11
// show slots 0 to 11; slot 12 has no column.
inline constexpr std::size_t kCanSlotName = 0;
inline constexpr std::size_t kCanSlotComment = 2;
inline constexpr std::size_t kCanSlotUnit = 3;
inline constexpr std::size_t kCanSlotId = 4;
inline constexpr std::size_t kCanSlotIdWidth = 5;
inline constexpr std::size_t kCanSlotDataLength = 6;
inline constexpr std::size_t kCanSlotStartBit = 7;
inline constexpr std::size_t kCanSlotLength = 8;
inline constexpr std::size_t kCanSlotFormat = 9;
inline constexpr std::size_t kCanSlotFactor = 10;
inline constexpr std::size_t kCanSlotOffset = 11;
inline constexpr std::size_t kCanSlotValueType = 12;
// The signal's context, shown in the columns after slot 11's.
inline constexpr std::size_t kCanSlotMessage = 13;      // the message's name
inline constexpr std::size_t kCanSlotIdHex = 14;        // "0x" and 3 hex digits, 8 for a 29-bit id
inline constexpr std::size_t kCanSlotTransmitter = 15;  // the message's senders, joined by ", "
inline constexpr std::size_t kCanSlotReceivers = 16;    // the signal's receivers, joined by ", "
inline constexpr std::size_t kCanSlotMinimum = 17;      // as the file writes the number
inline constexpr std::size_t kCanSlotMaximum = 18;
inline constexpr std::size_t kCanSlotMultiplexing = 19;  // "M", "m3" or "m3M"; empty when plain
// VALUE=TEXT pairs in the order of the file, joined by "; ".
inline constexpr std::size_t kCanSlotValueDescriptions = 20;
inline constexpr std::size_t kCanSlotCycleTime = 21;       // in ms, as the file writes it
inline constexpr std::size_t kCanSlotFile = 22;            // the name of the file read
inline constexpr std::size_t kCanSlotMessageComment = 23;  // no column: the detail pane shows it
inline constexpr std::size_t kCanRowSlots = 24;

}  // namespace morvalen
