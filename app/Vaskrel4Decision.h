#pragma once

#include <functional>

#include "resources/Strings.h"

class QWidget;

namespace morvalen {

class CSettings;

// Settles the Vaskrel4 mode from the hardware value: 14 and 16 turn it on; 0, 6 or no value
// leave it open; any other value leaves it off without asking. Left open, a No the user gave
// before (kept in the user's own profile) leaves it off; otherwise askIsVaskrel4 answers the
// question (true for Yes), whose answer StoreVaskrel4Answer keeps.
bool DecideVaskrel4Mode(CSettings& settings, const std::function<bool()>& askIsVaskrel4);

// True while the hardware value leaves the question open (0, 6 or no value), a No given or not.
bool Vaskrel4QuestionOpen(const CSettings& settings);

// Keeps an answer to the question and returns it: Yes stores 14 as the hardware value; No is
// kept in the user's own profile ("Hardware/NotVaskrel4"), the shared hardware value unwritten,
// so that the start does not ask again.
bool StoreVaskrel4Answer(CSettings& settings, bool isVaskrel4);

// The question, with a sentence on what Yes changes, as a modal Yes/No message box in the UI
// language titled with the application name.
bool AskIsVaskrel4System(Language language, QWidget* parent);

}  // namespace morvalen
