#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace morvalen {
namespace {

// One translator for the whole process, so that a second call replaces the first language.
QTranslator& QtTranslator() {
    static auto* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

}  // namespace

bool LoadQtTranslations(Language language) {
    const QLocale locale(language == Language::German ? QLocale::German : QLocale::English,
                         language == Language::German ? QLocale::Germany : QLocale::UnitedStates);
    // Dates and numbers that Qt formats itself (the calendar's month names) follow the UI too.
    QLocale::setDefault(locale);
    QTranslator& translator = QtTranslator();
    QCoreApplication::removeTranslator(&translator);
    // Qt's texts are English in the source: English needs no translation.
    if (language == Language::English)
        return true;
    if (!translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

}  // namespace morvalen
