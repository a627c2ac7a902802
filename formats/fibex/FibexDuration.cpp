/*
 * Reads an xs:duration into nanoseconds and writes nanoseconds back as a millisecond text. The
 * parser walks the designators left to right against a fixed component table, keeping the index of
 * the first component still allowed. Components must therefore come in order and at most once. The
 * T marker tells months from minutes, which share 'M'. Each addition is checked against int64
 * overflow first.
 */
#include "formats/fibex/FibexDuration.h"

#include <limits>

#include "text/NumberFormat.h"

namespace morvalen {
namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kMillisecond = 1'000'000;
constexpr int kFractionDigits = 9;

// The components of a duration in the order they must come; years and months count nothing.
struct Component {
    char designator;
    bool afterT;
    int64_t nanoseconds;  // 0: only a zero amount has a length
};
constexpr Component kComponents[] = {
    {'Y', false, 0},
    {'M', false, 0},
    {'D', false, 86'400 * kSecond},
    {'H', true, 3'600 * kSecond},
    {'M', true, 60 * kSecond},
    {'S', true, kSecond},
};
// The index of 'S' in kComponents, the only component that may take a fraction.
constexpr std::size_t kSeconds = 5;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimXmlSpace(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The digits at pos as a number, pos moved past them; none without a digit or past int64.
std::optional<int64_t> ReadDigits(std::string_view text, std::size_t& pos) {
    const std::size_t first = pos;
    int64_t value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const int digit = text[pos] - '0';
        // Checked before multiplying: value * 10 + digit exceeds the maximum exactly when value >
        // (max - digit) / 10.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (pos == first)
        return std::nullopt;
    return value;
}

// The nanoseconds of the decimal digits after a second's point.
int64_t FractionNanoseconds(std::string_view digits) {
    int64_t nanoseconds = 0;
    // Exactly nine digits are taken, with shorter fractions padded by zeros and longer ones cut:
    // "5" gives 500000000, "1234567891" gives 123456789.
    for (int i = 0; i < kFractionDigits; ++i) {
        const int digit =
            static_cast<std::size_t>(i) < digits.size() ? digits[static_cast<std::size_t>(i)] - '0' : 0;
        nanoseconds = nanoseconds * 10 + digit;
    }
    return nanoseconds;
}

}  // namespace

std::optional<int64_t> DurationNanoseconds(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text.empty() || text.front() != 'P')
        return std::nullopt;
    std::size_t pos = 1;
    std::size_t next = 0;  // the first component still allowed
    bool afterT = false;
    bool anyComponent = false;
    bool anyTimeComponent = false;
    int64_t total = 0;
    while (pos < text.size()) {
        if (text[pos] == 'T') {
            if (afterT)
                return std::nullopt;
            afterT = true;
            ++pos;
            continue;
        }
        const std::optional<int64_t> amount = ReadDigits(text, pos);
        if (!amount)
            return std::nullopt;
        std::string_view fraction;
        if (pos < text.size() && text[pos] == '.') {
            const std::size_t first = ++pos;
            while (pos < text.size() && IsDigit(text[pos]))
                ++pos;
            fraction = text.substr(first, pos - first);
            if (fraction.empty())
                return std::nullopt;
        }
        if (pos == text.size())
            return std::nullopt;
        const char designator = text[pos++];
        // The search starts at next and must match the T side too: in "PT1M" the months entry
        // fails on T and minutes (index 4) is found; in "PT1S1M" the search starts past seconds
        // and finds nothing.
        std::size_t component = next;
        while (component < std::size(kComponents) &&
               (kComponents[component].designator != designator || kComponents[component].afterT != afterT))
            ++component;
        if (component == std::size(kComponents) || (!fraction.empty() && component != kSeconds))
            return std::nullopt;
        const int64_t unit = kComponents[component].nanoseconds;
        // Years and months are accepted only with a zero amount: "P0Y" adds nothing, "P1M" is
        // rejected.
        if (unit == 0) {
            if (*amount != 0)
                return std::nullopt;
        } else {
            const int64_t added = component == kSeconds ? FractionNanoseconds(fraction) : 0;
            const int64_t room = std::numeric_limits<int64_t>::max() - total;
            // Room is what total can still grow by; the fraction is checked first, then the whole
            // amount against what is left. "PT1.5S" adds 1 * 1000000000 + 500000000 = 1500000000.
            if (added > room || *amount > (room - added) / unit)
                return std::nullopt;
            total += *amount * unit + added;
        }
        next = component + 1;
        anyComponent = true;
        anyTimeComponent = anyTimeComponent || afterT;
    }
    // Rejects "P" alone and a T with no time component after it, such as "P1DT".
    if (!anyComponent || (afterT && !anyTimeComponent))
        return std::nullopt;
    return total;
}

std::string MillisecondsText(int64_t nanoseconds) {
    if (nanoseconds < 0)
        return {};
    std::string text = text::FormatInt(nanoseconds / kMillisecond);
    const int64_t fraction = nanoseconds % kMillisecond;
    if (fraction == 0)
        return text;
    // Adding a million gives seven digits starting with 1, so dropping that digit keeps leading
    // zeros: 12500000 ns gives "12", fraction 500000, digits "500000", trimmed to "5", text
    // "12.5".
    std::string digits = text::FormatInt(fraction + kMillisecond).substr(1);  // six digits, zeros kept
    while (digits.back() == '0')
        digits.pop_back();
    return text + '.' + digits;
}

}  // namespace morvalen
