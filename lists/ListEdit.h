#pragma once

#include "table/ShownList.h"

namespace morvalen {

// True for a sensor list in the long layout: its header holds all 19 long names. The tag line
// alone never makes a list long, since every list saved in Vaskrel4 mode carries it.
bool IsLongSensorList(const ShownList& shown);

// Whether a row of the shown list is edited with the sensor dialog: only long sensor lists in
// Vaskrel4 mode, whose slots the dialog maps one to one. Other lists use the field editor.
bool UsesSensorDialog(const ShownList& shown, bool vaskrel4);

// Whether saving writes the tag line: in Vaskrel4 mode for measurement point lists, long sensor
// lists and sensor lists that were read with it. An untagged short sensor list gets no tag.
bool WritesTagLine(const ShownList& shown, bool vaskrel4);

}  // namespace morvalen
