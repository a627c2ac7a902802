#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvalen {

// Converts typed UTF-8 text to the code page 1252 bytes of a list field. False when the text
// holds a character a list field cannot keep: one outside code page 1252, a tab or a line break
// (it would split the field). refused then names the first such character, as UTF-8 text
// ("\t", "\r" and "\n" spelled as these escapes).
bool ToListField(std::string_view utf8, std::string& out, std::string& refused);

// Removes blanks, tabs, CR, LF, vertical tabs and form feeds at both ends.
std::string_view TrimWhiteSpace(std::string_view text);

// Number of characters (code points) of UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace morvalen
