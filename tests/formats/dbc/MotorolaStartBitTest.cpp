/*
 * Checks MotorolaStartBit against fixed pairs of start bit and length, including length 0, a
 * negative start, and the 32-bit extremes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "formats/dbc/DbcReader.h"

namespace morvalen {
namespace {

TEST(MotorolaStartBit, GivesTheLeastSignificantBit) {
    struct Case {
        const char* name;
        int32_t start;
        int32_t length;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Counting down length−1 bits in big-endian order: start 12 is byte 1 bit 4, and 12 bits end
    // at byte 2 bit 1, which is 17. Start 0 with 8 bits ends at byte 1 bit 1, which is 9.
    const Case cases[] = {
        {"one byte", 7, 8, 0},
        {"two bytes", 7, 16, 8},
        {"two bits inside a byte", 3, 2, 2},
        {"twelve bits across bytes", 12, 12, 17},
        {"eight bytes", 7, 64, 56},
        {"one bit", 0, 1, 0},
        {"four bits inside a byte", 4, 4, 1},
        {"byte 0 bit 0 over eight bits", 0, 8, 9},
        {"second byte, two bytes", 15, 16, 16},
        {"zero length", 7, 0, 8},
        {"negative start truncates towards zero", -1, 8, 8},
        {"sum wraps in 32 bits", kMax, kMax, 1},
        {"smallest start", kMin, 0, -2147483631},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MotorolaStartBit(c.start, c.length), c.expected) << c.name;
}

}  // namespace
}  // namespace morvalen
