#pragma once

#include <string>
#include <string_view>

namespace morvalen::text {

// Windows code page 1252 bytes to UTF-8. Bytes 1252 leaves undefined map to the C1
// control of the same number, so every byte sequence converts and converts back.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to code page 1252. False when the input is not valid UTF-8 or holds a character
// 1252 cannot represent; out then holds nothing useful.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

bool IsValidUtf8(std::string_view bytes);
// The offset of the first byte that starts no valid UTF-8 sequence; npos for valid UTF-8.
std::size_t FirstInvalidUtf8(std::string_view bytes);

// Whether a file beginning with start is UTF-16 text: a UTF-16 byte order mark, or a first
// character that is ASCII with a NUL byte beside it.
bool LooksLikeUtf16(std::string_view start);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// UTF-8 bytes shown as they are when valid, otherwise taken as code page 1252.
std::string DisplayUtf8(std::string_view bytes);

}  // namespace morvalen::text
