/*
 * Tests FindSubstring, which returns the offset of the first place a needle occurs in a text, or
 * npos. The table cases fix the edge results: an empty needle gives 0, and an empty text or a
 * longer needle gives npos. They also place matches at the ends of the text, at the sixteenth byte
 * and after near misses that share only the needle's first and last bytes. The oracle test checks
 * agreement with std::string_view::find on every needle of up to 20 bytes cut from several texts,
 * and on each with one bit changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "views/list/SubstringFind.h"

namespace morvalen {
namespace {

struct FindCase {
    const char* name;
    std::string text;
    std::string needle;
    std::size_t found;
};

class SubstringFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(SubstringFindTest, FindsTheFirstPlace) {
    EXPECT_EQ(FindSubstring(GetParam().text, GetParam().needle), GetParam().found);
}

constexpr std::size_t kNone = std::string_view::npos;
// kLong ends in sig_12_3 and a newline, so _12_3 starts six bytes before the end, and sig_12_34
// would need one byte past it.
const std::string kLong = "signal 3 of message 12: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nsig_12_3\n";

// In FirstAndLastBytesWithoutTheMiddle, sxx_4 and sig x4 begin and end like the needle, and the
// real sig_4 starts at 19. The needle def at 13 ends on the sixteenth byte, index 15, and fgh
// starts on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstringFindTest,
    testing::Values(FindCase{"EmptyNeedle", "abc", "", 0}, FindCase{"EmptyText", "", "a", kNone},
                    FindCase{"OneByte", "abcabc", "c", 2},
                    FindCase{"NeedleLongerThanText", "ab", "abc", kNone},
                    FindCase{"WholeText", "abc", "abc", 0},
                    FindCase{"FirstOfTwo", "xxxxxxxxxxxxxxxxxxxxabxxxxxxxxxxab", "ab", 20},
                    FindCase{"FirstAndLastBytesWithoutTheMiddle",
                             "sxx_4sigx4s__g4yyyysig_4" + std::string(20, 'y'), "sig_4", 19},
                    FindCase{"InTheLastBytes", kLong, "_12_3", kLong.size() - 6},
                    FindCase{"AcrossTheSixteenthByte", "0123456789abcdefghij", "def", 13},
                    FindCase{"StartingAtTheSixteenthByte", "0123456789abcdefghij", "fgh", 15},
                    FindCase{"CutOffByTheEnd", kLong, "sig_12_34", kNone},
                    FindCase{"NotThere", kLong, "sig_4", kNone}),
    [](const testing::TestParamInfo<FindCase>& param) { return std::string(param.param.name); });

// Every needle cut from a text, and each with one byte changed, against std::string_view::find,
// over texts long enough for several chunks of sixteen.
TEST(SubstringFindOracle, AgreesWithFind) {
    // The periodic ab text and the long run of a ending in b give a near match at almost every
    // offset. The repeated sixteen-byte sequence puts each needle in several chunks, so only the
    // first may be returned.
    const std::string texts[] = {
        kLong,
        "abababababababababababababababababababababab",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
        "0123456789abcdef0123456789abcdef0123456789abcdef!",
    };
    for (const std::string& text : texts) {
        for (std::size_t from = 0; from < text.size(); ++from) {
            for (std::size_t length = 1; from + length <= text.size() && length <= 20; ++length) {
                std::string needle = text.substr(from, length);
                ASSERT_EQ(FindSubstring(text, needle), std::string_view(text).find(needle)) << needle;
                // Flipping the lowest bit of the middle byte gives needles that may or may not
                // occur, and find decides which is expected.
                needle[length / 2] = static_cast<char>(needle[length / 2] ^ 1);
                ASSERT_EQ(FindSubstring(text, needle), std::string_view(text).find(needle)) << needle;
            }
        }
    }
}

}  // namespace
}  // namespace morvalen
