#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// One value of a signal with the text that names it.
struct ValueDescription {
    std::string value;
    std::string description;

    friend bool operator==(const ValueDescription&, const ValueDescription&) = default;
};

// The pairs of a "VALUE=TEXT; VALUE=TEXT" text in its order. A "; " starts a new pair only where
// a value (no blank, no ';') and '=' follow; otherwise it belongs to the description before.
std::vector<ValueDescription> ReadValueDescriptions(std::string_view text);

}  // namespace morvalen
