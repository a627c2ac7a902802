/*
 * Character-level helpers for reading DBC lines. They provide searches and slices over signed
 * LinePos positions that accept negative and past-end values, and DBC string handling: finding the
 * unescaped closing quote, and decoding escaped quotes and CR-LF, either separately or in one pass
 * by CopyQuoted. They also join words and name lists, and read message ids with their extended
 * flag taken from bit 31.
 */
#include "formats/dbc/DbcLineText.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/NumberRead.h"

namespace morvalen::dbc {
namespace {

// A signed size, so that comparing it with a negative LinePos does not turn that position into a
// huge unsigned number.
LinePos Size(std::string_view line) {
    return static_cast<LinePos>(line.size());
}

// Maps a LinePos into 0 to size: negative values such as kNone give 0, and past-end values give
// the size, so substr and the number reads never start out of range.
std::size_t Clamp(std::string_view line, LinePos pos) {
    if (pos < 0)
        return 0;
    return pos > Size(line) ? line.size() : static_cast<std::size_t>(pos);
}

// The first of a, b and c at or after pos in text; its size when none. Sixteen bytes at a time
// where the processor allows: the strings of a file are mostly plain text.
std::size_t FindAnyOf(std::string_view text, std::size_t pos, char a, char b, char c) {
#if defined(__SSE2__)
    // Needs at least 16 bytes, so that the final load, which starts at size - 16, stays inside the
    // text.
    if (text.size() >= 16 && pos < text.size()) {
        const __m128i as = _mm_set1_epi8(a);
        const __m128i bs = _mm_set1_epi8(b);
        const __m128i cs = _mm_set1_epi8(c);
        const auto hitsAt = [&](std::size_t at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, as), _mm_cmpeq_epi8(bytes, bs)),
                             _mm_cmpeq_epi8(bytes, cs));
            return static_cast<unsigned>(_mm_movemask_epi8(hits));
        };
        // Whole blocks from pos; ctz of the byte mask gives the lowest set bit, which is the first
        // matching byte in text order.
        for (; pos + 16 <= text.size(); pos += 16)
            if (const unsigned mask = hitsAt(pos))
                return pos + static_cast<std::size_t>(__builtin_ctz(mask));
        // The last bytes in one more load that ends with the text, the bytes before pos masked off.
        const std::size_t last = text.size() - 16;
        // For example, with 20 bytes and pos 0, the loop scans 0 to 15 and stops at pos 16; last
        // is 4, and shifting by 12 clears the bits of bytes 4 to 15, which were already scanned.
        // When the blocks end exactly at the text's end, pos equals the size and the size is
        // returned.
        const unsigned mask = pos < text.size() ? hitsAt(last) >> (pos - last) << (pos - last) : 0;
        return mask != 0 ? last + static_cast<std::size_t>(__builtin_ctz(mask)) : text.size();
    }
#endif
    // Byte-by-byte path for short texts, for a pos already at the end, or without SSE2.
    while (pos < text.size() && text[pos] != a && text[pos] != b && text[pos] != c)
        ++pos;
    return pos;
}

}  // namespace

LinePos Find(std::string_view line, char c, LinePos from) {
    if (from < 0)
        from = 0;
    if (from >= Size(line))
        return kNone;
    // from is in 0 to size - 1 here, so the memchr range is non-empty and inside the line.
    const void* hit = std::memchr(line.data() + from, c, line.size() - static_cast<std::size_t>(from));
    return hit ? static_cast<const char*>(hit) - line.data() : kNone;
}

LinePos Find(std::string_view line, std::string_view text, LinePos from) {
    if (from < 0)
        from = 0;
    if (from >= Size(line))
        return kNone;
    const std::size_t hit = line.find(text, static_cast<std::size_t>(from));
    return hit == std::string_view::npos ? kNone : static_cast<LinePos>(hit);
}

std::string_view Take(std::string_view line, LinePos first, LinePos count) {
    const std::size_t begin = Clamp(line, first);
    // Clamp keeps begin at most the size, so substr cannot throw; substr itself cuts count at the
    // line's end.
    return line.substr(begin, count < 0 ? 0 : static_cast<std::size_t>(count));
}

int32_t ReadIntegerAt(std::string_view line, LinePos pos) {
    return text::ReadInteger(line, Clamp(line, pos));
}

double ReadRealAt(std::string_view line, LinePos pos) {
    return text::ReadReal(line, Clamp(line, pos));
}

std::string_view TrimLeft(std::string_view line) {
    return line.substr(SkipSpace(line, 0));
}

std::string_view Words(std::string_view text, std::string& scratch) {
    const std::string_view trimmed = TrimBlanks(text);
    // The trimmed text is already in joined form when it has no double blank and no tab; for
    // example, "a  b\tc" is rebuilt as "a b c".
    if (trimmed.find("  ") == std::string_view::npos && trimmed.find('\t') == std::string_view::npos)
        return trimmed;
    std::string& out = scratch;
    out.clear();
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && IsBlank(text[k]))
            ++k;
        const std::size_t start = k;
        while (k < text.size() && !IsBlank(text[k]))
            ++k;
        // Only trailing blanks were left, so there is no further word.
        if (k == start)
            break;
        if (!out.empty())
            out += ' ';
        out.append(text.substr(start, k - start));
    }
    return out;
}

std::string_view NameList(std::string_view text, std::string& scratch) {
    const std::size_t first = SkipSpace(text, 0);
    const std::size_t end = WordEnd(text, first, ",");
    // Most lists name one node: nothing to join.
    if (SkipSpace(text, end) == text.size())
        return text.substr(first, end - first);
    scratch.clear();
    ForEachName(text, [&](std::string_view name) {
        if (!scratch.empty())
            scratch += ", ";
        scratch.append(name);
    });
    return scratch;
}

std::size_t FindClosingQuote(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, '"', text.size() - from);
        if (!hit)
            return std::string_view::npos;
        const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        std::size_t run = 0;
        // The run is counted back only as far as from, so bytes before the search start never
        // count; for example, \" is skipped (run 1) and \\" closes (run 2).
        while (quote - run > from && text[quote - run - 1] == '\\')
            ++run;
        if (run % 2 == 0)
            return quote;
        from = quote + 1;
    }
    return std::string_view::npos;
}

bool EndsStatement(std::string_view text, std::size_t quote) {
    std::size_t k = quote + 1;
    // Blanks and tabs, then a ';', end the statement; failing that, the rest of the text must be
    // white space only, line ends included.
    while (k < text.size() && IsBlank(text[k]))
        ++k;
    if (k < text.size() && text[k] == ';')
        return true;
    while (k < text.size() && IsDbcSpace(text[k]))
        ++k;
    return k == text.size();
}

std::string_view StringText(std::string_view quoted, std::string& scratch) {
    // No backslash and no CR means nothing is dropped, so the bytes are returned as they are.
    if (FindAnyOf(quoted, 0, '\\', '\r', '\r') == quoted.size())
        return quoted;
    std::string& out = scratch;
    out.clear();
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        const bool escapedQuote = c == '\\' && i + 1 < quoted.size() && quoted[i + 1] == '"';
        const bool crBeforeLf = c == '\r' && i + 1 < quoted.size() && quoted[i + 1] == '\n';
        if (!escapedQuote && !crBeforeLf)
            out.push_back(c);
    }
    return out;
}

char* CopyQuoted(std::string_view text, std::size_t open, char* out, std::size_t& end) {
    char* const start = out;
    // One pass that finds the closing quote as FindClosingQuote does and decodes as StringText
    // does: the backslash of an escaped quote and a CR before a line feed are dropped.
    std::size_t backslashes = 0;
    // backslashes counts the run of backslashes written just before k; it decides whether a quote
    // is escaped.
    for (std::size_t k = open + 1; k < text.size(); ++k) {
        // The plain bytes up to the next that needs a look go as they are.
        const std::size_t special = FindAnyOf(text, k, '"', '\\', '\r');
        if (special > k) {
            out = std::copy(text.data() + k, text.data() + special, out);
            // A copied plain byte broke any run of backslashes.
            backslashes = 0;
            k = special;
            // No quote remains, so the string is not closed in text.
            if (k == text.size())
                break;
        }
        const char c = text[k];
        if (c == '"' && backslashes % 2 == 0) {
            end = k + 1;
            return out;
        }
        if (c == '"') {
            // An odd run means the last byte written is a backslash; overwriting it with the quote
            // drops the backslash, so \\\" yields \\" as in StringText.
            out[-1] = '"';
        } else if (c != '\r' || k + 1 == text.size() || text[k + 1] != '\n') {
            *out++ = c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    end = std::string_view::npos;
    // Unclosed: end is npos, and returning start discards whatever was written.
    return start;
}

CanId NormaliseId(int32_t read) {
    const uint32_t bits = static_cast<uint32_t>(read);
    // For example, a read with bit pattern 0x80000123 gives id 0x123, marked extended.
    if (bits & 0x80000000u)
        return {static_cast<int32_t>(bits & 0x1FFFFFFFu), true};
    return {read, false};
}

IdRead ReadIdAt(std::string_view line, std::size_t pos) {
    IdRead read;
    const CanId id = NormaliseId(text::ReadInteger(line, pos, &read.end));
    read.id = id.id;
    read.extended = id.extended;
    // found only when the integer read moved its end past pos.
    read.found = read.end > pos;
    return read;
}

}  // namespace morvalen::dbc
