#pragma once

#include <cstdint>
#include <string>

#include "document/SessionMode.h"
#include "table/Category.h"

class QWidget;

namespace morvalen {

// Compares two files of one category (FIBEX: a cluster of each) as their lists show them and
// shows the records that differ in a window of its own: a row per record with its cells as they
// are after, the cells of a changed record that differ marked with their value before, added
// records green and removed ones red. Equal files and a file that cannot be read are said in a
// message instead.
void ShowComparison(QWidget* parent, Category category, const std::string& before, int32_t clusterBefore,
                    const std::string& after, int32_t clusterAfter, SessionMode mode);

}  // namespace morvalen
