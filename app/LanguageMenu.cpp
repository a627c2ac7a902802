#include "app/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/UiLanguage.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {

void AddLanguageMenu(QMenu& menu, QWidget& window, CProfileStore& profile, Language running) {
    QMenu* languages = menu.addMenu(Text(running, kIdsMenuLanguage));
    auto* group = new QActionGroup(languages);
    const Language next = ReadLanguageChoice(profile).value_or(running);
    // Each language is named in itself, so that a user who cannot read the other finds it.
    for (const auto& [language, textId] : {std::pair{Language::German, kIdsLanguageGerman},
                                           std::pair{Language::English, kIdsLanguageEnglish}}) {
        QAction* entry = languages->addAction(Text(language, textId));
        entry->setCheckable(true);
        entry->setChecked(language == next);
        group->addAction(entry);
        QObject::connect(entry, &QAction::triggered, &window, [&window, &profile, running, language] {
            WriteLanguageChoice(profile, language);
            if (language != running)
                UserMessages().Information(&window, Text(language, kIdsAppName),
                                           Text(language, kIdsLanguageChanged));
        });
    }
    languages->addSeparator();
    // Menus, lists and messages were made in the running language: the choice needs a new start.
    languages->addAction(Text(running, kIdsLanguageNextStart))->setEnabled(false);
}

}  // namespace morvalen
