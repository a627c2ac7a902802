#pragma once

#include <cstddef>

namespace morvalen::bench {

// Peak resident set size of this process so far, in bytes (0 where the platform does not tell).
std::size_t PeakResidentBytes();

}  // namespace morvalen::bench
