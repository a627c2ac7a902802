/*
 * Checks ReadInteger and ReadReal, which read a number from a position in text and stop at the
 * first character that cannot extend it. Each table row names its case, and gtest prints that name
 * on a failure. ReadInteger also reports where reading ended; ReadReal's end is not checked here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "text/NumberRead.h"

namespace morvalen::text {
namespace {

struct IntegerCase {
    const char* name;
    std::string_view text;
    std::size_t pos;
    int32_t value;
    // This is where reading stopped. It is pos itself when no digit was read, as in "abc", "-" and
    // "- 5", and also when pos lies past the end.
    std::size_t end;
};

TEST(ReadInteger, ReadsTheDocumentedForms) {
    const IntegerCase cases[] = {
        {"plain", "123", 0, 123, 3},
        {"leading white space of every kind", " \t\n\v\f\r42x", 0, 42, 8},
        {"plus sign", "+7", 0, 7, 2},
        {"minus sign", "-40", 0, -40, 3},
        {"stops at the first other character", "12ab34", 0, 12, 2},
        {"no digits gives 0 and no end advance", "abc", 0, 0, 0},
        {"sign without digits", "-", 0, 0, 0},
        {"empty", "", 0, 0, 0},
        {"from a position", "BO_ 100 X: 8", 4, 100, 7},
        {"position past the end", "12", 5, 0, 5},
        {"extended id wraps to negative", "2147483748", 0, -2147483548, 10},
        {"accumulates modulo 2^32", "4294967297", 0, 1, 10},
        {"decimal point ends the number", "0.25", 0, 0, 1},
        {"exponent form reads the mantissa", "1e-005", 0, 1, 1},
        {"blank between sign and digits", "- 5", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // 999 matches no expected end, so a call that leaves end unwritten fails the check.
        std::size_t end = 999;
        EXPECT_EQ(ReadInteger(c.text, c.pos, &end), c.value) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
}

struct RealCase {
    const char* name;
    std::string_view text;
    double value;
};

TEST(ReadReal, ReadsTheLongestDecimalPrefix) {
    const RealCase cases[] = {
        {"plain", "0.5", 0.5},
        {"comma ends the number", "1,0)", 1.0},
        {"negative", " -40", -40.0},
        {"plus sign", "+2.5", 2.5},
        {"exponent", "1e-005", 1e-5},
        {"exponent without digits is not part", "3e", 3.0},
        {"leading point", ".25", 0.25},
        {"trailing point", "7.", 7.0},
        {"lone point", ".", 0.0},
        {"nothing", "abc", 0.0},
        {"empty", "", 0.0},
        {"hex is not read", "0x10", 0.0},
        {"inf is not read", "inf", 0.0},
        {"underflow", "1e-999", 0.0},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so these rows check which number was
    // read, not its last bit.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadReal(c.text), c.value) << c.name;
}

TEST(ReadReal, OverflowGivesSignedInfinity) {
    EXPECT_TRUE(std::isinf(ReadReal("1e999")));
    EXPECT_LT(ReadReal("-1e999"), 0.0);
    // A plain integer of 401 digits overflows as well, with no exponent at all.
    EXPECT_TRUE(std::isinf(ReadReal("1" + std::string(400, '0'))));
}

TEST(ReadReal, ReadsFromAPosition) {
    EXPECT_DOUBLE_EQ(ReadReal("(0.1,-3)", 1), 0.1);
}

}  // namespace
}  // namespace morvalen::text
