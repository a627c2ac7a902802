#pragma once

#include <QIcon>
#include <QList>

namespace morvalen {

// The six 16 x 16 node pictures in TreeImage order, drawn at run time.
QList<QIcon> MakeTreeIcons();

// A node picture with a mark in its lower right corner: a red disc with "!" for a file with
// errors, a yellow triangle for one with warnings only.
QIcon WithProblemMark(const QIcon& base, bool errors);

}  // namespace morvalen
