/*
 * Tests the conversion between code page 1252 and UTF-8 in both directions, the UTF-8 validity
 * check, DisplayUtf8, and the guess of UTF-16 from a file's first bytes. Each listed pair must
 * convert both ways, and all 256 single bytes must survive a round trip.
 */
#include <gtest/gtest.h>

#include "text/CodePage.h"

namespace morvalen::text {
namespace {

TEST(CodePage, ConvertsBetween1252AndUtf8) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    };
    const Case cases[] = {
        {"Polarit\xE4t", "Polarit\xC3\xA4t"},
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\x9F", "\xC5\xB8"},      // Y with diaeresis
        {"\x81", "\xC2\x81"},      // undefined in 1252: kept as its C1 control
        {"plain ASCII\t", "plain ASCII\t"},
        {"\xFF", "\xC3\xBF"},
    };
    // Every case is checked in both directions, so the two conversions must be exact inverses on
    // these inputs.
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        std::string back;
        EXPECT_TRUE(Utf8ToCp1252(c.utf8, back));
        EXPECT_EQ(back, c.cp1252);
    }
}

// All 256 byte values are in one string, so every single byte, including the ones that 1252 leaves
// undefined, must come back unchanged.
TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

// Failure is reported only through the false result. The contents of out after a failure are not
// checked.
TEST(CodePage, RefusesWhat1252CannotHold) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x82\xBD", out));      // rouble sign
    EXPECT_FALSE(Utf8ToCp1252("\xF0\x9F\x98\x80", out));  // emoji
    EXPECT_FALSE(Utf8ToCp1252("\xC3", out));              // cut sequence
}

TEST(CodePage, RecognisesValidUtf8) {
    EXPECT_TRUE(IsValidUtf8("abc \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("Polarit\xE4t"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));      // cut at the end
    // Input that is not valid UTF-8 is shown as converted from 1252, while valid UTF-8 comes back
    // unchanged.
    EXPECT_EQ(DisplayUtf8("Polarit\xE4t"), "Polarit\xC3\xA4t");
    EXPECT_EQ(DisplayUtf8("Polarit\xC3\xA4t"), "Polarit\xC3\xA4t");
}

TEST(CodePage, RecognisesUtf16ByItsStart) {
    struct Case {
        std::string_view start;
        bool utf16;
    };
    // In these cases the two listed two-byte starts count as UTF-16, as does text whose letters
    // alternate with zero bytes in either order. Plain text, a three-byte prefix before text, a
    // single byte, two zero bytes and empty input do not count.
    const Case cases[] = {
        {"\xFF\xFE", true},
        {"\xFE\xFF", true},
        {std::string_view("B\0O\0", 4), true},
        {std::string_view("\0B\0O", 4), true},
        {"BO_ 1", false},
        {"\xEF\xBB\xBF"
         "BO_",
         false},
        {"B", false},
        {std::string_view("\0\0", 2), false},
        {"", false},
    };
    // The start is copied into a std::string for printing, so the failure message shows which case
    // failed, zero bytes included.
    for (const Case& c : cases)
        EXPECT_EQ(LooksLikeUtf16(c.start), c.utf16) << testing::PrintToString(std::string(c.start));
}

}  // namespace
}  // namespace morvalen::text
