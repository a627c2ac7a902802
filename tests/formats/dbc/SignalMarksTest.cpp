#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formats/dbc/SignalContext.h"
#include "formats/dbc/SignalMarks.h"

namespace morvalen {
namespace {

using dbc::Find;
using dbc::kNone;
using dbc::LinePos;

// Each mark found by its own search, as the fields are defined.
dbc::SignalMarks SearchedOneByOne(const std::string& line) {
    dbc::SignalMarks marks;
    marks.colon = Find(line, ':', 3);
    marks.bar = Find(line, '|', 3);
    marks.at = Find(line, '@', 3);
    marks.paren = Find(line, '(', 3);
    marks.comma = Find(line, ',', 3);
    marks.bracket = Find(line, '[', 3);
    marks.firstQuote = Find(line, '"', 3);
    marks.quoteAfterComma = marks.comma == kNone ? kNone : Find(line, '"', marks.comma);
    return marks;
}

// Lines of every length up to a few chunks of sixteen and past the first 64 bytes, the marks anywhere,
// repeated, or missing.
TEST(SignalMarks, FoundWhereSearchesOneByOneFindThem) {
    std::mt19937 random(7);
    const std::string alphabet = ":|@(,[\"a ]";
    for (int round = 0; round < 5000; ++round) {
        std::string line = "SG_";
        const std::size_t length = random() % 140;
        for (std::size_t k = 0; k < length; ++k)
            line += alphabet[random() %
                             (round % 3 == 0 ? alphabet.size() : 2 + random() % (alphabet.size() - 1))];
        const dbc::SignalMarks marks = dbc::MarkSignalLine(line);
        const dbc::SignalMarks expected = SearchedOneByOne(line);
        EXPECT_EQ(marks.colon, expected.colon) << line;
        EXPECT_EQ(marks.bar, expected.bar) << line;
        EXPECT_EQ(marks.at, expected.at) << line;
        EXPECT_EQ(marks.paren, expected.paren) << line;
        EXPECT_EQ(marks.comma, expected.comma) << line;
        EXPECT_EQ(marks.bracket, expected.bracket) << line;
        EXPECT_EQ(marks.UnitQuote(), expected.UnitQuote()) << line;
        // The range's marks, where given, are the ones a search finds, and read the same range.
        const LinePos rangeBar = expected.bracket == kNone ? kNone : Find(line, '|', expected.bracket);
        const LinePos rangeClose = rangeBar == kNone ? kNone : Find(line, ']', rangeBar);
        if (marks.rangeBar != kNone || marks.rangeClose != kNone) {
            EXPECT_EQ(marks.rangeBar, rangeBar) << line;
            EXPECT_EQ(marks.rangeClose, rangeClose) << line;
        }
        const dbc::ValueRange range =
            dbc::ReadRange(line, marks.bracket, marks.UnitQuote(), marks.rangeBar, marks.rangeClose);
        const dbc::ValueRange searched = dbc::ReadRange(line, expected.bracket, expected.UnitQuote());
        EXPECT_EQ(range.minimum, searched.minimum) << line;
        EXPECT_EQ(range.maximum, searched.maximum) << line;
    }
}

}  // namespace
}  // namespace morvalen
