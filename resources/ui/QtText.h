#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace morvalen {

// The one crossing between the core's bytes and Qt's text. Which encoding a file's bytes are in
// is decided before (the list's cell rules, code page 1252); what crosses here is UTF-8, a path,
// or a text of the operating system.

// UTF-8 bytes as Qt text.
QString FromUtf8(std::string_view utf8);
// Qt text as UTF-8 bytes.
std::string ToUtf8(const QString& text);

// File-system bytes as Qt text, decoded with the file-system encoding (UTF-8 on Linux).
QString FromPath(std::string_view path);
// Qt text as file-system bytes, encoded with the file-system encoding.
std::string ToPath(const QString& path);

// A text of the operating system (an error reason) in the locale's encoding.
QString FromSystemText(std::string_view text);

}  // namespace morvalen
