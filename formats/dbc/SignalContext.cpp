/*
 * Reads the value range of a signal line and the multiplexer indicator of a signal name, both as
 * views into the text given.
 */
#include "formats/dbc/SignalContext.h"

#include <algorithm>

namespace morvalen::dbc {

ValueRange ReadRange(std::string_view line, LinePos open, LinePos before, LinePos foundBar,
                     LinePos foundClose) {
    // A before past the line's end is clamped to the end.
    const std::size_t end =
        before == kNone ? line.size() : std::min(static_cast<std::size_t>(before), line.size());
    if (open == kNone || static_cast<std::size_t>(open) >= end)
        return {};
    // Byte loops: the bar and the bracket stand a few bytes on, closer than a library search pays.
    const auto next = [&](std::size_t k, char c) {
        while (k < end && line[k] != c)
            ++k;
        return k;
    };
    // The caller's positions are used only as a pair; otherwise both are searched for from open.
    const bool found = foundBar != kNone && foundClose != kNone;
    const std::size_t bar =
        found ? static_cast<std::size_t>(foundBar) : next(static_cast<std::size_t>(open), '|');
    const std::size_t close = found ? static_cast<std::size_t>(foundClose) : next(bar, ']');
    // Without a '|' the bar lands on end, so close does too: "[0|255]" with open 0 gives "0" and
    // "255".
    if (close >= end)
        return {};
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    return {TrimBlanks(line.substr(first, bar - first)), TrimBlanks(line.substr(bar + 1, close - bar - 1))};
}

std::string_view MultiplexIndicator(std::string_view name) {
    const std::size_t blank = name.find(' ');
    return blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1);
}

}  // namespace morvalen::dbc
