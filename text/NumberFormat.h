#pragma once

#include <cstdint>
#include <string>

namespace morvalen::text {

// "%d".
std::string FormatInt(int64_t value);

// "%g" with six significant digits and a three-digit exponent ("1e-005", "1e+006"),
// independent of the C library and the locale.
std::string FormatG(double value);

}  // namespace morvalen::text
