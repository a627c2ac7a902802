#pragma once

#include <cstddef>
#include <string_view>

namespace morvalen {

// The first position of needle in text, npos when it is not there; 0 for an empty needle. The
// same as text.find(needle), sixteen places at a time where SSE2 is there: a short text (a row
// of the filter's folded copy) is searched without a library call per candidate byte.
std::size_t FindSubstring(std::string_view text, std::string_view needle);

}  // namespace morvalen
