/*
 * Finds the encoding that a leading XML declaration names and decodes character references in raw
 * text into that encoding. DeclaredEncodingName reads the quoted encoding value; EncodingOfName
 * maps it to Latin1, Cp1252 or the UTF-8 default, and ReadsEncoding tells whether that mapping
 * matches the name. AppendDecodedText looks for each '&' and resolves predefined entities and
 * numeric references through AppendReference and AppendCodePoint. It copies everything else byte
 * for byte, including unknown references and those the encoding cannot hold.
 */
#include "formats/fibex/XmlText.h"

#include <cstdint>
#include <cstring>

#include "text/AsciiText.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// Bytes between '&' and ';' of the longest reference taken ("#x" and zero-padded digits).
constexpr std::size_t kLongestReference = 12;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

CellEncoding EncodingOfName(std::string_view name) {
    for (std::string_view latin1 : {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "latin1", "l1"}) {
        if (text::EqualsIgnoringAsciiCase(name, latin1))
            return CellEncoding::Latin1;
    }
    for (std::string_view cp1252 : {"windows-1252", "cp1252"}) {
        if (text::EqualsIgnoringAsciiCase(name, cp1252))
            return CellEncoding::Cp1252;
    }
    return CellEncoding::Utf8;
}

// False when the code point has no form in the encoding; the reference then stays as written.
bool AppendCodePoint(uint32_t cp, CellEncoding encoding, std::string& out) {
    // NUL, values past U+10FFFF and surrogate halves are not characters, so such references are
    // kept as written.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    if (encoding == CellEncoding::Latin1) {
        if (cp > 0xFF)
            return false;
        // In Latin-1 each code point up to 0xFF is the byte of the same value.
        out += static_cast<char>(cp);
        return true;
    }
    if (encoding == CellEncoding::Cp1252 && cp >= 0x80) {
        // Cp1252 gives its high bytes to other code points, so the character goes through the code
        // page conversion and is refused when that fails or yields anything but one byte.
        std::string utf8;
        text::AppendUtf8(utf8, cp);
        std::string single;
        if (!text::Utf8ToCp1252(utf8, single) || single.size() != 1)
            return false;
        out += single;
        return true;
    }
    // UTF-8 output, and also code points below 0x80 in Cp1252, which are the same single byte.
    text::AppendUtf8(out, cp);
    return true;
}

// Decodes the reference body between '&' and ';'; false when it is not one we know.
bool AppendReference(std::string_view body, CellEncoding encoding, std::string& out) {
    static constexpr struct {
        std::string_view name;
        char byte;
    } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : kPredefined) {
        if (body == entity.name) {
            out += entity.byte;
            return true;
        }
    }
    if (body.size() < 2 || body[0] != '#')
        return false;
    // Only a lowercase 'x' marks hex, so "#X41" fails at the 'X' and stays as written.
    const bool hex = body[1] == 'x';
    std::size_t i = hex ? 2 : 1;
    // A bare "#" or "#x" has no digits.
    if (i == body.size())
        return false;
    uint32_t cp = 0;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (hex && text::AsciiLower(c) >= 'a' && text::AsciiLower(c) <= 'f') {
            digit = static_cast<uint32_t>(text::AsciiLower(c) - 'a' + 10);
        } else {
            return false;
        }
        cp = cp * (hex ? 16 : 10) + digit;
        // The check after every digit keeps cp from overflowing on a long run of digits. Example:
        // "#x41" gives 0x41, the letter A.
        if (cp > 0x10FFFF)
            return false;
    }
    return AppendCodePoint(cp, encoding, out);
}

}  // namespace

std::string_view DeclaredEncodingName(std::string_view document, std::size_t* offset) {
    std::size_t skipped = 0;
    // A UTF-8 byte order mark is skipped and then added back into the reported offset.
    if (document.starts_with("\xEF\xBB\xBF")) {
        document.remove_prefix(3);
        skipped = 3;
    }
    // White space must follow "<?xml", so "<?xml-stylesheet" is not taken as a declaration.
    if (!document.starts_with("<?xml") || document.size() < 6 || !IsXmlSpace(document[5]))
        return {};
    // When there is no "?>", close is npos and the search runs to the end of the document.
    const std::size_t close = document.find("?>");
    const std::string_view declaration = document.substr(0, close);
    // The first "encoding" inside the declaration is taken, wherever it stands.
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    std::size_t pos = key + 8;
    while (pos < declaration.size() && IsXmlSpace(declaration[pos]))
        ++pos;
    if (pos >= declaration.size() || declaration[pos] != '=')
        return {};
    ++pos;
    while (pos < declaration.size() && IsXmlSpace(declaration[pos]))
        ++pos;
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return {};
    // The value ends at the same quote character it opened with.
    const std::size_t valueEnd = declaration.find(declaration[pos], pos + 1);
    if (valueEnd == std::string_view::npos)
        return {};
    // Example: for <?xml version="1.0" encoding="UTF-8"?> without a byte order mark, pos stops on
    // the quote at 29 and offset receives 30.
    if (offset)
        *offset = skipped + pos + 1;
    return declaration.substr(pos + 1, valueEnd - pos - 1);
}

CellEncoding DeclaredEncoding(std::string_view document) {
    return EncodingOfName(DeclaredEncodingName(document, nullptr));
}

bool ReadsEncoding(std::string_view name) {
    // Latin-1 and Cp1252 names are read as meant; every other name falls back to UTF-8, which is
    // right only for UTF-8 and ASCII names.
    if (EncodingOfName(name) != CellEncoding::Utf8)
        return true;
    for (std::string_view utf8 : {"UTF-8", "UTF8", "US-ASCII", "ASCII"}) {
        if (text::EqualsIgnoringAsciiCase(name, utf8))
            return true;
    }
    return false;
}

void AppendDecodedText(std::string_view raw, CellEncoding encoding, std::string& out) {
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const std::size_t amp = raw.find('&', pos);
        if (amp == std::string_view::npos)
            break;
        out.append(raw, pos, amp - pos);
        // A reference never spans more than a few bytes: the ';' is looked for only that far, so
        // a stray '&' neither pairs with a far ';' nor makes a text of many '&' slow to read.
        const std::size_t semicolon = raw.substr(amp + 1, kLongestReference).find(';');
        // Example: "a&amp;b" gives "a&b"; in "a & b;" the body " b" is no reference, so the '&' is
        // kept.
        if (semicolon != std::string_view::npos &&
            AppendReference(raw.substr(amp + 1, semicolon), encoding, out)) {
            // Skips the '&', the body and the ';'.
            pos = amp + semicolon + 2;
        } else {
            out += '&';
            // Only the '&' itself is consumed, so a reference that starts right after it is still
            // found.
            pos = amp + 1;
        }
    }
    // Copies the tail after the last reference, or the whole text when it holds no '&'.
    out.append(raw, pos);
}

}  // namespace morvalen
