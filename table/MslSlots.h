#pragma once

#include <cstddef>

namespace morvalen {

// Slots of a measurement point row as a new list file names them; a file's header may name
// other or more columns, and column n always shows slot n.
inline constexpr std::size_t kMslSlotNumber = 0;  // the measurement point number
inline constexpr std::size_t kMslSlotName = 1;
inline constexpr std::size_t kMslSlotUnit = 2;
inline constexpr std::size_t kMslSlotPolarity = 3;
inline constexpr std::size_t kMslSlotRangeFrom = 4;  // nominal range, lower end
inline constexpr std::size_t kMslSlotRangeTo = 5;    // nominal range, upper end
// The slots a new list file names: 0 to 5.
inline constexpr std::size_t kMslStandardSlots = 6;

}  // namespace morvalen
