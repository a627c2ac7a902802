#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "text/NumberFormat.h"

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

TEST(FormatG, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale here";
    EXPECT_EQ(FormatG(0.5), "0.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatInt, WritesSignedDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-2), "-2");
    EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
}

}  // namespace
}  // namespace morvalen::text
