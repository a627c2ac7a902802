#include "app/UiLanguage.h"

namespace morvalen {

Language ChooseUiLanguage(std::optional<int> languageValue, const QLocale& systemLocale) {
    if (languageValue == 0) {
        return Language::German;
    }
    if (languageValue == 1) {
        return Language::English;
    }
    return systemLocale.language() == QLocale::English ? Language::English : Language::German;
}

}  // namespace morvalen
