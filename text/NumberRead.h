#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvalen::text {

// Decimal integer read used for ids, indices, lengths and sort keys: white space
// (blank, \t, \n, \v, \f, \r) skipped from pos, one optional sign, digits accumulated
// modulo 2^32 without an overflow test, taken as signed 32 bits. No digits give 0.
// When end is given it receives the position just after the last digit read (pos when none).
int32_t ReadInteger(std::string_view text, std::size_t pos = 0, std::size_t* end = nullptr);

// Longest decimal floating-point prefix after white space ("1,0)" reads 1); 0 when none.
double ReadReal(std::string_view text, std::size_t pos = 0);

}  // namespace morvalen::text
