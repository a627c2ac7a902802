#include "formats/dbc/SignalMarks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvalen::dbc {
namespace {

constexpr std::size_t kKeyword = 3;

bool Complete(const SignalMarks& marks) {
    return marks.colon != kNone && marks.bar != kNone && marks.at != kNone && marks.paren != kNone &&
           marks.comma != kNone && marks.bracket != kNone && marks.quoteAfterComma != kNone;
}

// The characters marked where they first stand; the unit's quote also depends on the comma.
struct MarkOf {
    char c;
    LinePos SignalMarks::*place;
};
constexpr MarkOf kFieldMarks[] = {{':', &SignalMarks::colon}, {'|', &SignalMarks::bar},
                                  {'@', &SignalMarks::at},    {'(', &SignalMarks::paren},
                                  {',', &SignalMarks::comma}, {'[', &SignalMarks::bracket}};

void Mark(LinePos& place, std::size_t k) {
    if (place == kNone)
        place = static_cast<LinePos>(k);
}

void MarkByte(SignalMarks& marks, char c, std::size_t k) {
    for (const MarkOf& mark : kFieldMarks)
        if (c == mark.c)
            Mark(marks.*mark.place, k);
    if (c == '"') {
        Mark(marks.firstQuote, k);
        if (marks.comma != kNone)
            Mark(marks.quoteAfterComma, k);
    }
}

#if defined(__SSE2__)
// The first of the bytes set in mask, a chunk of sixteen from k on.
void MarkFirst(LinePos& place, unsigned mask, std::size_t k) {
    if (place == kNone && mask != 0)
        place = static_cast<LinePos>(k + static_cast<std::size_t>(__builtin_ctz(mask)));
}

unsigned Hits(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// Marks the sixteen bytes from k on at once: a mask per character, its first bit the mark.
void MarkChunk(SignalMarks& marks, std::string_view line, std::size_t k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + k));
    for (const MarkOf& mark : kFieldMarks)
        MarkFirst(marks.*mark.place, Hits(bytes, mark.c), k);
    const unsigned quotes = Hits(bytes, '"');
    if (quotes == 0)
        return;
    MarkFirst(marks.firstQuote, quotes, k);
    if (marks.comma == kNone)
        return;
    // Only the quotes after the comma, which may stand in this chunk.
    const auto comma = static_cast<std::size_t>(marks.comma);
    MarkFirst(marks.quoteAfterComma, comma < k ? quotes : quotes & ~((2u << (comma - k)) - 1), k);
}

constexpr std::size_t kWindow = 64;

// Where each character stands in the window of the line's first 64 bytes, a bit per byte.
uint64_t WindowHits(const char (&window)[kWindow], char c) {
    uint64_t hits = 0;
    for (std::size_t chunk = 0; chunk < kWindow; chunk += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + chunk));
        hits |= uint64_t{Hits(bytes, c)} << chunk;
    }
    return hits;
}

void MarkFirstInWindow(LinePos& place, uint64_t hits) {
    if (hits != 0)
        place = static_cast<LinePos>(__builtin_ctzll(hits));
}

// Most signal lines have all their marks in their first 64 bytes: those bytes are looked at
// for every character at once, without a test per chunk. Returns where marking goes on.
std::size_t MarkWindow(SignalMarks& marks, std::string_view line) {
    char window[kWindow] = {};  // past the line: zeros, which mark nothing
    const std::size_t size = std::min(line.size(), kWindow);
    std::memcpy(window, line.data(), size);
    constexpr uint64_t kAfterKeyword = ~uint64_t{0} << kKeyword;
    for (const MarkOf& mark : kFieldMarks)
        MarkFirstInWindow(marks.*mark.place, WindowHits(window, mark.c) & kAfterKeyword);
    const uint64_t quotes = WindowHits(window, '"') & kAfterKeyword;
    MarkFirstInWindow(marks.firstQuote, quotes);
    if (marks.comma != kNone)
        MarkFirstInWindow(marks.quoteAfterComma, quotes & (~uint64_t{1} << marks.comma));
    if (marks.bracket != kNone) {
        LinePos bar = kNone;
        LinePos close = kNone;
        MarkFirstInWindow(bar, WindowHits(window, '|') & (~uint64_t{1} << marks.bracket));
        if (bar != kNone)
            MarkFirstInWindow(close, WindowHits(window, ']') & (~uint64_t{1} << bar));
        if (close != kNone) {
            marks.rangeBar = bar;
            marks.rangeClose = close;
        }
    }
    return size;
}
#endif

}  // namespace

SignalMarks MarkSignalLine(std::string_view line) {
    SignalMarks marks;
    std::size_t k = kKeyword;
#if defined(__SSE2__)
    k = MarkWindow(marks, line);
    if (Complete(marks))
        return marks;
    for (; k + 16 <= line.size(); k += 16) {
        MarkChunk(marks, line, k);
        if (Complete(marks))
            return marks;
    }
#endif
    for (; k < line.size() && !Complete(marks); ++k)
        MarkByte(marks, line[k], k);
    return marks;
}

}  // namespace morvalen::dbc
