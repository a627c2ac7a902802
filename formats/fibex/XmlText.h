#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "table/ColumnSet.h"

namespace morvalen {

// The encoding the XML declaration at the start of the document names: Latin1 for
// ISO-8859-1, Cp1252 for windows-1252, Utf8 for anything else and when there is none.
CellEncoding DeclaredEncoding(std::string_view document);

// The encoding name of the XML declaration at the start of the document, empty when it names
// none; offset (where given) receives the byte offset of the name in the document.
std::string_view DeclaredEncodingName(std::string_view document, std::size_t* offset);

// Whether the reader reads a document of this declared encoding as it is meant: UTF-8 and
// ASCII, and the single-byte code pages DeclaredEncoding knows.
bool ReadsEncoding(std::string_view name);

// Appends raw character data to out with the five predefined entities and numeric character
// references decoded (UTF-8 for a UTF-8 document, the single byte when an 8-bit encoding can
// hold the character); any other '&' sequence is kept as written.
void AppendDecodedText(std::string_view raw, CellEncoding encoding, std::string& out);

}  // namespace morvalen
