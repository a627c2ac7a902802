#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a CAN signal row; a row holds slots 0 to 12, slot 1 always empty.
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
inline constexpr std::size_t kCanRowSlots = 13;

}  // namespace morvalen
