#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "table/BitPlacement.h"

namespace morvalen {
namespace {

// Bits low to high of one byte, in the order a placement lists them (least significant first).
std::vector<BitCell> Bits(int byte, int low, int high) {
    std::vector<BitCell> cells;
    for (int bit = low; bit <= high; ++bit)
        cells.push_back({byte, bit});
    return cells;
}

std::vector<BitCell> Then(std::vector<BitCell> first, const std::vector<BitCell>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct PlacementCase {
    const char* name;
    int64_t lsb;
    int64_t length;
    BitOrder order;
    int bytes;
    std::vector<BitCell> cells;
    bool cut;
};

class BitPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(BitPlacementTest, PlacesTheBits) {
    const PlacementCase& c = GetParam();
    const BitPlacement placement = PlaceBits(c.lsb, c.length, c.order, c.bytes);
    EXPECT_EQ(placement.cells, c.cells);
    EXPECT_EQ(placement.cut, c.cut);
}

// The bit set a reader checks messages with marks the same bits, and tells the same cut.
TEST_P(BitPlacementTest, MarksTheSameBits) {
    const PlacementCase& c = GetParam();
    std::vector<uint64_t> words((static_cast<std::size_t>(c.bytes) * 8 + 63) / 64, 0);
    MarkBits(c.lsb, c.length, c.order, c.bytes, words);
    std::vector<uint64_t> expected(words.size(), 0);
    for (const BitCell& cell : c.cells) {
        const auto position = static_cast<std::size_t>(cell.byte * 8 + cell.bit);
        expected[position / 64] |= uint64_t{1} << (position % 64);
    }
    EXPECT_EQ(words, expected);
    EXPECT_EQ(ReachesOutside(c.lsb, c.length, c.order, c.bytes), c.cut);
}

constexpr BitOrder kIntel = BitOrder::Intel;
constexpr BitOrder kMotorola = BitOrder::Motorola;

INSTANTIATE_TEST_SUITE_P(
    Cases, BitPlacementTest,
    testing::Values(
        PlacementCase{"IntelOneByte", 0, 8, kIntel, 8, Bits(0, 0, 7), false},
        PlacementCase{"IntelOneBit", 13, 1, kIntel, 8, {{1, 5}}, false},
        // Bit 7 of byte 0 goes on at bit 0 of byte 1.
        PlacementCase{"IntelAcrossBytes", 4, 8, kIntel, 8, Then(Bits(0, 4, 7), Bits(1, 0, 3)), false},
        PlacementCase{"IntelLastBit", 63, 1, kIntel, 8, {{7, 7}}, false},
        PlacementCase{"IntelPastTheEndIsCut", 60, 8, kIntel, 8, Bits(7, 4, 7), true},
        PlacementCase{"IntelBeforeTheStartIsCut", -2, 4, kIntel, 8, Bits(0, 0, 1), true},
        PlacementCase{"IntelWhollyOutside", 64, 4, kIntel, 8, {}, true},
        // DBC 7|16@0+: the most significant bit is bit 7 of byte 0, the least bit 0 of byte 1.
        PlacementCase{"MotorolaTwoBytes", 8, 16, kMotorola, 8, Then(Bits(1, 0, 7), Bits(0, 0, 7)), false},
        // DBC 11|12@0+: from bit 3 of byte 1 down to bit 0 of byte 2.
        PlacementCase{"MotorolaPartBytes", 16, 12, kMotorola, 8, Then(Bits(2, 0, 7), Bits(1, 0, 3)), false},
        // DBC 15|4@0+: all in byte 1, bits 15 down to 12.
        PlacementCase{"MotorolaInsideAByte", 12, 4, kMotorola, 8, Bits(1, 4, 7), false},
        // DBC 5|12@0+: from bit 5 of byte 0 down to bit 2 of byte 1.
        PlacementCase{"MotorolaOddStart", 10, 12, kMotorola, 8, Then(Bits(1, 2, 7), Bits(0, 0, 5)), false},
        // Going up from byte 0 leaves the message before its start.
        PlacementCase{"MotorolaPastByteZeroIsCut", 4, 8, kMotorola, 8, Bits(0, 4, 7), true},
        // A least significant bit behind the message's end: the upper bits come back into it.
        PlacementCase{"MotorolaFromBehindTheEndIsCut", 64, 16, kMotorola, 8, Bits(7, 0, 7), true},
        PlacementCase{"MotorolaWhollyBehind", 72, 8, kMotorola, 8, {}, true},
        PlacementCase{"ShortMessageCutsIntel", 12, 8, kIntel, 2, Bits(1, 4, 7), true},
        PlacementCase{"NoBytesCutsAll", 0, 8, kIntel, 0, {}, true},
        PlacementCase{"NoLengthNoBits", 8, 0, kIntel, 8, {}, false},
        PlacementCase{"NegativeLengthNoBits", 8, -5, kMotorola, 8, {}, false},
        // A damaged length costs no more than the message's bits.
        PlacementCase{"HugeLengthIntel", 0, 2147483647, kIntel, 1, Bits(0, 0, 7), true},
        PlacementCase{"HugeLengthMotorola", 7, 2147483647, kMotorola, 1, {{0, 7}}, true},
        PlacementCase{"HugeStart", 2147483647, 8, kMotorola, 64, {}, true}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace morvalen
