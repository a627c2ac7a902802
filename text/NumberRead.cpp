#include "text/NumberRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "text/AsciiText.h"

namespace morvalen::text {
namespace {

std::size_t SkipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsAsciiSpace(text[pos]))
        ++pos;
    return pos;
}

// Power of ten of the first significant digit of a well-formed decimal number, saturated.
int64_t DecimalMagnitude(std::string_view number) {
    std::size_t p = 0;
    if (p < number.size() && (number[p] == '+' || number[p] == '-'))
        ++p;
    int64_t magnitude = 0;
    bool significant = false;
    while (p < number.size() && IsAsciiDigit(number[p])) {
        if (significant || number[p] != '0') {
            if (significant)
                ++magnitude;
            significant = true;
        }
        ++p;
    }
    if (p < number.size() && number[p] == '.') {
        ++p;
        while (p < number.size() && IsAsciiDigit(number[p])) {
            if (!significant) {
                --magnitude;
                if (number[p] != '0')
                    significant = true;
            }
            ++p;
        }
    }
    if (p < number.size() && (number[p] == 'e' || number[p] == 'E')) {
        ++p;
        const bool negative = p < number.size() && number[p] == '-';
        if (p < number.size() && (number[p] == '+' || number[p] == '-'))
            ++p;
        int64_t exponent = 0;
        while (p < number.size() && IsAsciiDigit(number[p])) {
            exponent = std::min<int64_t>(exponent * 10 + (number[p] - '0'), int64_t{1} << 40);
            ++p;
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

}  // namespace

int32_t ReadInteger(std::string_view text, std::size_t pos, std::size_t* end) {
    const std::size_t start = pos;
    bool negative = false;
    // Most numbers start with their first digit: no space or sign to pass over.
    if (pos < text.size() && !IsAsciiDigit(text[pos])) {
        pos = SkipSpace(text, pos);
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
    }
    uint32_t value = 0;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && IsAsciiDigit(text[pos])) {
        value = value * 10u + static_cast<uint32_t>(text[pos] - '0');
        ++pos;
    }
    if (end)
        *end = pos > digitsStart ? pos : start;
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

double ReadReal(std::string_view text, std::size_t pos) {
    pos = SkipSpace(text, pos);
    // Find the longest prefix of the form [sign] digits [. digits] [(e|E) [sign] digits].
    std::size_t p = pos;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    std::size_t mantissaDigits = 0;
    while (p < text.size() && IsAsciiDigit(text[p]))
        ++p, ++mantissaDigits;
    if (p < text.size() && text[p] == '.') {
        std::size_t q = p + 1;
        std::size_t fraction = 0;
        while (q < text.size() && IsAsciiDigit(text[q]))
            ++q, ++fraction;
        if (mantissaDigits + fraction > 0) {
            p = q;
            mantissaDigits += fraction;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            ++q;
        std::size_t exponentDigits = 0;
        while (q < text.size() && IsAsciiDigit(text[q]))
            ++q, ++exponentDigits;
        if (exponentDigits > 0)
            p = q;
    }
    // from_chars is locale-independent (the GUI sets the user's locale, where the decimal
    // separator may be a comma) and does not take the leading '+' that the prefix may have.
    std::size_t first = pos;
    if (text[first] == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + first, text.data() + p, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Like strtod: an overflow gives infinity, an underflow zero, both with the sign.
        value = DecimalMagnitude(text.substr(first, p - first)) > 0 ? HUGE_VAL : 0.0;
        if (text[first] == '-')
            value = -value;
    }
    return value;
}

}  // namespace morvalen::text
