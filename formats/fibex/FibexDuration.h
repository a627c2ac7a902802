#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvalen {

// The length of an xs:duration ("PT0.1S", "P0DT1M30S") in nanoseconds, white space around it
// allowed. None for a text that is no duration, a negative duration, one with years or months
// (they have no fixed length) and one too long to count. Digits of a second past the ninth
// decimal are dropped.
std::optional<int64_t> DurationNanoseconds(std::string_view text);

// A count of nanoseconds as milliseconds in decimal, without trailing zeros ("100", "12.5");
// empty for a negative count.
std::string MillisecondsText(int64_t nanoseconds);

}  // namespace morvalen
