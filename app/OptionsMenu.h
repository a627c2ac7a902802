#pragma once

#include "resources/Strings.h"

class QMainWindow;

namespace morvalen {

class CSettings;

// The "Options" menu of the menu bar, added after the menus already there: the language submenu
// (see AddLanguageMenu), then the Vaskrel4 entry,
// which asks the start's question again (only while the hardware value leaves it open); the
// answer applies from the next start, as the user is told. settings must outlive the window.
void AddOptionsMenu(QMainWindow& window, CSettings& settings, Language language);

}  // namespace morvalen
