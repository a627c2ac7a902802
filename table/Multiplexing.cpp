/*
 * Parses a signal's multiplexing text and decides whether signals can share a message at the same
 * moment; AnyShownTogether gives the answer ShownTogether would give for some pair.
 */
#include "table/Multiplexing.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace morvalen {

Multiplexing ReadMultiplexing(std::string_view text) {
    Multiplexing read;
    if (text == "M") {
        read.isSwitch = true;
        return read;
    }
    if (!text.starts_with('m'))
        return read;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + 1, last, read.value);
    // The digits after 'm' must form a non-empty unsigned number that fits 64 bits, followed by
    // nothing or exactly "M"; "m", "mx" or "m3x" read as plain.
    if (error != std::errc() || end == text.data() + 1 || (end != last && std::string_view(end, last) != "M"))
        return {};
    read.multiplexed = true;
    read.isSwitch = end != last;
    return read;
}

bool ShownTogether(const Multiplexing& a, const Multiplexing& b) {
    return !a.multiplexed || !b.multiplexed || a.value == b.value;
}

bool AnyShownTogether(std::span<const Multiplexing> users) {
    // Counted instead of compared in pairs: a cell that many multiplexed signals share stays
    // cheap.
    std::size_t always = 0;
    std::vector<uint64_t> values;
    for (const Multiplexing& signal : users) {
        if (signal.multiplexed)
            values.push_back(signal.value);
        else
            ++always;
    }
    // Two always-sent signals clash, as does one with any multiplexed one; otherwise equal values
    // clash, found as neighbours after sorting: 3, 5, 3 sorts to 3, 3, 5.
    if (always >= 2 || (always == 1 && !values.empty()))
        return true;
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}

}  // namespace morvalen
