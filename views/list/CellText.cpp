/*
 * Decodes a cell's bytes to UTF-8 according to the list's CellEncoding. Latin-1 is converted here.
 * Code page 1252 and the display reading of UTF-8 come from the text module. The row overload uses
 * code page 1252 directly for rows whose file was read as code page 1252 when the list decides per
 * file.
 */
#include "views/list/CellText.h"

#include "text/CodePage.h"

namespace morvalen {
namespace {

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII bytes are the same in UTF-8.
        if (byte < 0x80) {
            out += c;
        } else {
            // Latin-1 code points stay below 0x100, so two bytes always suffice: 0xE9 gives 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string CellUtf8(std::string_view bytes, CellEncoding encoding) {
    switch (encoding) {
        case CellEncoding::Cp1252:
            return text::Cp1252ToUtf8(bytes);
        case CellEncoding::Latin1:
            return Latin1ToUtf8(bytes);
        case CellEncoding::Utf8:
        // A file declared UTF-8 that is not gets the reading a DBC file would get, rather
        // than replacement characters.
        case CellEncoding::Utf8OrCp1252:
            return text::DisplayUtf8(bytes);
    }
    // An encoding value outside the enum gives the bytes back unchanged.
    return std::string(bytes);
}

std::string CellUtf8(RowView row, std::size_t slot, CellEncoding encoding) {
    const std::string_view bytes = SlotText(row, slot);
    // The row's own file decision takes priority over reading the bytes again.
    if (encoding == CellEncoding::Utf8OrCp1252 && row.Encoding() == SourceEncoding::Cp1252File)
        return text::Cp1252ToUtf8(bytes);
    return CellUtf8(bytes, encoding);
}

}  // namespace morvalen
