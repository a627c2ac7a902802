#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table/BitPlacement.h"
#include "table/Multiplexing.h"
#include "table/ShownList.h"

namespace morvalen {

inline constexpr uint32_t kNoSignal = UINT32_MAX;

// A signal of the message with its bits.
struct PlacedSignal {
    std::size_t tableRow = 0;
    std::string name;          // UTF-8, without a multiplexer indicator
    std::string multiplexing;  // UTF-8 as the row writes it ("m3"); empty when plain
    Multiplexing mux;
    BitPlacement bits;
};

// Who uses one bit of the message.
struct BitUse {
    std::vector<uint32_t> users;  // indices into MessageLayout::placed, ascending
    // The signal the bit is drawn for: the current signal, else the first one shown together
    // with it, else the first; kNoSignal for an unused bit.
    uint32_t shown = kNoSignal;
    bool overlap = false;  // two signals that are shown at the same time share the bit
};

// Bits of one byte side by side that are drawn for the same signal: outlined and labelled as one.
struct BitRun {
    int byte = 0;
    int highBit = 0;
    int lowBit = 0;
    uint32_t signal = kNoSignal;

    friend bool operator==(const BitRun&, const BitRun&) = default;
};

// A message's bits and the signals on them, as the detail pane draws them.
struct MessageLayout {
    int bytes = 0;
    std::vector<PlacedSignal> placed;  // in the order of the rows given
    uint32_t current = kNoSignal;      // the current row's signal
    std::vector<BitUse> bits;          // bytes * 8 of them, bit b of byte n at n * 8 + b
    std::vector<BitRun> runs;          // by byte, from bit 7 down

    const BitUse& At(int byte, int bit) const { return bits[static_cast<std::size_t>(byte) * 8 + bit]; }
};

// The layout of the message whose table rows are messageRows (see MessageIndex), currentRow
// among them; its length is the current row's.
MessageLayout LayOutMessage(const ShownList& shown, std::span<const uint32_t> messageRows,
                            std::size_t currentRow);

}  // namespace morvalen
