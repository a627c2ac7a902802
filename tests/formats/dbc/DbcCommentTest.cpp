/*
 * Checks how signal comment lines (CM_ SG_) reach the comment slot of rows, and how quoted strings
 * that stay open past their line are followed. Each test builds DBC text, reads it with ReadFill
 * as one or more files of a fill, and compares the comment slot row by row. The cases cover
 * matching by message id and exact signal name, and escape rules for quotes and backslashes. They
 * also cover strings that span lines, and the rule that a comment reaches only rows read before
 * it, including rows of earlier files in the same fill.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/formats/dbc/DbcTestRows.h"

namespace morvalen {
namespace {

using testing::ReadFill;

// Two messages give three rows, in this order: A.Speed, A.Gear, B.Speed. The name Speed appears in
// both messages, so a case must use the id to pick the right row.
constexpr std::string_view kTwoMessages =
    "BO_ 100 A: 8 N\n"
    " SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\n"
    " SG_ Gear : 16|4@1+ (1,0) [0|0] \"\" X\n"
    "BO_ 200 B: 8 N\n"
    " SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\n";

// Collects the comment slot of each row in row order, so one comparison checks both the rows
// reached and the rows left alone.
std::vector<std::string> Comments(const RowTable& rows) {
    std::vector<std::string> comments;
    for (const RowView row : rows)
        comments.emplace_back(SlotText(row, kCanSlotComment));
    return comments;
}

using Texts = std::vector<std::string>;

TEST(DbcCommentLine, ReachesTheRowsItNames) {
    struct Case {
        const char* name;
        std::string_view comments;
        Texts expected;  // comment of rows A.Speed, A.Gear, B.Speed
    };
    // Only CM_ SG_ lines with a message id, an exact signal name and a quoted text set a row's
    // comment, and a later line for the same signal replaces an earlier one. Inside the text, a
    // backslash is dropped only where it escapes a quote. A run of three backslashes before a
    // quote reads as two backslashes and a quote, and the string stays open. A run of two
    // backslashes before a quote is kept as two, and that quote closes the string.
    const Case cases[] = {
        {"signal of the first message", "CM_ SG_ 100 Speed \"front axle\";\n", {"front axle", "", ""}},
        {"same name in another message", "CM_ SG_ 200 Speed \"rear\";\n", {"", "", "rear"}},
        {"later comment replaces", "CM_ SG_ 100 Gear \"one\";\nCM_ SG_ 100 Gear \"two\";\n", {"", "two", ""}},
        {"indented comment line", "\t CM_ SG_ 100 Gear \"g\";\n", {"", "g", ""}},
        {"empty comment", "CM_ SG_ 100 Gear \"\";\n", {"", "", ""}},
        {"unknown id", "CM_ SG_ 101 Speed \"x\";\n", {"", "", ""}},
        {"unknown name", "CM_ SG_ 100 Speedo \"x\";\n", {"", "", ""}},
        {"name compared case-sensitively", "CM_ SG_ 100 speed \"x\";\n", {"", "", ""}},
        {"message comment not read", "CM_ BO_ 100 \"message\";\n", {"", "", ""}},
        {"node and network comments not read", "CM_ BU_ N \"node\";\nCM_ \"network\";\n", {"", "", ""}},
        {"lower-case keyword", "cm_ SG_ 100 Speed \"x\";\n", {"", "", ""}},
        {"no blank after the id", "CM_ SG_ 100\"x\";\n", {"", "", ""}},
        {"no quotes", "CM_ SG_ 100 Speed x;\n", {"", "", ""}},
        {"escaped quotes kept as quotes",
         "CM_ SG_ 100 Gear \"the \\\"D\\\" gear\";\n",
         {"", "the \"D\" gear", ""}},
        {"escaped quote at the start", "CM_ SG_ 100 Gear \"\\\"quoted\\\"\";\n", {"", "\"quoted\"", ""}},
        {"backslash not before a quote stays", "CM_ SG_ 100 Gear \"a\\b\";\n", {"", "a\\b", ""}},
        {"id with a sign", "CM_ SG_ +100 Gear \"plus\";\n", {"", "plus", ""}},
        {"two blanks before the id", "CM_ SG_  100 Gear \"g\";\n", {"", "g", ""}},
        {"tabs between the parts", "CM_\tSG_\t100\tGear\t\"g\";\n", {"", "g", ""}},
        {"runs of blanks around the name", "CM_ SG_ 100   Gear   \"g\";\n", {"", "g", ""}},
        {"no blank before the quote", "CM_ SG_ 100 Gear\"g\";\n", {"", "g", ""}},
        {"no id", "CM_ SG_ Gear \"g\";\n", {"", "", ""}},
        {"escaped backslash before the closing quote",
         "CM_ SG_ 100 Gear \"C:\\dbc\\\\\";\n",
         {"", "C:\\dbc\\\\", ""}},
        {"odd backslash run escapes the quote", "CM_ SG_ 100 Gear \"a\\\\\\\"b\";\n", {"", "a\\\\\"b", ""}},
    };
    for (const Case& c : cases) {
        // The comment lines go after the messages, since a comment reaches only rows read before
        // it.
        const std::string file = std::string(kTwoMessages) + std::string(c.comments);
        EXPECT_EQ(Comments(ReadFill({file})), c.expected) << c.name;
    }
}

TEST(DbcCommentLine, CommentNotProperlyClosedSwallowsNoLine) {
    // Whatever the first comment line, every following line is read as a line.
    const char* const firstLines[] = {
        "CM_ \"Network file in C:\\dbc\\\\\";\n",  // escaped backslash, then the closing quote
        "CM_ \"Network file in C:\\dbc\\\";\n",    // the quote escaped: never closed
        "CM_ \"three backslashes \\\\\\\";\n",     // an odd run escapes the quote
        "CM_ \"unterminated\n",
        "CM_ \"spans\nlines\";\n",       // properly closed on a later line
        "CM_ \"spans\nlines\"  \t;\n",   // blanks before the ';'
        "CM_ BU_ N \"node \\\"x\\\"\n",  // escaped quotes only
    };
    const std::string rest =
        "BO_ 100 A: 8 N\n"
        " SG_ Speed : 0|16@1+ (1,0) [0|0] \"km/h\" X\n"
        " SG_ Gear : 16|4@1+ (1,0) [0|0] \"\" X\n"
        "CM_ SG_ 100 Speed \"v\";\n";
    // The rest is the same after every first line. Getting two rows with the expected names, ids
    // and the comment "v" shows that the first line, closed or not, took none of the following
    // lines as text.
    for (const char* first : firstLines) {
        const RowTable rows = ReadFill({std::string(first) + rest});
        ASSERT_EQ(rows.size(), 2u) << first;
        EXPECT_EQ(SlotText(rows[0], kCanSlotName), "Speed") << first;
        EXPECT_EQ(SlotText(rows[1], kCanSlotName), "Gear") << first;
        EXPECT_EQ(SlotText(rows[0], kCanSlotId), "100") << first;
        EXPECT_EQ(SlotText(rows[1], kCanSlotId), "100") << first;
        EXPECT_EQ(Comments(rows), (Texts{"v", ""})) << first;
    }
}

TEST(DbcCommentLine, UnterminatedSignalCommentEndsOnItsLine) {
    // The next unescaped quote opens a unit, not the end of a statement: the comment is empty
    // and the lines after it are read.
    const std::string file = std::string(kTwoMessages) +
                             "CM_ SG_ 100 Gear \"open\n"
                             "BO_ 300 C: 4 N\n"
                             " SG_ Late : 0|8@1+ (1,0) [0|0] \"rpm\" X\n"
                             "CM_ SG_ 300 Late \"late\";\n";
    const RowTable rows = ReadFill({file});
    // Four rows means the BO_ 300 line was read as a message. Its signal keeps the unit "rpm" and
    // gets the comment "late", while Gear's comment stays empty.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Comments(rows), (Texts{"", "", "", "late"}));
    EXPECT_EQ(SlotText(rows[3], kCanSlotId), "300");
    EXPECT_EQ(SlotText(rows[3], kCanSlotUnit), "rpm");
}

TEST(DbcCommentLine, UnclosedOnItsLineReadsOnOverTheNextLines) {
    // Inside the string, lines that look like DBC lines are comment text.
    const std::string file = std::string(kTwoMessages) +
                             "CM_ SG_ 100 Gear \"first line\n"
                             "BO_ 999 Inside: 1 N\n"
                             " SG_ Fake : 0|8@1+ (1,0) [0|0] X\n"
                             "CM_ SG_ 100 Speed \\\"not a comment line\\\";\n"
                             "SIG_VALTYPE_ 100 Speed : 1;\n"
                             "last line\";\n"
                             " SG_ After : 0|8@1+ (1,0) [0|0] \"\" X\n";
    const RowTable rows = ReadFill({file});
    ASSERT_EQ(rows.size(), 4u);
    // Line breaks inside the text are kept as line feeds, and the escaped quotes of the CM_ line
    // inside the text become plain quotes.
    EXPECT_EQ(SlotText(rows[1], kCanSlotComment),
              "first line\nBO_ 999 Inside: 1 N\n SG_ Fake : 0|8@1+ (1,0) [0|0] X\n"
              "CM_ SG_ 100 Speed \"not a comment line\";\nSIG_VALTYPE_ 100 Speed : 1;\nlast line");
    EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "");
    // Speed keeps its format even though a SIG_VALTYPE_ line for it sits inside the comment text,
    // so that line was not read as a statement.
    EXPECT_EQ(SlotText(rows[0], kCanSlotFormat), "Unsigned Intel");
    // The line after the comment is read again, still under message 200.
    EXPECT_EQ(SlotText(rows[3], kCanSlotName), "After");
    EXPECT_EQ(SlotText(rows[3], kCanSlotId), "200");
}

TEST(DbcCommentLine, MultiLineCommentReadsCrLfAsLineFeeds) {
    // Each CR LF inside the text reads as a single line feed, and the blanks that start the second
    // line are kept.
    const std::string file = std::string(kTwoMessages) + "CM_ SG_ 200 Speed \"one\r\n  two\r\nthree\";\r\n";
    EXPECT_EQ(Comments(ReadFill({file})), (Texts{"", "", "one\n  two\nthree"}));
}

TEST(DbcCommentLine, ClosingQuoteAtTheEndOfTheFile) {
    // The file ends right after the closing quote, with no semicolon or line break, and the
    // comment is still taken.
    const std::string file = std::string(kTwoMessages) + "CM_ SG_ 100 Gear \"one\ntwo\"";
    EXPECT_EQ(Comments(ReadFill({file})), (Texts{"", "one\ntwo", ""}));
}

TEST(DbcCommentLine, NeverClosedStringIsEmptyAndLinesAfterItAreRead) {
    const std::string file = std::string(kTwoMessages) +
                             "CM_ SG_ 100 Gear \"open\n"
                             " SG_ After : 0|8@1+ (1,0) [0|0] X\n";
    const RowTable rows = ReadFill({file});
    // Four rows means the three of kTwoMessages plus After, which the open string did not swallow.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(SlotText(rows[1], kCanSlotComment), "");
    EXPECT_EQ(SlotText(rows[3], kCanSlotName), "After");
}

TEST(DbcCommentLine, StringsOpenedByEscapedQuotesNeverCloseAndHideNothing) {
    // Every quote after the first is escaped: no string closes, every line is read as a line.
    std::string file = "BO_ 100 A: 8 N\n";
    // Every quote in each CM_ line is escaped, so any string it opens never closes. The three SG_
    // S lines still give rows, and each row's comment is empty.
    for (int i = 0; i < 3; ++i)
        file += "CM_ SG_ 100 S \\\" open \\\"\n SG_ S : 0|8@1+ (1,0) [0|0] X\n";
    const RowTable rows = ReadFill({file});
    EXPECT_EQ(Comments(rows), (Texts{"", "", ""}));
}

TEST(DbcCommentLine, MultiLineMessageCommentHidesItsLines) {
    const std::string file =
        "BO_ 100 A: 8 N\n"
        "CM_ BO_ 100 \"about\n"
        "BO_ 5 NotAMessage: 1 N\n"
        "\";\n"
        " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n";
    const RowTable rows = ReadFill({file});
    // A single row with id 100 and data length 8 shows that the BO_ 5 line inside the message
    // comment was taken as text, not as a new message.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(SlotText(rows[0], kCanSlotId), "100");
    EXPECT_EQ(SlotText(rows[0], kCanSlotDataLength), "8");
}

TEST(DbcCommentLine, KeywordInsideAMessageCommentOpensNoString) {
    // "SG_" inside the text makes the line read as a signal comment (matching nothing here), but
    // the string that the quote after it would open is not followed over the next lines.
    const std::string file = std::string(kTwoMessages) +
                             "CM_ BO_ 100 \"see SG_ 5 x\";\n"
                             "CM_ SG_ 100 Gear \"g\";\n";
    // Gear still gets "g", so the line after the message comment was read as its own line.
    EXPECT_EQ(Comments(ReadFill({file})), (Texts{"", "g", ""}));
}

TEST(DbcCommentLine, ReachesMultiplexedSignalsByTheirBareName) {
    const std::string file =
        "BO_ 300 Mux: 8 N\n"
        " SG_ Sel M : 0|4@1+ (1,0) [0|0] \"\" X\n"
        " SG_ Volt m0 : 8|8@1+ (1,0) [0|0] \"\" X\n"
        " SG_ Volt m1 : 8|8@1+ (1,0) [0|0] \"\" X\n"
        "CM_ SG_ 300 Sel \"selector\";\n"
        "CM_ SG_ 300 Volt \"cell voltage\";\n"
        "CM_ SG_ 300 Volt m0 \"with indicator\";\n";
    const RowTable rows = ReadFill({file});
    ASSERT_EQ(rows.size(), 3u);
    // A comment naming Volt reaches both Volt m0 and Volt m1, whose name slot keeps the indicator.
    // The line naming "Volt m0" matches neither row, so the earlier comment stays.
    EXPECT_EQ(Comments(rows), (Texts{"selector", "cell voltage", "cell voltage"}));
    EXPECT_EQ(SlotText(rows[1], kCanSlotName), "Volt m0");
}

TEST(DbcCommentLine, ExtendedIdsMatchBySlotFourValue) {
    const std::string file =
        "BO_ 2147483748 Ext: 8 N\n"
        " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n"
        "BO_ 100 Std: 8 N\n"
        " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n"
        "CM_ SG_ 2147483748 S \"both\";\n";
    // Both rows show id 100, so the comment reaches both.
    EXPECT_EQ(Comments(ReadFill({file})), (Texts{"both", "both"}));
}

TEST(DbcCommentLine, ReachesEarlierFilesOfTheFillButNeverLaterOnes) {
    const std::string_view first =
        "BO_ 100 A: 8 N\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\nCM_ SG_ 200 Rpm \"from first\";\n";
    const std::string_view second =
        "BO_ 200 B: 8 N\n SG_ Rpm : 0|16@1+ (1,0) [0|0] \"\" X\nCM_ SG_ 100 Speed \"from second\";\n";
    // The second file's comment reaches Speed in the first file. The first file's comment for
    // message 200 comes before that message is read, so it reaches nothing.
    EXPECT_EQ(Comments(ReadFill({first, second})), (Texts{"from second", ""}));
}

TEST(DbcCommentLine, SameFileTwiceInOneFillCommentsBothCopies) {
    const std::string file = std::string(kTwoMessages) + "CM_ SG_ 100 Gear \"g\";\n";
    // Reading the same text twice gives six rows, and the Gear row of each copy gets "g".
    EXPECT_EQ(Comments(ReadFill({file, file})), (Texts{"", "g", "", "", "g", ""}));
}

TEST(DbcCommentLine, ReachesOnlyRowsReadBeforeIt) {
    const std::string file =
        "CM_ SG_ 100 Late \"too early\";\n"
        "BO_ 100 A: 8 N\n SG_ Late : 0|8@1+ (1,0) [0|0] \"\" X\n";
    // The comment line comes before its message, so the row it names is not yet read and keeps an
    // empty comment.
    EXPECT_EQ(Comments(ReadFill({file})), (Texts{""}));
}

}  // namespace
}  // namespace morvalen
