#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a FIBEX signal row, one per column of the FIBEX list.
inline constexpr std::size_t kFibexSlotName = 0;  // the signal's short name
inline constexpr std::size_t kFibexSlotLongName = 1;
inline constexpr std::size_t kFibexSlotComment = 2;  // the signal's description
inline constexpr std::size_t kFibexSlotUnit = 3;
inline constexpr std::size_t kFibexSlotLowerLimit = 4;  // physical range
inline constexpr std::size_t kFibexSlotUpperLimit = 5;
inline constexpr std::size_t kFibexSlotSlotId = 6;  // the frame triggering's slot id
inline constexpr std::size_t kFibexSlotBaseCycle = 7;
inline constexpr std::size_t kFibexSlotCycleRepetition = 8;
// The frame's CAN identifier; negative when the signal travels in no CAN frame.
inline constexpr std::size_t kFibexSlotCanId = 9;
inline constexpr std::size_t kFibexSlotFrameBytes = 10;
inline constexpr std::size_t kFibexSlotStartBit = 11;  // bit position, "+" PDU position past bit 0
inline constexpr std::size_t kFibexSlotLength = 12;    // in bits
inline constexpr std::size_t kFibexSlotDataType = 13;
inline constexpr std::size_t kFibexSlotByteOrder = 14;
inline constexpr std::size_t kFibexSlotFactor = 15;
inline constexpr std::size_t kFibexSlotOffset = 16;
// The signal's context, shown after the columns above.
inline constexpr std::size_t kFibexSlotFrame = 17;  // the frame's short name
inline constexpr std::size_t kFibexSlotPdu = 18;    // the PDU's short name; empty without PDUs
// The switch code that selects the signal's PDU in a multiplexed PDU, as "m3"; "M" for the
// switch itself; empty when plain.
inline constexpr std::size_t kFibexSlotMultiplexing = 19;
// VALUE=TEXT pairs of the signal's TEXTTABLE in the order of the file, joined by "; ".
inline constexpr std::size_t kFibexSlotValueDescriptions = 20;
inline constexpr std::size_t kFibexSlotCycleTime = 21;  // in ms, from the frame triggering's timing
// A FIBEX row has slots 0 to 21, all shown.
inline constexpr std::size_t kFibexRowSlots = 22;
// In the list of every FIBEX file's clusters, a row also names its cluster (as the tree does)
// and the name of its file.
inline constexpr std::size_t kFibexSlotCluster = 22;
inline constexpr std::size_t kFibexSlotFile = 23;
inline constexpr std::size_t kFibexAllFilesRowSlots = 24;

}  // namespace morvalen
