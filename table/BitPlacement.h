#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvalen {

// How a signal's bits run from its least significant bit, counted byte * 8 + bit.
enum class BitOrder {
    Intel,     // upward through the message: bit 7 of a byte continues at bit 0 of the next
    Motorola,  // big-endian: bit 7 of a byte continues at bit 0 of the byte before
};

// One bit of a message.
struct BitCell {
    int byte = 0;
    int bit = 0;  // 0 is the least significant bit of the byte

    friend bool operator==(const BitCell&, const BitCell&) = default;
};

// Where a signal's bits lie in a message.
struct BitPlacement {
    std::vector<BitCell> cells;  // the bits inside the message, least significant first
    bool cut = false;            // some of the signal's bits lie outside the message
};

// The bits of a signal of length bits whose least significant bit is at lsbPosition (byte * 8 +
// bit, may lie outside the message) in a message of messageBytes bytes. A length below 1 has no
// bits.
BitPlacement PlaceBits(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes);

// Whether some of such a signal's bits lie outside the message.
bool ReachesOutside(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes);

// Sets the bits of such a signal that lie inside the message in words (bit position p is bit
// p % 64 of word p / 64; words cover the message), without building a placement: cheap enough
// for every signal of a big file.
void MarkBits(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes,
              std::span<uint64_t> words);

}  // namespace morvalen
