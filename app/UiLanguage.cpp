/*
 * Picks the UI language from the menu's choice, then the shared language value, then the system
 * locale, and keeps the menu's choice in the profile as 0 or 1.
 */
#include "app/UiLanguage.h"

#include <string>

namespace morvalen {
namespace {

const std::string kSection = "Settings";
const std::string kKey = "Language";

}  // namespace

Language ChooseUiLanguage(std::optional<int> languageValue, const QLocale& systemLocale) {
    // An empty optional compares unequal to 0 and 1, so it falls through to the locale: a French
    // locale gives German.
    if (languageValue == 0) {
        return Language::German;
    }
    if (languageValue == 1) {
        return Language::English;
    }
    return systemLocale.language() == QLocale::English ? Language::English : Language::German;
}

std::optional<Language> ReadLanguageChoice(const CProfileStore& profile) {
    // -1 stands for absent and, like any value but 0 and 1, gives none.
    switch (profile.GetInt(kSection, kKey, -1)) {
        case 0:
            return Language::German;
        case 1:
            return Language::English;
        default:
            return std::nullopt;
    }
}

void WriteLanguageChoice(CProfileStore& profile, Language language) {
    // Every language but English is stored as 0.
    profile.SetInt(kSection, kKey, language == Language::English ? 1 : 0);
}

Language ChooseUiLanguage(std::optional<Language> choice, std::optional<int> languageValue,
                          const QLocale& systemLocale) {
    return choice ? *choice : ChooseUiLanguage(languageValue, systemLocale);
}

}  // namespace morvalen
