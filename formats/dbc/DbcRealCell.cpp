#include "formats/dbc/DbcRealCell.h"

#include <cstddef>
#include <cstdlib>

#include "text/NumberFormat.h"

namespace morvalen::dbc {
namespace {

constexpr std::size_t kSignificantDigits = 6;
// Exponents a normal double holds with room to spare.
constexpr int kLargestExponent = 300;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How a decimal is written at the start of text: sign, digits, point, digits, exponent.
struct Written {
    std::size_t mantissaEnd = 0;
    std::size_t wholeDigits = 0;
    std::size_t significant = 0;       // significant digits of the mantissa
    std::size_t leadingZeros = 0;      // zeros after the point of a mantissa below 1
    bool canonical = false;            // no needless zero, no empty part
    bool oneDigitBeforePoint = false;  // and that digit not 0
    bool hasExponent = false;
    int exponent = 0;
    bool exponentReadable = false;  // one to four digits
};

Written Describe(std::string_view text) {
    Written written;
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    written.wholeDigits = pos - whole;
    written.oneDigitBeforePoint = written.wholeDigits == 1 && text[whole] != '0';
    written.canonical = written.wholeDigits == 1 || (written.wholeDigits > 1 && text[whole] != '0');
    written.significant = written.canonical && text[whole] != '0' ? written.wholeDigits : 0;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fraction = ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        written.canonical = written.canonical && pos > fraction && text[pos - 1] != '0';
        if (written.canonical && written.significant == 0) {
            while (text[fraction + written.leadingZeros] == '0')
                ++written.leadingZeros;
        }
        written.significant += pos - fraction - written.leadingZeros;
    }
    written.mantissaEnd = pos;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        written.hasExponent = true;
        std::size_t e = pos + 1;
        const bool negative = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '-' || text[e] == '+'))
            ++e;
        const std::size_t digits = e;
        while (e < text.size() && IsDigit(text[e]) && e - digits < 4)
            written.exponent = written.exponent * 10 + (text[e++] - '0');
        written.exponentReadable = e > digits && !(e < text.size() && IsDigit(text[e]));
        if (negative)
            written.exponent = -written.exponent;
    }
    return written;
}

}  // namespace

std::string_view RealCell(std::string_view line, LinePos pos, std::string& formatted) {
    std::size_t start = pos < 0 ? 0 : static_cast<std::size_t>(pos);
    while (start < line.size() && IsDbcSpace(line[start]))
        ++start;
    const std::string_view text = line.substr(start);
    const Written written = Describe(text);
    if (written.canonical && written.significant <= kSignificantDigits) {
        const char after = written.mantissaEnd < text.size() ? text[written.mantissaEnd] : '\0';
        // Fixed notation for 0.0001 to 999999, as FormatG writes it.
        if (!written.hasExponent && after != '.' && written.leadingZeros <= 3)
            return text.substr(0, written.mantissaEnd);
        // Scientific notation from a mantissa of one digit before the point, with the exponent
        // written in three digits at least.
        const bool scientific =
            written.exponent < -4 || written.exponent >= static_cast<int>(kSignificantDigits);
        if (written.hasExponent && written.exponentReadable && written.oneDigitBeforePoint && scientific &&
            std::abs(written.exponent) <= kLargestExponent) {
            formatted.assign(text.substr(0, written.mantissaEnd));
            formatted += written.exponent < 0 ? "e-" : "e+";
            const int magnitude = std::abs(written.exponent);
            formatted += static_cast<char>('0' + magnitude / 100);
            formatted += static_cast<char>('0' + magnitude / 10 % 10);
            formatted += static_cast<char>('0' + magnitude % 10);
            return formatted;
        }
    }
    formatted = text::FormatG(ReadRealAt(line, pos));
    return formatted;
}

}  // namespace morvalen::dbc
