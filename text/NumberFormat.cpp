#include "text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace morvalen::text {
namespace {

constexpr int kSignificantDigits = 6;

// A number in the form to_chars writes with chars_format::scientific: "-1.2345e-05".
struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, without the point
    int exponent = 0;    // power of ten of the first digit
};

Decimal SplitScientific(std::string_view text) {
    Decimal decimal;
    std::size_t p = 0;
    if (text[p] == '-') {
        decimal.negative = true;
        ++p;
    }
    const std::size_t e = text.find('e', p);
    for (; p < e; ++p) {
        if (text[p] != '.')
            decimal.digits += text[p];
    }
    const std::size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), decimal.exponent);
    return decimal;
}

// NaN and the infinities as "%g" writes them; nullptr for a finite value.
const char* NonFiniteText(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    return nullptr;
}

// The digits as "%g" lays them out: fixed notation for powers of ten from -4 to 5, else
// scientific with a three-digit exponent; trailing zeros of the digits dropped.
std::string LayOutG(Decimal decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();

    std::string out;
    if (decimal.negative)
        out += '-';
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent < 0) {
            out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            out.append(digits, 0, std::min(whole, digits.size()));
            if (digits.size() < whole)
                out.append(whole - digits.size(), '0');
            else if (digits.size() > whole)
                out.append(".").append(digits, whole);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1)
        out.append(".").append(digits, 1);
    out += exponent < 0 ? "e-" : "e+";
    const std::string magnitude = FormatInt(std::abs(exponent));
    if (magnitude.size() < 3)
        out.append(3 - magnitude.size(), '0');
    return out + magnitude;
}

}  // namespace

std::string FormatInt(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatG(double value) {
    if (const char* text = NonFiniteText(value))
        return text;

    // Whole numbers of six digits or fewer, the most common factors and offsets, are their digits.
    if (std::fabs(value) < 1e6 && value == std::trunc(value))
        return std::signbit(value) && value == 0 ? "-0" : FormatInt(static_cast<int64_t>(value));

    // The significant digits and the exponent after rounding to six digits. For a normal double
    // the shortest form that reads back as the same value is that rounding whenever it has six
    // digits or fewer (it lies far closer to the value than any rounding boundary); subnormals
    // carry too few bits for that and take the rounding conversion.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    Decimal decimal = SplitScientific(std::string_view(buffer, result.ptr));
    if (decimal.digits.size() > kSignificantDigits || std::fpclassify(value) == FP_SUBNORMAL) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               kSignificantDigits - 1);
        decimal = SplitScientific(std::string_view(buffer, result.ptr));
    }
    return LayOutG(std::move(decimal));
}

std::string FormatShortestG(double value) {
    if (const char* text = NonFiniteText(value))
        return text;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return LayOutG(SplitScientific(std::string_view(buffer, result.ptr)));
}

}  // namespace morvalen::text
