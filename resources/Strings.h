#pragma once

#include <string_view>

namespace morvalen {

enum class Language { German, English };

// The text of a string id in the language's table, as UTF-8 ("\t" and "\n" as in the table);
// empty for an id the table does not hold. Texts that go into files are converted to
// code page 1252 by the caller.
std::string_view LoadString(Language language, int id);

}  // namespace morvalen
