#pragma once

// Internal to the resources library and its tests: the two tables behind LoadString.

#include <span>
#include <string_view>

#include "resources/Strings.h"

namespace morvalen {

struct StringEntry {
    int id;
    std::string_view text;  // UTF-8
};

// True when every id is greater than the one before it: the lookup's binary search relies on it.
constexpr bool IsStrictlyAscending(std::span<const StringEntry> table) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i - 1].id >= table[i].id) {
            return false;
        }
    }
    return true;
}

// The entries of one language's table, sorted by id.
std::span<const StringEntry> GermanStringTable();
std::span<const StringEntry> EnglishStringTable();
std::span<const StringEntry> StringTable(Language language);

}  // namespace morvalen
