#include "table/BitPlacement.h"

#include <algorithm>

namespace morvalen {
namespace {

int64_t FloorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// The signal's bit k (0 the least significant) as a position byte * 8 + bit.
int64_t Position(int64_t lsbPosition, int64_t k, BitOrder order) {
    if (order == BitOrder::Intel)
        return lsbPosition + k;
    const int64_t lsbByte = FloorDivide(lsbPosition, 8);
    const int64_t reach = lsbPosition - lsbByte * 8 + k;  // bits above bit 0 of the LSB's byte
    return (lsbByte - reach / 8) * 8 + reach % 8;
}

// The range [first, last) of bit numbers k whose position lies inside the message: computed, not
// walked, so that a length or start of billions (a damaged file) costs no more than a short one.
struct InsideRange {
    int64_t first;
    int64_t last;
};

InsideRange Inside(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes) {
    const int64_t messageBits = int64_t{messageBytes} * 8;
    if (order == BitOrder::Intel)
        return {std::max<int64_t>(0, -lsbPosition), std::min(length, messageBits - lsbPosition)};
    // Bit k lies in byte lsbByte - (offset + k) / 8, offset being the LSB's bit in its byte.
    const int64_t lsbByte = FloorDivide(lsbPosition, 8);
    const int64_t offset = lsbPosition - lsbByte * 8;
    return {std::max<int64_t>(0, (lsbByte - messageBytes + 1) * 8 - offset),
            std::min(length, (lsbByte + 1) * 8 - offset)};
}

}  // namespace

bool ReachesOutside(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes) {
    if (length < 1)
        return false;
    const InsideRange inside = Inside(lsbPosition, length, order, std::max(messageBytes, 0));
    return inside.first != 0 || inside.last != length;
}

void MarkBits(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes,
              std::span<uint64_t> words) {
    if (length < 1)
        return;
    const InsideRange inside = Inside(lsbPosition, length, order, std::max(messageBytes, 0));
    for (int64_t k = inside.first; k < inside.last;) {
        const auto position = static_cast<uint64_t>(Position(lsbPosition, k, order));
        // The bits that follow lie side by side up to the word's end (Intel) or the byte's
        // (Motorola): set as one run.
        const uint64_t room = order == BitOrder::Intel ? 64 - position % 64 : 8 - position % 8;
        const uint64_t run = std::min(room, static_cast<uint64_t>(inside.last - k));
        const uint64_t mask = run == 64 ? ~uint64_t{0} : (uint64_t{1} << run) - 1;
        words[position / 64] |= mask << (position % 64);
        k += static_cast<int64_t>(run);
    }
}

BitPlacement PlaceBits(int64_t lsbPosition, int64_t length, BitOrder order, int messageBytes) {
    BitPlacement placement;
    if (length < 1)
        return placement;
    const InsideRange inside = Inside(lsbPosition, length, order, std::max(messageBytes, 0));
    placement.cut = ReachesOutside(lsbPosition, length, order, messageBytes);
    for (int64_t k = inside.first; k < inside.last; ++k) {
        const int64_t position = Position(lsbPosition, k, order);
        placement.cells.push_back({static_cast<int>(position / 8), static_cast<int>(position % 8)});
    }
    return placement;
}

}  // namespace morvalen
