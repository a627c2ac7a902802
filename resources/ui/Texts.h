#pragma once

#include <QString>

#include "resources/StringIds.h"
#include "resources/Strings.h"
#include "resources/ui/QtText.h"

namespace morvalen {

// A string-table text for a widget.
inline QString Text(Language language, int id) {
    return FromUtf8(LoadString(language, id));
}

}  // namespace morvalen
