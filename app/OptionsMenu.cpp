#include "app/OptionsMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/LanguageMenu.h"
#include "app/Settings.h"
#include "app/Vaskrel4Decision.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {

void AddOptionsMenu(QMainWindow& window, CSettings& settings, Language language) {
    QMenu* options = window.menuBar()->addMenu(Text(language, kIdsMenuOptionsPopup));
    AddLanguageMenu(*options, window, settings.Profile(), language);
    options->addSeparator();
    QAction* vaskrel4 = options->addAction(Text(language, kIdsMenuVaskrel4));
    // A hardware value that settles the mode leaves nothing to ask; it is read anew each time.
    QObject::connect(options, &QMenu::aboutToShow, vaskrel4,
                     [vaskrel4, &settings] { vaskrel4->setEnabled(Vaskrel4QuestionOpen(settings)); });
    QObject::connect(vaskrel4, &QAction::triggered, &window, [&window, &settings, language] {
        if (!Vaskrel4QuestionOpen(settings))
            return;
        StoreVaskrel4Answer(settings, AskIsVaskrel4System(language, &window));
        // The mode is settled for the run at its start: the views were made with it.
        UserMessages().Information(&window, Text(language, kIdsAppName),
                                   Text(language, kIdsVaskrel4NextStart));
    });
}

}  // namespace morvalen
