#pragma once

#include <QPoint>

#include "resources/Strings.h"

namespace morvalen {

class CViewCANList;

// The list header's context menu, at a global position: one check entry per column to show or
// hide it (the name column stays in view) and one that shows every column.
void OpenColumnMenu(CViewCANList& list, Language language, const QPoint& globalPos);

}  // namespace morvalen
