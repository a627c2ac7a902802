#pragma once

#include <QString>

#include "resources/StringIds.h"
#include "resources/Strings.h"

namespace morvalen {

// A string-table text for a widget.
inline QString Text(Language language, int id) {
    const std::string_view text = LoadString(language, id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace morvalen
