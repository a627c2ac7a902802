/*
 * Finds the first occurrence of a needle. With SSE2, positions are screened sixteen at a time by
 * testing the needle's first and last bytes, and only then are the middle bytes compared. Needles
 * shorter than two bytes, needles longer than the text, and the tail the vector loop leaves go to
 * std::string_view::find.
 */
#include "views/list/SubstringFind.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvalen {

std::size_t FindSubstring(std::string_view text, std::string_view needle) {
    const std::size_t n = needle.size();
    // A needle of 0 or 1 byte has no separate first and last byte to screen with, and a needle
    // longer than the text cannot match.
    if (n < 2 || n > text.size())
        return text.find(needle);
    std::size_t k = 0;
#if defined(__SSE2__)
    // Sixteen places at once: those where the needle's first and last bytes both stand are
    // compared whole. Both loads stay inside text.
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    for (; k + n - 1 + 16 <= text.size(); k += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + k));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + k + n - 1));
        auto places = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
        while (places != 0) {
            // The lowest set bit is the earliest candidate, so the first match confirmed is the
            // first in the text; clearing that bit moves on to the next one.
            const std::size_t at = k + static_cast<std::size_t>(__builtin_ctz(places));
            if (text.substr(at + 1, n - 2) == needle.substr(1, n - 2))
                return at;
            places &= places - 1;
        }
    }
#endif
    // k is where the vector loop stopped (0 without SSE2), and no match starts before it.
    const std::size_t rest = text.substr(k).find(needle);
    return rest == std::string_view::npos ? rest : k + rest;
}

}  // namespace morvalen
