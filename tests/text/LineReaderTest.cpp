#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/LineReader.h"

namespace morvalen::text {
namespace {

std::vector<std::string> Lines(std::string_view bytes) {
    LineReader reader(bytes);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(LineReader, SplitsAtLineFeeds) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines("a\nb\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\nlast"), (L{"a", "last"}));
    EXPECT_EQ(Lines(""), L{});
    EXPECT_EQ(Lines("\n\n"), (L{"", ""}));
    EXPECT_EQ(Lines("a\rb\n"), (L{"a\rb"}));  // a lone CR stays in the line
    EXPECT_EQ(Lines("x\r"), (L{"x\r"}));      // only a CR before LF is dropped
    EXPECT_EQ(Lines("\r\n"), (L{""}));
}

TEST(LineReader, HasNoLengthLimit) {
    const std::string longLine(1 << 20, 'x');
    const auto lines = Lines(longLine + "\nnext");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), longLine.size());
}

// Counting line feeds agrees with the lines read: one fewer where the last line has no LF.
TEST(LineReader, CountsTheLineFeedsItSplitsAt) {
    for (const std::string_view bytes : {"", "a", "a\n", "a\r\nb", "\n\n\n", "x\ry\nz\n"}) {
        const std::size_t feeds = CountLineFeeds(bytes);
        EXPECT_EQ(feeds + (bytes.empty() || bytes.back() == '\n' ? 0 : 1), Lines(bytes).size()) << bytes;
    }
}

}  // namespace
}  // namespace morvalen::text
