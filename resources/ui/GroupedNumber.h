#pragma once

#include <QString>
#include <QtGlobal>

#include "resources/Strings.h"

namespace morvalen {

// A count as the UI language writes it, its digits grouped: 12.345 in German, 12,345 in English.
QString GroupedNumber(Language language, qint64 count);

}  // namespace morvalen
