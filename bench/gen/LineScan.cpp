/*
 * Counts a byte by letting memchr jump from hit to hit instead of testing each byte. Lines are
 * then counted from the line feeds plus any unterminated last line, and that count is timed with
 * Measure.
 */
#include "bench/gen/LineScan.h"

#include <algorithm>
#include <cstring>

namespace morvalen::bench {
namespace {

// Written by every scan, so the compiler cannot drop a scan whose count nobody reads.
volatile std::size_t g_lineCount = 0;

}  // namespace

std::size_t CountByte(std::string_view bytes, char byte) {
    std::size_t count = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    // memchr returns null once no byte remains, which ends the loop; p resumes one past each hit,
    // so "a\nb\n" counts 2.
    while (const void* found = std::memchr(p, byte, static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char*>(found) + 1;
    }
    return count;
}

std::size_t CountLines(std::string_view bytes) {
    const std::size_t feeds = CountByte(bytes, '\n');
    // "ab\ncd" has one feed plus one for the unfinished last line, giving 2; empty text gives 0.
    return feeds + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

Times LineScanTimes(std::string_view bytes) {
    // Starts huge so the first run always replaces it; the wall and CPU minima may come from
    // different runs.
    Times best{1e30, 1e30};
    for (int run = 0; run < 5; ++run) {
        const Times times = Measure([&] { g_lineCount = CountLines(bytes); });
        best.wall = std::min(best.wall, times.wall);
        best.cpu = std::min(best.cpu, times.cpu);
    }
    return best;
}

}  // namespace morvalen::bench
