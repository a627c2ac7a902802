/*
 * Table tests for DurationNanoseconds, which turns an ISO 8601 duration text into nanoseconds or
 * none, and MillisecondsText, which prints nanoseconds as milliseconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "formats/fibex/FibexDuration.h"

namespace morvalen {
namespace {

constexpr int64_t kMs = 1'000'000;
// Nanoseconds in one second.
constexpr int64_t kS = 1'000 * kMs;

TEST(FibexDuration, NanosecondsOfADuration) {
    // Accepted are days, hours, minutes and seconds in that order, after P and T in capitals, with
    // surrounding whitespace trimmed. Only seconds take a fraction, which needs digits on both
    // sides and is cut after nine places. Years, months, signs, repeats and empty parts give none.
    // 9223372036 s is 9.223372036e18 ns, below the int64 maximum of about 9.2234e18, but one more
    // second goes past it.
    const struct {
        const char* text;
        std::optional<int64_t> nanoseconds;
    } cases[] = {
        {"PT0.1S", 100 * kMs},
        {"PT1S", kS},
        {"PT0.0125S", 12'500'000},
        {"PT.5S", std::nullopt},  // a fraction needs its whole part
        {"PT5.S", std::nullopt},
        {"PT0.000000001S", 1},
        {"PT0.0000000019S", 1},  // past nanoseconds dropped
        {"PT1M30S", 90 * kS},
        {"PT2H", 7'200 * kS},
        {"P1D", 86'400 * kS},
        {"P1DT1S", 86'401 * kS},
        {"P0Y0M0DT0H0M0.020S", 20 * kMs},  // the full form some tools write
        {" \n PT0.5S\t", 500 * kMs},
        {"PT0S", 0},
        {"P1M", std::nullopt},  // a month has no fixed length
        {"P1Y", std::nullopt},
        {"-PT1S", std::nullopt},
        {"P", std::nullopt},
        {"PT", std::nullopt},
        {"P1DT", std::nullopt},
        {"PT1D", std::nullopt},
        {"P1S", std::nullopt},
        {"PT1S1M", std::nullopt},  // out of order
        {"PT1S2S", std::nullopt},
        {"PT1H.5M", std::nullopt},
        {"PT1.5M", std::nullopt},  // only seconds have fractions
        {"PT1STT", std::nullopt},
        {"PT1", std::nullopt},
        {"100", std::nullopt},
        {"pt1s", std::nullopt},
        {"", std::nullopt},
        {"PT9223372036S", 9'223'372'036 * kS},
        {"PT9223372037S", std::nullopt},  // past what nanoseconds count
        {"P99999999999999999999D", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationNanoseconds(c.text), c.nanoseconds) << c.text;
}

TEST(FibexDuration, MillisecondsText) {
    // Milliseconds as a decimal with no trailing zeros and at most six places, so 12'500'000 ns
    // gives "12.5" and 1 ns gives "0.000001"; a negative value gives an empty text.
    const struct {
        int64_t nanoseconds;
        const char* text;
    } cases[] = {
        {100 * kMs, "100"},           {12'500'000, "12.5"},    {1, "0.000001"}, {0, "0"},
        {1'000'010 * kMs, "1000010"}, {1'234'567, "1.234567"}, {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MillisecondsText(c.nanoseconds), c.text) << c.nanoseconds;
}

}  // namespace
}  // namespace morvalen
