/*
 * Builds a list's ColumnSet from a table of column definitions. It copies each definition's sort
 * kind, slot and key, and takes the header from the fixed title or, failing that, from the
 * language's string table.
 */
#include "views/list/ColumnDefinition.h"

#include <string>

namespace morvalen {

ColumnSet MakeColumnSet(std::span<const ColumnDefinition> definitions, Language language) {
    ColumnSet columns;
    columns.reserve(definitions.size());
    for (const ColumnDefinition& definition : definitions) {
        ColumnSpec& column = columns.emplace_back();
        // A fixed title wins, and the string id is then not looked up.
        column.title = definition.fixedTitle ? std::string(definition.fixedTitle)
                                             : std::string(LoadString(language, definition.stringId));
        column.sortKind = definition.sortKind;
        column.slot = definition.slot;
        // With no key the column keeps an empty key, which ColumnProfileName turns into an index
        // name.
        if (definition.key != nullptr)
            column.key = definition.key;
    }
    return columns;
}

}  // namespace morvalen
