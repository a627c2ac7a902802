#include "resources/ui/GroupedNumber.h"

#include <QLocale>

namespace morvalen {

QString GroupedNumber(Language language, qint64 count) {
    // The UI language's own locale, not the system's: the texts around the number are in it.
    static const QLocale german(QLocale::German, QLocale::Germany);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return (language == Language::English ? english : german).toString(count);
}

}  // namespace morvalen
