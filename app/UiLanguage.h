#pragma once

#include <QLocale>
#include <optional>

#include "document/ProfileStore.h"
#include "resources/Strings.h"

namespace morvalen {

// The UI language from the language value: 0 German, 1 English; any other value, or none,
// keeps the system's choice, which is English for an English system locale and German otherwise.
Language ChooseUiLanguage(std::optional<int> languageValue, const QLocale& systemLocale);

// The language the user chose in the menu, kept in the program's own profile ("Settings/Language",
// 0 German, 1 English); none when never chosen or not one of the two.
std::optional<Language> ReadLanguageChoice(const CProfileStore& profile);
void WriteLanguageChoice(CProfileStore& profile, Language language);

// The UI language of a start: the menu's choice, else as ChooseUiLanguage. The shared language
// value is only read, so the choice changes no other program.
Language ChooseUiLanguage(std::optional<Language> choice, std::optional<int> languageValue,
                          const QLocale& systemLocale);

}  // namespace morvalen
