/*
 * Tests the readers of one signal row. ReadFibexStartBit splits FIBEX start bit text into a bit
 * and a PDU position. ReadSignalBits takes position, length and byte order from a CAN row.
 * SignalName takes a CAN name without its multiplexer indicator and a FIBEX name whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/views/detail/SignalRows.h"
#include "views/detail/SignalRow.h"

namespace morvalen {
namespace {

// One FIBEX start bit text with the bit and PDU position expected from it.
struct StartCase {
    std::string text;
    int64_t bit;
    int64_t pduPosition;
};

TEST(ReadFibexStartBit, BitAndPduPosition) {
    // Text without '+' gives PDU position 0, empty text gives bit 0 and position 0, and a '+' with
    // nothing after it leaves the position 0.
    const StartCase cases[] = {{"12+32", 12, 32}, {"7", 7, 0}, {"0+8", 0, 8}, {"", 0, 0}, {"5+", 5, 0}};
    for (const StartCase& c : cases) {
        const FibexStartBit start = ReadFibexStartBit(c.text);
        EXPECT_EQ(start.bit, c.bit) << c.text;
        EXPECT_EQ(start.pduPosition, c.pduPosition) << c.text;
    }
}

TEST(ReadSignalBits, CanFormatsTellTheByteOrder) {
    ShownList shown = test::CanList({{.name = "A", .start = 17, .length = 5}});
    const char* formats[] = {"Unsigned Intel",    "Signed Intel",    "Real32 Intel",
                             "Unsigned Motorola", "Signed Motorola", "Real64 Motorola"};
    for (const char* format : formats) {
        // Only the format slot changes between passes. Start 17 and length 5 stay. Any format
        // ending in "Motorola" gives Motorola order, and every other one gives Intel, whatever the
        // sign or real type.
        shown.rows.SetCell(0, kCanSlotFormat, format);
        const SignalBits bits = ReadSignalBits(Category::Can, shown.rows[0]);
        EXPECT_EQ(bits.lsbPosition, 17) << format;
        EXPECT_EQ(bits.length, 5) << format;
        EXPECT_EQ(bits.order,
                  std::string(format).ends_with("Motorola") ? BitOrder::Motorola : BitOrder::Intel);
    }
}

TEST(SignalName, CanNamesLoseTheirMultiplexerIndicator) {
    // CanSignalRow writes the first name slot as "Val m3", the name, a blank and the multiplexing
    // text. SignalName gives back "Val".
    const ShownList can = test::CanList({{.name = "Val", .multiplexing = "m3"}, {.name = "Plain"}});
    EXPECT_EQ(SignalName(Category::Can, can.rows[0], can.encoding), "Val");
    EXPECT_EQ(SignalName(Category::Can, can.rows[1], can.encoding), "Plain");
    // A FIBEX short name is taken whole.
    const ShownList fibex = test::FibexList({{.name = "Two words"}});
    EXPECT_EQ(SignalName(Category::Fibex, fibex.rows[0], fibex.encoding), "Two words");
}

}  // namespace
}  // namespace morvalen
