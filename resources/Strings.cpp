/*
 * Picks the language's table and finds an id in it by binary search over ascending ids.
 */
#include "resources/Strings.h"

#include <algorithm>

#include "resources/StringTable.h"

namespace morvalen {

std::span<const StringEntry> StringTable(Language language) {
    return language == Language::English ? EnglishStringTable() : GermanStringTable();
}

std::string_view LoadString(Language language, int id) {
    const std::span<const StringEntry> table = StringTable(language);
    const auto found = std::lower_bound(table.begin(), table.end(), id,
                                        [](const StringEntry& entry, int key) { return entry.id < key; });
    // A missing id lands on the next larger entry or on the end, and both give an empty view.
    if (found == table.end() || found->id != id) {
        return {};
    }
    return found->text;
}

}  // namespace morvalen
