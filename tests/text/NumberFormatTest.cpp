#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen::text {
namespace {

struct Case {
    double value;
    const char* text;
};

TEST(FormatG, WritesSixSignificantDigitsWithAThreeDigitExponent) {
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {0.5, "0.5"},
        {-40.0, "-40"},
        {0.1, "0.1"},
        {1e-5, "1e-005"},
        {1e6, "1e+006"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+006"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {999999.5, "1e+006"},
        {3.14159265, "3.14159"},
        {-0.000012, "-1.2e-005"},
        {1e100, "1e+100"},
        {1.5e-300, "1.5e-300"},
        {100.0, "100"},
        {0.05, "0.05"},
        {2.5e15, "2.5e+015"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatG(c.value), c.text) << c.value;
}

// The C library's "%g" in the "C" locale, with the exponent widened to three digits.
std::string ReferenceG(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    if (e != std::string::npos && text.size() - e == 4)  // "e+05": two exponent digits
        text.insert(e + 2, "0");
    return text;
}

TEST(FormatG, AgreesWithTheCLibraryOverManyValues) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(FormatG(value), ReferenceG(value)) << value;
    }
    // Short decimals as DBC files write them, and values that round up to the next power of ten.
    for (double value :
         {0.01, 0.25, 1e-3, 0.001, 0.0625, 3.90625e-3, 9.999995, 99999.95, 0.000099999, 123456.5, 1234565.0,
          -0.5, -0.0, 999999.0, -999999.0, 1e6, 40.0, 5e-324, 1.7976931348623157e308}) {
        EXPECT_EQ(FormatG(value), ReferenceG(value)) << value;
    }
}

TEST(FormatShortestG, WritesEveryDigitTheRoundTripNeeds) {
    const Case cases[] = {
        {90.0 / 32768, "0.00274658203125"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1, "0.1"},
        {1e-5, "1e-005"},
        {1e6, "1e+006"},
        {1234567.0, "1.234567e+006"},
        {123456.0, "123456"},
        {0.0001, "0.0001"},
        {-40.0, "-40"},
        {0.0, "0"},
        {-0.0, "-0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatShortestG(c.value), c.text) << c.value;
    EXPECT_EQ(FormatShortestG(-std::numeric_limits<double>::infinity()), "-inf");
}

// Every value reads back the same; where six digits are enough the text is FormatG's.
TEST(FormatShortestG, ReadsBackAndAgreesWithFormatGWhereSixDigitsSuffice) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_int_distribution<int> shortDigits(0, 99999);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(ReadReal(FormatShortestG(value)), value) << FormatShortestG(value);
        // A decimal of five digits reads as the double whose shortest form it is.
        const double shortValue =
            ReadReal(std::to_string(shortDigits(random)) + "e" + std::to_string(exponent(random)));
        ASSERT_EQ(FormatShortestG(shortValue), FormatG(shortValue)) << shortValue;
    }
}

// The GUI runs in the user's locale, where the C library writes and reads a decimal comma.
TEST(NumberText, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale here";
    char cLibrary[16];
    std::snprintf(cLibrary, sizeof cLibrary, "%g", 0.5);
    EXPECT_STREQ(cLibrary, "0,5");  // the locale is in force
    EXPECT_EQ(FormatG(0.5), "0.5");
    EXPECT_EQ(FormatG(1.25e-7), "1.25e-007");
    EXPECT_DOUBLE_EQ(ReadReal("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(ReadReal("1,5"), 1.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatInt, WritesSignedDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-2), "-2");
    EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
}

}  // namespace
}  // namespace morvalen::text
