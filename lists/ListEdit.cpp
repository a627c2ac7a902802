#include "lists/ListEdit.h"

#include "table/LongSensorSlots.h"

namespace morvalen {

bool IsLongSensorList(const ShownList& shown) {
    return shown.category == Category::Sensor && shown.headerNames.size() >= kSensorSlots;
}

bool UsesSensorDialog(const ShownList& shown, bool vaskrel4) {
    return vaskrel4 && IsLongSensorList(shown);
}

bool WritesTagLine(const ShownList& shown, bool vaskrel4) {
    // A tag the file already has stays: saving unchanged rows then gives the file's own bytes.
    return vaskrel4 && (shown.category == Category::Msl || shown.longVariant || IsLongSensorList(shown));
}

}  // namespace morvalen
