/*
 * Small readers that the FIBEX dispatch applies to tokenizer output: attribute lookup by local
 * name with the quotes stripped, shortcuts for ID and ID-REF, a case-sensitive XML boolean and an
 * integer read.
 */
#include "formats/fibex/FibexValues.h"

#include "text/NumberRead.h"

namespace morvalen::fibex {

std::string_view AttributeValue(std::span<const XmlAttribute> attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != name)
            continue;
        std::string_view value = attribute.value;
        // The tokenizer keeps a quoted value with its quotes; only a matching pair at both ends is
        // stripped, so a value opened with one quote and closed with the other stays whole.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string_view Id(std::span<const XmlAttribute> attributes) {
    return AttributeValue(attributes, "ID");
}

std::string_view IdRef(std::span<const XmlAttribute> attributes) {
    return AttributeValue(attributes, "ID-REF");
}

bool XmlTrue(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return false;
    // Example: " true\n" trims to "true" and is true; "True" and "yes" are false.
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    return text == "true" || text == "1";
}

int32_t Number(std::string_view text) {
    return text::ReadInteger(text);
}

}  // namespace morvalen::fibex
