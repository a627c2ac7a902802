#pragma once

#include "resources/Strings.h"

namespace morvalen {

// What start-up settles once for the whole run: the UI language and the Vaskrel4 mode.
struct SessionMode {
    Language language = Language::German;
    bool vaskrel4 = false;

    // The English UI flag: the language letter of the table in use is not "D".
    bool EnglishUi() const { return language == Language::English; }
};

}  // namespace morvalen
