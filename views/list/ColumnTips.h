#pragma once

#include "resources/Strings.h"
#include "table/ShownList.h"

namespace morvalen {

// Gives every column of the shown list the tool tip of its header: what the column holds and in
// which unit, in the language. CAN and FIBEX columns are told by the slot they show; the columns
// of a measurement point or sensor list by their place in the layout a new file of the category
// writes (the long sensor layout for a list of more than 13 columns or one tagged long), whatever
// the file's header names them. A column past the layout gets no tip.
void SetColumnTips(ShownList& shown, Language language);

}  // namespace morvalen
