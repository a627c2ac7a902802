#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace morvalen {

// A signal's place in its message's multiplexing, read from "M" (the switch), "m3" (sent when
// the switch holds 3), "m3M" (both: a switch of its own, sent when its switch holds 3) or empty.
struct Multiplexing {
    bool multiplexed = false;  // sent only for one value of a switch
    uint64_t value = 0;        // that value, when multiplexed
    bool isSwitch = false;
};

// The multiplexing a row's text names; a text of another form reads as plain.
Multiplexing ReadMultiplexing(std::string_view text);

// True when the two signals can be in one message at the same time: either is sent always
// (plain or a plain switch), or both are sent for the same switch value.
bool ShownTogether(const Multiplexing& a, const Multiplexing& b);

// True when any two of the signals are shown together.
bool AnyShownTogether(std::span<const Multiplexing> users);

}  // namespace morvalen
