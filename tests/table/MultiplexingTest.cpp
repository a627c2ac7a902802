/*
 * Checks how ReadMultiplexing turns a short multiplexing text into a Multiplexing value, and how
 * ShownTogether and AnyShownTogether decide whether readings may appear together. The first suite
 * compares all three fields of each reading. In its cases a missing value, a letter, a sign,
 * trailing text or a value too large for uint64_t reads as plain: not multiplexed, value 0, no
 * switch. The second suite reads a list of texts and requires the answer of AnyShownTogether to
 * equal that of asking ShownTogether about every pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/Multiplexing.h"

namespace morvalen {
namespace {

// The fields after name are the expected reading of text; name also becomes the test's name.
struct ReadCase {
    const char* name;
    std::string text;
    bool multiplexed;
    uint64_t value;
    bool isSwitch;
};

class ReadMultiplexingTest : public testing::TestWithParam<ReadCase> {};

// Each field is compared on its own, so a failure names the field that differs.
TEST_P(ReadMultiplexingTest, Reads) {
    const Multiplexing read = ReadMultiplexing(GetParam().text);
    EXPECT_EQ(read.multiplexed, GetParam().multiplexed);
    EXPECT_EQ(read.value, GetParam().value);
    EXPECT_EQ(read.isSwitch, GetParam().isSwitch);
}

// Largest is 2^64 - 1, the most a uint64_t holds; one more must read as plain rather than wrap.
// "M3" is neither a switch nor multiplexed, so the value must follow a lower-case m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMultiplexingTest,
    testing::Values(ReadCase{"Plain", "", false, 0, false}, ReadCase{"Switch", "M", false, 0, true},
                    ReadCase{"Multiplexed", "m3", true, 3, false},
                    ReadCase{"MultiplexedSwitch", "m12M", true, 12, true},
                    ReadCase{"Largest", "m18446744073709551615", true, 18446744073709551615u, false},
                    ReadCase{"TooLargeIsPlain", "m18446744073709551616", false, 0, false},
                    ReadCase{"NoValueIsPlain", "m", false, 0, false},
                    ReadCase{"LetterIsPlain", "mx", false, 0, false},
                    ReadCase{"TrailingTextIsPlain", "m3X", false, 0, false},
                    ReadCase{"SignIsPlain", "m-1", false, 0, false},
                    ReadCase{"UpperCaseValueIsPlain", "M3", false, 0, false}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

// Each text is read into a Multiplexing, and together is the expected answer for the whole list.
struct TogetherCase {
    const char* name;
    std::vector<std::string> texts;
    bool together;
};

class ShownTogetherTest : public testing::TestWithParam<TogetherCase> {};

TEST_P(ShownTogetherTest, CountsAsThePairsDo) {
    std::vector<Multiplexing> users;
    for (const std::string& text : GetParam().texts)
        users.push_back(ReadMultiplexing(text));
    EXPECT_EQ(AnyShownTogether(users), GetParam().together);
    // The count must agree with asking every pair.
    bool anyPair = false;
    // b starts after a, so each unordered pair is asked once: with three texts, pairs (0,1), (0,2)
    // and (1,2).
    for (std::size_t a = 0; a < users.size(); ++a) {
        for (std::size_t b = a + 1; b < users.size(); ++b)
            anyPair = anyPair || ShownTogether(users[a], users[b]);
    }
    EXPECT_EQ(anyPair, GetParam().together);
}

// A plain reading goes with anything, and so does a switch with a multiplexed one. Two multiplexed
// readings go together only with equal values, as the first and third of m2, m1, m2 do. A switch's
// own value still counts: m4 with m5M is apart. With no text or one text there is no pair, so the
// answer is false.
INSTANTIATE_TEST_SUITE_P(Cases, ShownTogetherTest,
                         testing::Values(TogetherCase{"None", {}, false}, TogetherCase{"One", {""}, false},
                                         TogetherCase{"TwoPlain", {"", ""}, true},
                                         TogetherCase{"PlainAndSwitch", {"", "M"}, true},
                                         TogetherCase{"PlainAndMultiplexed", {"", "m1"}, true},
                                         TogetherCase{"SwitchAndMultiplexed", {"M", "m1"}, true},
                                         TogetherCase{"OtherValues", {"m1", "m2", "m3"}, false},
                                         TogetherCase{"SameValue", {"m2", "m1", "m2"}, true},
                                         TogetherCase{"SameValueOneASwitch", {"m4", "m4M"}, true},
                                         TogetherCase{"OtherValueOfASwitch", {"m4", "m5M"}, false}),
                         [](const testing::TestParamInfo<TogetherCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace morvalen
