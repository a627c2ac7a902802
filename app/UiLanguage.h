#pragma once

#include <QLocale>
#include <optional>

#include "resources/Strings.h"

namespace morvalen {

// The UI language from the language value: 0 German, 1 English; any other value, or none,
// keeps the system's choice, which is English for an English system locale and German otherwise.
Language ChooseUiLanguage(std::optional<int> languageValue, const QLocale& systemLocale);

}  // namespace morvalen
