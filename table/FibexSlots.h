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
// A FIBEX row has slots 0 to 16, all shown.
inline constexpr std::size_t kFibexRowSlots = 17;

}  // namespace morvalen
