#pragma once

#include <cstdint>
#include <string>

namespace morvalen::text {

// "%d".
std::string FormatInt(int64_t value);

// "%g" with six significant digits and a three-digit exponent ("1e-005", "1e+006"),
// independent of the C library and the locale.
std::string FormatG(double value);

// As FormatG, but with every significant digit the shortest text that reads back as the same
// double needs: "0.00274658203125", "0.3333333333333333", "1.234567e+006", "1e-005".
std::string FormatShortestG(double value);

}  // namespace morvalen::text
