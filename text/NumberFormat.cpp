#include "text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace morvalen::text {
namespace {

constexpr int kSignificantDigits = 6;

void DropTrailingZeros(std::string& digits) {
    if (digits.find('.') == std::string::npos)
        return;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (!digits.empty() && digits.back() == '.')
        digits.pop_back();
}

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatInt(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatG(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // The exponent after rounding to six significant digits decides between the two forms.
    const std::string scientific = ToChars(value, std::chars_format::scientific, kSignificantDigits - 1);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    if (exponent >= -4 && exponent < kSignificantDigits) {
        std::string fixed = ToChars(value, std::chars_format::fixed, kSignificantDigits - 1 - exponent);
        DropTrailingZeros(fixed);
        return fixed;
    }
    std::string mantissa = scientific.substr(0, e);
    DropTrailingZeros(mantissa);
    const int magnitude = std::abs(exponent);
    std::string exponentDigits = FormatInt(magnitude);
    if (exponentDigits.size() < 3)
        exponentDigits.insert(0, 3 - exponentDigits.size(), '0');
    return mantissa + (exponent < 0 ? "e-" : "e+") + exponentDigits;
}

}  // namespace morvalen::text
