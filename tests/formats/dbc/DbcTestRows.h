#pragma once

#include <initializer_list>
#include <string_view>

#include "formats/dbc/DbcReader.h"

namespace morvalen::testing {

// The rows of one fill that reads the given file contents in order.
inline RowTable ReadFill(std::initializer_list<std::string_view> files) {
    RowTable rows;
    CanRowIndex index;
    for (const std::string_view bytes : files)
        ReadDbcBytes(bytes, rows, index);
    return rows;
}

}  // namespace morvalen::testing
