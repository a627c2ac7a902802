#pragma once

#include <string>
#include <string_view>

namespace morvalen {

// Appends utf8 folded for a case-insensitive search: upper-case letters of ASCII, Latin-1
// (umlauts included), Latin Extended-A, Greek and Cyrillic become lower-case, capital sharp s
// becomes ß. Control characters (below 0x20) are dropped, so a folded needle never holds the
// separator the folded rows use. Invalid UTF-8 bytes are kept as they are.
void AppendSearchFolded(std::string& out, std::string_view utf8);

// The folded form of a text (see AppendSearchFolded).
std::string SearchFolded(std::string_view utf8);

}  // namespace morvalen
