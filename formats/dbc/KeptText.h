#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvalen::dbc {

// A text read from a line, kept as where it stands: a part of the line, or of a text made of what
// the line writes otherwise (a decoded string, joined names, a number written anew). It applies
// to any copy of the line's bytes, so a line can be read on one thread and used on another.
struct KeptText {
    uint32_t offset = 0;
    uint32_t length = 0;
    bool made = false;  // a part of the made text, not of the line

    std::string_view In(std::string_view line, std::string_view madeText) const {
        return (made ? madeText : line).substr(offset, length);
    }
};

// Keeps text, read from line: where it stands in the line, or else appended to made. Inline: a
// signal line keeps over a dozen texts.
inline KeptText Keep(std::string_view line, std::string_view text, std::string& made) {
    if (text.empty())
        return {};
    const auto start = reinterpret_cast<std::uintptr_t>(line.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto length = static_cast<uint32_t>(text.size());
    if (at >= start && at + text.size() <= start + line.size())
        return {static_cast<uint32_t>(at - start), length, false};
    const auto offset = static_cast<uint32_t>(made.size());
    made.append(text);
    return {offset, length, true};
}

}  // namespace morvalen::dbc
