#pragma once

#include <functional>

#include "resources/Strings.h"

class QWidget;

namespace morvalen {

class CSettings;

// Settles the Vaskrel4 mode from the hardware value: 14 and 16 turn it on; 0, 6 or no value
// ask the user, and Yes stores 14 and turns it on while No stores nothing; any other value
// leaves it off without asking. askIsVaskrel4 answers the question (true for Yes).
bool DecideVaskrel4Mode(CSettings& settings, const std::function<bool()>& askIsVaskrel4);

// The question as a modal Yes/No message box titled with the application name.
bool AskIsVaskrel4System(Language language, QWidget* parent);

}  // namespace morvalen
