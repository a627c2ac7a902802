#pragma once

#include <cstddef>
#include <span>

#include "resources/Strings.h"
#include "table/ColumnSet.h"

namespace morvalen {

// One column of a category's list as its table of columns writes it: the header from the string
// table, or a text the tables do not hold (the same in both languages).
struct ColumnDefinition {
    int stringId;
    const char* fixedTitle;
    SortKind sortKind;
    std::size_t slot = kOwnSlot;
    const char* key = nullptr;  // the profile name of a column added after the first ones
};

// The columns of definitions with their headers in the language.
ColumnSet MakeColumnSet(std::span<const ColumnDefinition> definitions, Language language);

}  // namespace morvalen
