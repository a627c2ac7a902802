/*
 * Tests LayOutMessage, which places the signals of one message on a grid of 8 bits per byte. For
 * each bit it records the signals using it, whether they overlap, and which one is drawn. LayOut
 * passes every row of the list as the message, so each list here is one message, and the current
 * row picks the signal the layout centers on. Signals for different switch values may share bits
 * without overlapping. cut marks signals that run past the message's end, and runs outline the
 * drawn signal byte by byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "tests/views/detail/SignalRows.h"
#include "views/detail/MessageLayout.h"

namespace morvalen {
namespace {

using test::CanList;

std::vector<uint32_t> AllRows(const ShownList& shown) {
    std::vector<uint32_t> rows(shown.rows.size());
    // Row indexes 0 to n-1, in order.
    std::iota(rows.begin(), rows.end(), 0u);
    return rows;
}

MessageLayout LayOut(const ShownList& shown, std::size_t currentRow) {
    return LayOutMessage(shown, AllRows(shown), currentRow);
}

// The placed indexes of the signals that use one bit.
std::vector<uint32_t> Users(const MessageLayout& layout, int byte, int bit) {
    return layout.At(byte, bit).users;
}

// A multiplexed message: the switch in byte 0; A (m1) and B (m2) share byte 1; the plain C fills
// byte 2; D (m1) reaches from bit 4 of byte 2 into byte 3, where F (m2) shares its bits.
enum : uint32_t { S, A, B, C, D, F };
ShownList Multiplexed() {
    return CanList({
        {.name = "S", .start = 0, .multiplexing = "M"},
        {.name = "A", .start = 8, .multiplexing = "m1"},
        {.name = "B", .start = 8, .multiplexing = "m2"},
        {.name = "C", .start = 16},
        {.name = "D", .start = 20, .multiplexing = "m1"},
        {.name = "F", .start = 24, .length = 4, .multiplexing = "m2"},
    });
}

TEST(MessageLayout, SignalsOfOtherSwitchValuesShareBitsWithoutOverlap) {
    // Each signal is 8 bits long unless a length is given, and the message has 8 bytes.
    const MessageLayout layout = LayOut(Multiplexed(), B);
    ASSERT_EQ(layout.bytes, 8);
    ASSERT_EQ(layout.bits.size(), 64u);
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(Users(layout, 1, bit), (std::vector<uint32_t>{A, B})) << bit;
        EXPECT_FALSE(layout.At(1, bit).overlap) << bit;
        EXPECT_EQ(Users(layout, 0, bit), (std::vector<uint32_t>{S})) << bit;
    }
    for (int bit = 0; bit < 4; ++bit) {
        EXPECT_EQ(Users(layout, 3, bit), (std::vector<uint32_t>{D, F})) << bit;
        EXPECT_FALSE(layout.At(3, bit).overlap) << bit;
    }
}

TEST(MessageLayout, AMultiplexedSignalOverlapsAPlainOne) {
    const MessageLayout layout = LayOut(Multiplexed(), D);
    for (int bit = 0; bit < 8; ++bit) {
        // C is plain and D is multiplexed, so their shared upper half of byte 2 overlaps. Bits 0
        // to 3 belong to C alone.
        EXPECT_EQ(layout.At(2, bit).overlap, bit >= 4) << bit;
        const std::vector<uint32_t> users = bit >= 4 ? std::vector<uint32_t>{C, D} : std::vector<uint32_t>{C};
        EXPECT_EQ(Users(layout, 2, bit), users) << bit;
    }
    // Only byte 2's upper half overlaps.
    int overlaps = 0;
    for (const BitUse& use : layout.bits)
        overlaps += use.overlap ? 1 : 0;
    EXPECT_EQ(overlaps, 4);
}

TEST(MessageLayout, AMultiplexedSignalOverlapsTheSwitch) {
    const ShownList shown = CanList(
        {{.name = "S", .start = 0, .multiplexing = "M"}, {.name = "A", .start = 4, .multiplexing = "m1"}});
    // A takes bits 4 to 11, so bits 4 to 7 of byte 0 overlap the switch.
    const MessageLayout layout = LayOut(shown, 0);
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(layout.At(0, bit).overlap, bit >= 4) << bit;
}

struct ShownCase {
    const char* name;
    uint32_t current;
    uint32_t shownInByte1;  // where A and B share the bits
    uint32_t shownInByte3;  // where D and F share bits 0 to 3
};

class ShownSignalTest : public testing::TestWithParam<ShownCase> {};

// A shared bit is drawn for the current signal, else for one sent with it, else for the first.
TEST_P(ShownSignalTest, DrawsTheSignalThatGoesWithTheCurrentOne) {
    const MessageLayout layout = LayOut(Multiplexed(), GetParam().current);
    EXPECT_EQ(layout.current, GetParam().current);
    EXPECT_EQ(layout.At(1, 0).shown, GetParam().shownInByte1);
    EXPECT_EQ(layout.At(3, 0).shown, GetParam().shownInByte3);
}

// With F current (m2), byte 1 draws B because it also belongs to m2, and byte 3 draws F itself.
// With D current (m1), byte 1 draws A.
INSTANTIATE_TEST_SUITE_P(Cases, ShownSignalTest,
                         testing::Values(ShownCase{"CurrentA", A, A, D}, ShownCase{"CurrentB", B, B, F},
                                         ShownCase{"CurrentF", F, B, F}, ShownCase{"CurrentD", D, A, D},
                                         ShownCase{"PlainCurrentTakesTheFirst", C, A, D},
                                         ShownCase{"SwitchCurrentTakesTheFirst", S, A, D}),
                         [](const testing::TestParamInfo<ShownCase>& param) {
                             // Names each instantiated test after its case.
                             return std::string(param.param.name);
                         });

TEST(MessageLayout, RunsOutlineTheShownSignalByByte) {
    // With F current, byte 2 draws C, the first of its users, and byte 3 draws F over bits 3 down
    // to 0. The upper half of byte 3 has no run because no signal uses it.
    const MessageLayout layout = LayOut(Multiplexed(), F);
    const std::vector<BitRun> expected = {
        {0, 7, 0, S},
        {1, 7, 0, B},
        {2, 7, 0, C},
        {3, 3, 0, F},
    };
    EXPECT_EQ(layout.runs, expected);
}

TEST(MessageLayout, NamesAndMultiplexingOfTheSignals) {
    const MessageLayout layout = LayOut(Multiplexed(), A);
    ASSERT_EQ(layout.placed.size(), 6u);
    EXPECT_EQ(layout.placed[A].name, "A");  // the row's name is "A m1"
    EXPECT_EQ(layout.placed[A].multiplexing, "m1");
    EXPECT_EQ(layout.placed[A].tableRow, A);
    EXPECT_EQ(layout.placed[S].multiplexing, "M");
    EXPECT_TRUE(layout.placed[S].mux.isSwitch);
}

TEST(MessageLayout, CutAtTheMessagesEnd) {
    const ShownList shown = CanList({
        {.name = "Inside", .start = 0, .bytes = 2},
        {.name = "Across", .start = 12, .bytes = 2},
        {.name = "Beyond", .start = 16, .bytes = 2},
        {.name = "Moto", .start = 8, .length = 16, .motorola = true, .bytes = 2},
        {.name = "MotoOut", .start = 4, .length = 8, .motorola = true, .bytes = 2},
    });
    // Two bytes give 16 bits. Across starts at 12, so only bits 12 to 15 fit, which is 4 cells,
    // and it is cut. Beyond starts at 16, so it gets no cells and is cut.
    const MessageLayout layout = LayOut(shown, 0);
    ASSERT_EQ(layout.bytes, 2);
    ASSERT_EQ(layout.bits.size(), 16u);
    const bool cut[] = {false, true, true, false, true};
    const std::size_t cells[] = {8, 4, 0, 16, 4};
    for (std::size_t signal = 0; signal < layout.placed.size(); ++signal) {
        EXPECT_EQ(layout.placed[signal].bits.cut, cut[signal]) << signal;
        EXPECT_EQ(layout.placed[signal].bits.cells.size(), cells[signal]) << signal;
    }
}

TEST(MessageLayout, TheCurrentRowsLengthDecidesTheBytes) {
    ShownList shown =
        CanList({{.name = "A", .start = 0, .bytes = 64}, {.name = "B", .start = 500, .bytes = 64}});
    // The current row's data length decides the byte count. B's start bit 500 lies at bit 4 of
    // byte 62, because 500 is 62 times 8 plus 4.
    EXPECT_EQ(LayOut(shown, 1).bytes, 64);
    EXPECT_EQ(LayOut(shown, 1).At(62, 4).users, (std::vector<uint32_t>{1}));
    shown.rows.SetCell(0, kCanSlotDataLength, "100000");
    // A data length of 100000 is clamped to 256 bytes, and -3 gives 0 bytes and no bits.
    EXPECT_EQ(LayOut(shown, 0).bytes, 256);
    shown.rows.SetCell(0, kCanSlotDataLength, "-3");
    EXPECT_EQ(LayOut(shown, 0).bytes, 0);
    EXPECT_TRUE(LayOut(shown, 0).bits.empty());
}

TEST(MessageLayout, FibexPositionsAddThePdusPlace) {
    const ShownList shown = test::FibexList({
        {.name = "Little", .startBit = "12+32"},
        {.name = "Big", .startBit = "4+8", .bigEndian = true},
        {.name = "Plain", .startBit = "0", .length = 4},
    });
    const MessageLayout layout = LayOut(shown, 0);
    // 12 + 32 = 44: bit 4 of byte 5 up to bit 3 of byte 6.
    EXPECT_EQ(layout.placed[0].bits.cells.front(), (BitCell{5, 4}));
    EXPECT_EQ(layout.placed[0].bits.cells.back(), (BitCell{6, 3}));
    // 4 + 8 = 12, big-endian: bits 4 to 7 of byte 1, then bits 0 to 3 of byte 0.
    EXPECT_EQ(layout.placed[1].bits.cells.front(), (BitCell{1, 4}));
    EXPECT_EQ(layout.placed[1].bits.cells.back(), (BitCell{0, 3}));
    // Plain has 4 bits from bit 0, so it ends at bit 3 of byte 0.
    EXPECT_EQ(layout.placed[2].bits.cells.back(), (BitCell{0, 3}));
    // Byte 0's low half: the big-endian signal and the plain one.
    EXPECT_TRUE(layout.At(0, 0).overlap);
    EXPECT_FALSE(layout.At(0, 4).overlap);
}

}  // namespace
}  // namespace morvalen
