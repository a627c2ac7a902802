/*
 * Tests the line-level text helpers the DBC reader builds on: searching, cutting and number
 * reading with out-of-range positions, trimming and word splitting, finding a quoted string's end
 * and decoding its escapes, joining name lists, and normalising CAN ids. Most tests run a table of
 * named cases through one call each and print the case name on failure. The quoted-string helpers
 * are also checked against each other: a randomized test compares CopyQuoted with FindClosingQuote
 * plus StringText and with a byte-at-a-time reference decoder.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {
namespace {

// LinePos may be negative. A negative from counts as 0, and a from at or past the end gives kNone
// instead of reading outside the line.
TEST(DbcLineText, FindGivesNoneAtTheEdges) {
    struct Case {
        const char* name;
        std::string_view line;
        char c;
        LinePos from;
        LinePos expected;
    };
    const Case cases[] = {
        {"first occurrence at or after from", "a:b:c", ':', 2, 3},
        {"occurrence at from itself", "a:b:c", ':', 1, 1},
        {"negative from searches from the start", ":ab", ':', -1, 0},
        {"none after from", "a:bc", ':', 2, kNone},
        {"from at the end", "ab:", ':', 3, kNone},
        {"from beyond the end", "ab:", ':', 9, kNone},
        {"empty line", "", ':', 0, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.line, c.c, c.from), c.expected) << c.name;
    // The string overload keeps the same rules: "SG_" is found at 4 when searching "CM_ SG_ 1"
    // from 3, while in "SG_" a from of 3 is the end, so nothing is left to search.
    EXPECT_EQ(Find("CM_ SG_ 1", "SG_", 3), 4);
    EXPECT_EQ(Find("CM_ BO_ 1", "SG_", 3), kNone);
    EXPECT_EQ(Find("SG_", "SG_", 3), kNone);
    EXPECT_EQ(Find("SG_x", "SG_", -5), 0);
}

// Take clamps first into the line and a negative count to 0, then cuts count at the end: first 4
// with count 10 on "abcdef" keeps only "ef".
TEST(DbcLineText, TakeCutsAndClampsNegatives) {
    struct Case {
        const char* name;
        LinePos first;
        LinePos count;
        std::string_view expected;
    };
    const Case cases[] = {
        {"inside", 1, 3, "bcd"},
        {"cut at the end", 4, 10, "ef"},
        {"negative first is 0", -3, 2, "ab"},
        {"negative count is 0", 2, -1, ""},
        {"first at the end", 6, 2, ""},
        {"first beyond the end", 9, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Take("abcdef", c.first, c.count), c.expected) << c.name;
}

// A position before the start reads from 0, and one past the end yields 0 or 0.0 instead of
// failing. ReadRealAt at 1 in "(1,0)" starts just past the parenthesis and reads 1.
TEST(DbcLineText, ReadsNumbersFromClampedPositions) {
    EXPECT_EQ(ReadIntegerAt("12 34", -1), 12);
    EXPECT_EQ(ReadIntegerAt("12 34", 2), 34);
    EXPECT_EQ(ReadIntegerAt("12", 7), 0);
    EXPECT_DOUBLE_EQ(ReadRealAt("(1,0)", 1), 1.0);
    EXPECT_DOUBLE_EQ(ReadRealAt("0.5", -4), 0.5);
    EXPECT_DOUBLE_EQ(ReadRealAt("0.5", 10), 0.0);
}

// Leading blanks, tabs, VT, FF, CR and LF all go, while the trailing blank stays.
TEST(DbcLineText, TrimsEveryKindOfWhiteSpace) {
    EXPECT_EQ(TrimLeft(" \t\v\f\r\nSG_ x "), "SG_ x ");
    EXPECT_EQ(TrimLeft(" \t"), "");
}

// Only blanks and tabs separate words here. Words turns each inner run into one blank and writes
// into the caller's scratch buffer.
TEST(DbcLineText, BlanksAndTabsSplitWords) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view trimmed;
        std::string_view words;
    };
    const Case cases[] = {
        {"one word", "Speed", "Speed", "Speed"},
        {"blanks and tabs at both ends", " \t Speed\t ", "Speed", "Speed"},
        {"runs inside become one blank", "Volt \t  m3", "Volt \t  m3", "Volt m3"},
        {"only blanks", " \t ", "", ""},
        {"empty", "", "", ""},
        {"other white space is part of a word", "a\rb", "a\rb", "a\rb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.name;
        // The scratch buffer starts non-empty, so a result that appended to it instead of
        // replacing it would show up.
        std::string scratch = "older";
        EXPECT_EQ(Words(c.text, scratch), c.words) << c.name;
    }
}

// At a closing quote, the statement ends if only blanks and tabs lie before a semicolon, or if
// only white space of any kind runs to the end of the text. A line end before the semicolon does
// not count.
TEST(DbcLineText, StatementEndsAtSemicolonOrEndOfFile) {
    struct Case {
        const char* name;
        std::string_view text;
        bool ends;
    };
    const Case cases[] = {
        {"semicolon right after", "\";", true},
        {"blanks and tabs before it", "\" \t ;\n", true},
        {"end of the text", "\"", true},
        {"only white space up to the end", "\" \r\n\n", true},
        {"other text after the quote", "\"km/h\" X", false},
        {"semicolon on the next line", "\"\n;", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsStatement(c.text, 0), c.ends) << c.name;
}

// A quote preceded by an odd run of backslashes is escaped, while an even run is escaped
// backslashes. So "C:\dbc\\" closes at 9, and three backslashes leave one to escape the quote. The
// run is counted only from `from`: the backslash at 0 does not escape the quote at 1. When nothing
// closes, the result is npos.
TEST(DbcLineText, ClosingQuoteSkipsEscapedQuotes) {
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t from;
        std::size_t expected;
    };
    const Case cases[] = {
        {"plain", R"("abc";)", 1, 4},
        {"empty string", R"("";)", 1, 1},
        {"escaped quote inside", R"("a\"b";)", 1, 5},
        {"escaped quote at the end", R"("ab\")", 1, std::string_view::npos},
        {"no closing quote", R"("abc)", 1, std::string_view::npos},
        {"from at the end", R"("")", 2, std::string_view::npos},
        {"quote after a line end", "\"ab\n\"", 1, 4},
        {"escaped backslash before the quote", R"("C:\dbc\\";)", 1, 9},
        {"three backslashes escape it", R"("a\\\"b";)", 1, 7},
        {"run counted from the start of the search", R"(\"ab)", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindClosingQuote(c.text, c.from), c.expected) << c.name;
}

// The string text of quoted, read with a scratch buffer that held an older text.
std::string StringText(std::string_view quoted) {
    // The scratch buffer holds stale text, so the result must consist of the new decoded text
    // alone.
    std::string scratch = "older text";
    return std::string(morvalen::dbc::StringText(quoted, scratch));
}

// Only \" and CR LF are rewritten, to " and LF. A lone CR and other backslashes stay as they are.
TEST(DbcLineText, StringTextUnescapesQuotesAndLineEnds) {
    EXPECT_EQ(StringText(R"(say \"hi\")"), R"(say "hi")");
    EXPECT_EQ(StringText("one\r\ntwo\nthree"), "one\ntwo\nthree");
    EXPECT_EQ(StringText("lone\rcr"), "lone\rcr");
    EXPECT_EQ(StringText(R"(back\slash\)"), R"(back\slash\)");
    EXPECT_EQ(StringText(""), "");
}

// The string text of quoted decoded a byte at a time, as the format defines it.
std::string StringTextByBytes(std::string_view quoted) {
    // Drops each backslash that precedes a quote and each CR that precedes a LF, keeping the quote
    // or LF that follows.
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const bool next = i + 1 < quoted.size();
        if (!(quoted[i] == '\\' && next && quoted[i + 1] == '"') &&
            !(quoted[i] == '\r' && next && quoted[i + 1] == '\n'))
            out += quoted[i];
    }
    return out;
}

// Strings of quotes, backslashes, CRs and line feeds in every order, short ones dense with them
// and longer ones (read sixteen bytes at a time) with a few anywhere among plain bytes: one pass
// reads each as FindClosingQuote finds its end and StringText decodes it.
TEST(DbcLineText, CopyQuotedReadsAsClosingQuoteAndStringText) {
    // The fixed seed makes any failing string repeat from run to run.
    std::mt19937 random(11);
    const std::string alphabet = "a\\\"\r\n";
    for (int round = 0; round < 40000; ++round) {
        // Even rounds draw every byte from the alphabet, at most 11 bytes. Odd rounds build up to
        // 69 bytes, where each byte has a 1 in 8 chance of coming from the alphabet.
        const bool dense = round % 2 == 0;
        std::string text = "\"";
        const std::size_t length = random() % (dense ? 12 : 70);
        for (std::size_t k = 0; k < length; ++k)
            text += dense || random() % 8 == 0 ? alphabet[random() % alphabet.size()] : 'a';
        // Decoding never lengthens the text, so an output the size of the input is enough. The '?'
        // filler lies beyond the returned length and is never compared.
        std::string out(text.size(), '?');
        std::size_t end = 0;
        // CopyQuoted starts at the opening quote, index 0, and sets end just past the closing
        // quote. When no quote closes the string, it sets npos and writes nothing.
        const std::string written(out.data(), CopyQuoted(text, 0, out.data(), end));
        const std::size_t close = FindClosingQuote(text, 1);
        if (close == std::string_view::npos) {
            EXPECT_EQ(end, std::string_view::npos) << text;
            EXPECT_EQ(written, "") << text;
        } else {
            EXPECT_EQ(end, close + 1) << text;
            const std::string_view quoted = std::string_view(text).substr(1, close - 1);
            EXPECT_EQ(written, StringText(quoted)) << text;
            EXPECT_EQ(written, StringTextByBytes(quoted)) << text;
        }
    }
}

// Names split at commas, blanks and tabs, and empty names are dropped. The rest are joined with ",
// ", and other characters such as ';' stay inside a name.
TEST(DbcLineText, NameListJoinsNamesWithCommaAndBlank) {
    struct Case {
        std::string_view list;
        std::string_view joined;
    };
    const Case cases[] = {
        {"A", "A"},        {" A ", "A"},          {"A,B", "A, B"},    {"A B", "A, B"},
        {"A , B", "A, B"}, {"\tA,\tB\t", "A, B"}, {",A,,B,", "A, B"}, {"A;", "A;"},
        {"", ""},          {" , ", ""},
    };
    for (const Case& c : cases) {
        std::string scratch = "older";
        EXPECT_EQ(NameList(c.list, scratch), c.joined) << c.list;
    }
}

// Bit 31 becomes the extended flag and only the low 29 bits are kept, so bits 29 and 30 are lost.
// A read of -5 has bit 31 set, so it comes out extended. Without bit 31, even the largest 29-bit
// value stays whole and standard.
TEST(DbcLineText, NormaliseIdKeepsLow29BitsOfExtendedIds) {
    struct Case {
        const char* name;
        int32_t read;
        int32_t id;
        bool extended;
    };
    const Case cases[] = {
        {"standard", 100, 100, false},
        {"large id without bit 31 stays", 536870911, 536870911, false},
        {"bit 31 with 100", static_cast<int32_t>(0x80000064u), 100, true},
        {"bit 31 with all 29 bits", static_cast<int32_t>(0x9FFFFFFFu), 536870911, true},
        {"bits 29 and 30 dropped", static_cast<int32_t>(0xE0000001u), 1, true},
        {"negative read from a sign", -5, static_cast<int32_t>(0xFFFFFFFBu & 0x1FFFFFFFu), true},
        {"zero", 0, 0, false},
    };
    for (const Case& c : cases) {
        const CanId id = NormaliseId(c.read);
        EXPECT_EQ(id.id, c.id) << c.name;
        EXPECT_EQ(id.extended, c.extended) << c.name;
    }
}

}  // namespace
}  // namespace morvalen::dbc
