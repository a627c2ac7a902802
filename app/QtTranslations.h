#pragma once

#include "resources/Strings.h"

namespace morvalen {

// Puts Qt's own texts (standard buttons, file and print dialogs, the calendar) into the UI
// language, from the translations installed with Qt. Calling it again replaces the language.
// False when the German translations are missing: Qt's texts then stay English.
bool LoadQtTranslations(Language language);

}  // namespace morvalen
