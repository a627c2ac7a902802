#pragma once

#include "document/ProfileStore.h"
#include "resources/Strings.h"

class QMenu;
class QWidget;

namespace morvalen {

// The language submenu of menu: German and English, the one the next start uses checked, and a
// note that a choice applies from the next start. A choice is kept in the profile (see
// WriteLanguageChoice); one that differs from the running language is confirmed in the language
// chosen, since this window keeps its texts until then. profile must outlive the menu.
void AddLanguageMenu(QMenu& menu, QWidget& window, CProfileStore& profile, Language running);

}  // namespace morvalen
