/*
 * Checks and measures typed UTF-8 text meant for list fields. ToListField walks the text one UTF-8
 * sequence at a time, so it can name the first character that is a tab, CR, LF or not convertible
 * to code page 1252, and converts the whole text only after every character passed. TrimWhiteSpace
 * returns a view into its input without copying, and CharacterCount counts code points.
 */
#include "lists/UserText.h"

#include "text/CodePage.h"

namespace morvalen {
namespace {

// The lead byte decides the length: 0xE2 gives 3. A continuation byte (0x80 to 0xBF) or an ASCII
// byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

std::string Spelled(std::string_view character) {
    if (character == "\t")
        return "\\t";
    if (character == "\r")
        return "\\r";
    if (character == "\n")
        return "\\n";
    return std::string(character);
}

}  // namespace

bool ToListField(std::string_view utf8, std::string& out, std::string& refused) {
    refused.clear();
    std::string single;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::string_view character =
            utf8.substr(pos, SequenceLength(static_cast<unsigned char>(utf8[pos])));
        if (character.find_first_of("\t\r\n") != std::string_view::npos ||
            !text::Utf8ToCp1252(character, single)) {
            refused = Spelled(character);
            return false;
        }
        pos += character.size();
    }
    return text::Utf8ToCp1252(utf8, out);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    // "  ab \n" gives first 2 and last 3, so a length of 2 and the text "ab".
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace morvalen
