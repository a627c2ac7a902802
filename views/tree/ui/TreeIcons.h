#pragma once

#include <QIcon>
#include <QList>

namespace morvalen {

// The six 16 x 16 node pictures in TreeImage order, drawn at run time.
QList<QIcon> MakeTreeIcons();

}  // namespace morvalen
