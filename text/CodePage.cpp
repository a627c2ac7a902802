/*
 * Converts text between code page 1252 and UTF-8 and checks bytes for UTF-8 validity. A private
 * table gives the code point of each byte from 0x80 to 0x9F, and every other byte is its own code
 * point. Cp1252ToUtf8 maps each byte through that table and encodes it with AppendUtf8, and
 * Utf8ToCp1252 reverses this by searching the same table. DecodeUtf8 is the one decoder behind
 * Utf8ToCp1252 and FirstInvalidUtf8, and through the latter behind IsValidUtf8 and DisplayUtf8.
 */
#include "text/CodePage.h"

#include <cstdint>

namespace morvalen::text {
namespace {

// Code points of bytes 0x80 to 0x9F; the five bytes 1252 leaves undefined keep their C1 value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F go through the table: byte 0x85 gives kHighControls[5], while byte 0xE9 gives
// U+00E9 unchanged.
char32_t Cp1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// Decodes one UTF-8 sequence at pos; false for an invalid, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The caller guarantees pos < s.size(); pos is moved only on success, so on failure it still
    // points at the lead byte.
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    // All continuation bytes must lie inside s: at pos 0 with a two-byte tail and s.size() 2, this
    // fails instead of reading past the end.
    if (pos + extra >= s.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF
    // and UTF-16 surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos += extra + 1;
    return true;
}

}  // namespace

// Picks the shortest form by range: U+00E9 becomes 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Each byte needs at least one output byte, so this is exact for ASCII and a lower bound
    // otherwise.
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
    // After a false return, out holds only the bytes converted before the failing character.
    out.clear();
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp))
            return false;
        // These code points are the byte of the same value, which matches Cp1252CodePoint outside
        // its table.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        // Any other code point must be a table entry; because the C1 values kept in the table
        // match here too, bytes converted by Cp1252ToUtf8 convert back unchanged.
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == cp) {
                out += static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

std::size_t FirstInvalidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < bytes.size()) {
        // ASCII bytes skip the decoder.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (!DecodeUtf8(bytes, pos, cp))
            return start;
    }
    return std::string_view::npos;
}

bool IsValidUtf8(std::string_view bytes) {
    return FirstInvalidUtf8(bytes) == std::string_view::npos;
}

bool LooksLikeUtf16(std::string_view start) {
    // A byte order mark is accepted before the length check.
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        return true;
    if (start.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(start[0]);
    const auto second = static_cast<unsigned char>(start[1]);
    const auto ascii = [](unsigned char c) { return c != 0 && c < 0x80; };
    // "A\0" and "\0A" both count, but "\0\0" does not, because NUL is not taken as ASCII here.
    return (first == 0 && ascii(second)) || (ascii(first) && second == 0);
}

std::string DisplayUtf8(std::string_view bytes) {
    // Invalid UTF-8 falls back to 1252, which converts any byte sequence, so every input can be
    // shown.
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

}  // namespace morvalen::text
