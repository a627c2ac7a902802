/*
 * Folds UTF-8 text for a case-insensitive search. ASCII bytes are lower-cased in place and control
 * bytes are dropped. Well-formed multi-byte sequences are decoded, mapped through LowerCodePoint
 * and encoded again. A byte that starts no sequence DecodeUtf8 accepts is copied unchanged.
 * SearchFolded reserves the input's size and calls AppendSearchFolded.
 */
#include "views/list/SearchFold.h"

#include "text/CodePage.h"

namespace morvalen {
namespace {

// Tests fixed code-point ranges in order. Where capital and small letter differ by one, parity
// picks out the capital; whole blocks shift by 0x20 or 0x50. Every other code point comes back
// unchanged, small letters included.
char32_t LowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 0x20;  // × is no letter
    if (c >= 0x100 && c <= 0x137)
        return (c % 2 == 0 && c != 0x130) ? c + 1 : c;  // İ has no plain lower-case partner
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177)
        return c % 2 == 0 ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;  // Ÿ
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x1E9E)
        return 0xDF;  // ẞ
    return c;
}

// The length of the well-formed sequence at text[i] and its code point; 0 when it is none.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 fall to the else branch, as do stray continuation
    // bytes, so their sequences count as invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so only its lead byte is copied as is.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

void AppendSearchFolded(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // ASCII needs no decoding; bytes below 0x20 are skipped here without being written.
        if (byte < 0x80) {
            if (byte >= 0x20)
                out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, i, c);
        // Only the offending byte is copied; the next byte is examined afresh, so one bad lead
        // byte cannot swallow a valid sequence after it.
        if (length == 0) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        text::AppendUtf8(out, LowerCodePoint(c));
        i += length;
    }
}

std::string SearchFolded(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendSearchFolded(out, utf8);
    return out;
}

}  // namespace morvalen
