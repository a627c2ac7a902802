/*
 * Collects dump text in a buffer of kPiece bytes and hands it to the write callback when the next
 * append would not fit and on Flush. Room is the single place that flushes and grows the buffer. A
 * field larger than a piece enlarges the buffer for itself, and Flush shrinks it back afterwards.
 * AppendAsciiEscaped copies a field while classifying its bytes: it keeps the copy when nothing is
 * needed, escapes it when only escapes are needed, and appends nothing when a byte is beyond
 * ASCII, so the caller can decode that cell first.
 */
#include "views/list/DumpOutput.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvalen {
namespace {

// 64 KiB per piece handed to write.
constexpr std::size_t kPiece = std::size_t{1} << 16;

// What a byte needs in the dump: nothing, an escape, or its cell decoded first.
constexpr uint8_t kPlain = 0;
constexpr uint8_t kEscaped = 1;
constexpr uint8_t kBeyondAscii = 2;
// Bytes from 0x80 upward are marked beyond ASCII, and tab, LF, CR and backslash are marked
// escaped. The values are bit flags, so a field's needs combine with OR.
constexpr std::array<uint8_t, 256> kByteNeeds = [] {
    std::array<uint8_t, 256> needs{};
    for (std::size_t b = 0x80; b < needs.size(); ++b)
        needs[b] = kBeyondAscii;
    for (const char c : std::string_view("\t\n\r\\"))
        needs[static_cast<unsigned char>(c)] = kEscaped;
    return needs;
}();

std::string_view EscapeOf(char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\\':
            return "\\\\";
        default:
            return {};
    }
}

// Copies field to place and tells what its bytes need; sixteen bytes at a time where the
// processor can.
uint8_t CopyAndClassify(std::string_view field, char* place) {
    uint8_t needs = kPlain;
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; k + 16 <= field.size(); k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(place + k), bytes);
        const __m128i escaped = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, backslash)));
        // movemask of the raw bytes collects their high bits, so any nonzero result means a byte
        // of 0x80 or above.
        if (_mm_movemask_epi8(bytes) != 0)
            needs |= kBeyondAscii;
        if (_mm_movemask_epi8(escaped) != 0)
            needs |= kEscaped;
    }
#endif
    // Handles the tail of fewer than 16 bytes, or the whole field where SSE2 is not available.
    for (; k < field.size(); ++k) {
        place[k] = field[k];
        needs |= kByteNeeds[static_cast<unsigned char>(field[k])];
    }
    return needs;
}

}  // namespace

DumpOutput::DumpOutput(const DumpWrite& write) : m_write(write), m_buffer(kPiece) {}

char* DumpOutput::Room(std::size_t bytes) {
    // For example, with 65530 bytes used and 10 requested, the buffer is flushed and the bytes go
    // at offset 0. The buffer grows only when the request alone exceeds its size.
    if (m_used + bytes > m_buffer.size()) {
        Flush();
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

void DumpOutput::Append(std::string_view bytes) {
    if (bytes.empty())
        return;
    // m_used is read only after Room, so it reflects any flush Room made.
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

void DumpOutput::AppendEscaped(std::string_view field) {
    std::size_t plain = 0;
    for (std::size_t k = 0; k < field.size(); ++k) {
        const std::string_view escape = EscapeOf(field[k]);
        if (escape.empty())
            continue;
        // Plain runs are copied in one Append each. For example, "a\tb" writes "a", then "\\t",
        // then "b".
        Append(field.substr(plain, k - plain));
        Append(escape);
        plain = k + 1;
    }
    Append(field.substr(plain));
}

bool DumpOutput::AppendAsciiEscaped(std::string_view field) {
    // Copied while it is classified: most cells need nothing more.
    const uint8_t needs = CopyAndClassify(field, Room(field.size()));
    if (needs == kPlain) {
        m_used += field.size();
        return true;
    }
    if (needs & kBeyondAscii)
        return false;
    AppendEscaped(field);
    return true;
}

void DumpOutput::Flush() {
    if (m_used > 0)
        m_write(std::string_view(m_buffer.data(), m_used));
    m_used = 0;
    // A field larger than a piece grew the buffer for itself alone.
    if (m_buffer.size() > kPiece) {
        // shrink_to_fit asks the vector to release the capacity the large field needed.
        m_buffer.resize(kPiece);
        m_buffer.shrink_to_fit();
    }
}

}  // namespace morvalen
