/*
 * Checks the problems the DBC reader reports: each kind with its line, column and quoted text, and
 * line counting across spanning strings, CR LF, a byte order mark and piece boundaries. It also
 * covers name clashes in long messages, the row a problem refers to, and the ProblemList's text
 * cutting and severities. ProblemsOf reads the bytes into a fresh table, index and ProblemList,
 * then turns the list into Found values through Listed. Each case therefore compares one whole
 * ordered list, so a missing or extra problem fails like a wrong one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/support/FoundProblems.h"

namespace morvalen {
namespace {

using test::Found;
using test::Listed;

// Fresh rows and index on each call, so no earlier file's message or signal can resolve a
// reference.
std::vector<Found> ProblemsOf(std::string_view bytes) {
    RowTable rows;
    CanRowIndex index;
    ProblemList problems;
    ReadDbcBytes(bytes, rows, index, &problems);
    return Listed(problems);
}

// One fault a file, each with the exact problem expected: kind, line, column, text.
TEST(DbcProblems, EachFaultIsNamedWhereItStands) {
    // One message, id 100, whose Speed covers bits 0..15 of 8 bytes. Cases that append lines to it
    // start from a file with no problems.
    constexpr std::string_view kMessage = "BO_ 100 Engine: 8 ECU\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\n";
    // Columns are 1-based. Signal-line faults point past the leading blanks and quote the trimmed
    // line. An unknown signal points at its name and quotes the statement up to it: "CM_ SG_ 100 "
    // is 12 bytes, so Nowhere is column 13. Unknown messages point at column 1, and an unclosed
    // string points at its opening quote. NotUtf8 points at the first bad byte, column 30, and
    // quotes the whole untrimmed line.
    struct Case {
        const char* name;
        std::string file;
        // In the bit cases, little-endian 12|8 covers 12..19, past the 16 bits of a 2-byte
        // message. Big-endian 7|9 takes bits 7..0 and then 15, which A holds at 8..15. Shared bits
        // and a repeated name pass only between different switch values, and the message with id
        // 3221225472 is checked for neither size nor overlap.
        std::vector<Found> expected;
    } const cases[] = {
        {"a good file", std::string(kMessage) + "CM_ SG_ 100 Speed \"fine\";\n", {}},
        {"an empty file", "", {{ProblemKind::EmptyFile, 1, 1, ""}}},
        {"a signal line without byte order",
         std::string(kMessage) + "  SG_ Broken : 0|16 (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalLineNotRead, 3, 3, "SG_ Broken : 0|16 (1,0) [0|0] \"\" X"}}},
        {"a message line without colon",
         "BO_ 999 Foo 8 X\n",
         {{ProblemKind::MessageLineNotRead, 1, 1, "BO_ 999 Foo 8 X"}}},
        {"a message line without id",
         "BO_ Foo: 8 X\n",
         {{ProblemKind::MessageLineNotRead, 1, 1, "BO_ Foo: 8 X"}}},
        {"a comment on a signal no line defines",
         std::string(kMessage) + "CM_ SG_ 100 Nowhere \"gone\";\n",
         {{ProblemKind::UnknownSignal, 3, 13, "CM_ SG_ 100 Nowhere"}}},
        {"a comment on a message no line defines",
         std::string(kMessage) + "CM_ SG_ 7 Speed \"gone\";\n",
         {{ProblemKind::UnknownSignal, 3, 11, "CM_ SG_ 7 Speed"}}},
        {"a value type of a signal no line defines",
         std::string(kMessage) + "SIG_VALTYPE_ 100 Other : 1;\n",
         {{ProblemKind::UnknownSignal, 3, 18, "SIG_VALTYPE_ 100 Other"}}},
        {"value descriptions of a signal no line defines",
         std::string(kMessage) + "VAL_ 100 Gone 0 \"Off\" ;\n",
         {{ProblemKind::UnknownSignal, 3, 10, "VAL_ 100 Gone"}}},
        // Value descriptions wait for signals defined later in the file.
        {"value descriptions before their signal",
         "VAL_ 100 Speed 0 \"Off\" ;\n" + std::string(kMessage),
         {}},
        {"a value table named for a signal no line defines",
         std::string(kMessage) + "BA_ \"GenSigVtName\" SG_ 100 Gone \"T\";\n",
         {{ProblemKind::UnknownSignal, 3, 28, "BA_ \"GenSigVtName\" SG_ 100 Gone"}}},
        {"a cycle time of a message no line defines",
         std::string(kMessage) + "BA_ \"GenMsgCycleTime\" BO_ 7 100;\n",
         {{ProblemKind::UnknownMessage, 3, 1, "BA_ \"GenMsgCycleTime\" BO_ 7 100;"}}},
        {"a comment on a message no line defines",
         std::string(kMessage) + "CM_ BO_ 7 \"gone\";\n",
         {{ProblemKind::UnknownMessage, 3, 1, "CM_ BO_ 7"}}},
        {"a string not closed before the end",
         std::string(kMessage) + "CM_ BO_ 100 \"never closed\n",
         {{ProblemKind::StringNotClosed, 3, 13, "CM_ BO_ 100 \"never closed"}}},
        {"a string whose closing quote ends no statement",
         std::string(kMessage) + "CM_ \"a\nb\" c\n",
         {{ProblemKind::StringNotClosed, 3, 5, "CM_ \"a"}}},
        {"bytes that are not UTF-8",
         "BO_ 1 M: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\xB0"
         "C\" X\n",
         {{ProblemKind::NotUtf8, 2, 30,
           " SG_ S : 0|8@1+ (1,0) [0|0] \"\xB0"
           "C\" X"}}},
        {"a signal past its message's bytes",
         "BO_ 1 M: 2 X\n SG_ A : 12|8@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalOutsideMessage, 2, 2, "SG_ A : 12|8@1+ (1,0) [0|0] \"\" X"}}},
        {"a big-endian signal past its message's end",
         "BO_ 1 M: 8 X\n SG_ A : 59|8@0+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalOutsideMessage, 2, 2, "SG_ A : 59|8@0+ (1,0) [0|0] \"\" X"}}},
        {"signals on the same bits",
         "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 7|2@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalsShareBits, 3, 2, "SG_ B : 7|2@1+ (1,0) [0|0] \"\" X"}}},
        {"a signal on bits of one that spans two words of the message",
         "BO_ 1 M: 16 X\n SG_ A : 60|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 64|4@1+ (1,0) [0|0] \"\" X\n"
         " SG_ C : 68|60@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalsShareBits, 3, 2, "SG_ B : 64|4@1+ (1,0) [0|0] \"\" X"}}},
        {"a big-endian signal on a little-endian one's bits",
         "BO_ 1 M: 8 X\n SG_ A : 8|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 7|9@0+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalsShareBits, 3, 2, "SG_ B : 7|9@0+ (1,0) [0|0] \"\" X"}}},
        {"signals of different switch values on the same bits",
         "BO_ 1 M: 8 X\n SG_ S M : 0|4@1+ (1,0) [0|0] \"\" X\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" X\n"
         " SG_ B m2 : 8|8@1+ (1,0) [0|0] \"\" X\n",
         {}},
        {"signals of one switch value on the same bits",
         "BO_ 1 M: 8 X\n SG_ S M : 0|4@1+ (1,0) [0|0] \"\" X\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" X\n"
         " SG_ B m1 : 15|1@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalsShareBits, 4, 2, "SG_ B m1 : 15|1@1+ (1,0) [0|0] \"\" X"}}},
        {"a multiplexed signal on the switch's bits",
         "BO_ 1 M: 8 X\n SG_ S M : 0|4@1+ (1,0) [0|0] \"\" X\n SG_ A m1 : 3|8@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalsShareBits, 3, 2, "SG_ A m1 : 3|8@1+ (1,0) [0|0] \"\" X"}}},
        {"two signals of one name",
         "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" X\n",
         {{ProblemKind::SignalNameAgain, 3, 2, "SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" X"}}},
        {"one name for two switch values",
         "BO_ 1 M: 8 X\n SG_ S M : 0|4@1+ (1,0) [0|0] \"\" X\n SG_ A m0 : 8|8@1+ (1,0) [0|0] \"\" X\n"
         " SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" X\n",
         {}},
        {"two messages of one id",
         "BO_ 1 M: 8 X\nBO_ 1 N: 8 X\n",
         {{ProblemKind::MessageIdAgain, 2, 1, "BO_ 1 N: 8 X"}}},
        {"the signals of no message lie nowhere",
         "BO_ 3221225472 VECTOR__INDEPENDENT_SIG_MSG: 0 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n"
         " SG_ B : 0|8@1+ (1,0) [0|0] \"\" X\n",
         {}},
        {"UTF-16 text with its byte order mark",
         std::string("\xFF\xFE"
                     "B\0O\0_\0",
                     8),
         {{ProblemKind::Utf16Text, 1, 1, ""}}},
        {"UTF-16 text without one", std::string("\0B\0O\0_", 6), {{ProblemKind::Utf16Text, 1, 1, ""}}},
        // Keywords that begin like a signal line's are no signal lines.
        {"the new symbols of a file", "NS_ :\n\tSG_MUL_VAL_\n\tBO_TX_BU_\n\tSIG_VALTYPE_\n\tCM_\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProblemsOf(c.file), c.expected) << c.name;
}

// Lines are counted over the whole file: past strings that span lines, CR LF line ends, a byte
// order mark, and the pieces a file is read in.
TEST(DbcProblems, LinesAreCountedAcrossSpanningStringsAndPieces) {
    // A byte order mark and CR LF line ends start the file, and the first comment spans three
    // lines inside one statement.
    std::string file =
        "\xEF\xBB\xBF"
        "BO_ 100 Engine: 8 ECU\r\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\r\n";
    file += "CM_ SG_ 100 Speed \"one\r\ntwo\r\nthree\";\r\n";
    for (int k = 0; k < 40; ++k)
        file += "CM_ BO_ 100 \"a comment that fills the pieces\";\r\n";
    file += "CM_ SG_ 100 Gone \"x\";\r\n";
    const std::vector<Found> expected = {{ProblemKind::UnknownSignal, 46, 13, "CM_ SG_ 100 Gone"}};
    EXPECT_EQ(ProblemsOf(file), expected);

    // Piece sizes that cut lines, CR LF pairs and the spanning string at different places must all
    // give the same line and column.
    for (const std::size_t piece : {std::size_t{7}, std::size_t{64}, std::size_t{1000}}) {
        auto position = std::make_shared<std::size_t>(0);
        // The position lives in a shared_ptr, so every copy of the callable advances the same
        // cursor. This reader never fails.
        const DbcPieceRead read = [&file, position](char* data, std::size_t size, std::size_t& got) {
            got = std::min(size, file.size() - *position);
            std::memcpy(data, file.data() + *position, got);
            *position += got;
            return text::FileResult{};
        };
        RowTable rows;
        CanRowIndex index;
        ProblemList problems;
        ASSERT_TRUE(ReadDbcInPieces(read, file.size(), piece, rows, index, &problems).ok());
        EXPECT_EQ(Listed(problems), expected) << "pieces of " << piece;
    }
}

// A message of many signals finds a name again past the names it compares one by one, and tells
// names apart that agree in their first and last bytes.
TEST(DbcProblems, NamesAgainInAMessageOfManySignals) {
    // A 64-byte message holds 512 bits. The 40 signals fill bits 0..319, and the two added later
    // sit at 320 and 328, so only their names can clash.
    std::string file = "BO_ 1 M: 64 X\n";
    for (int k = 0; k < 40; ++k)
        file += " SG_ Signal_long_name_" + std::to_string(k) + "_end : " + std::to_string(k * 8) +
                "|8@1+ (1,0) [0|0] \"\" X\n";
    file += " SG_ Signal_long_name_7_end m1 : 320|8@1+ (1,0) [0|0] \"\" X\n";
    // This name shares its first and last bytes with _7_end, but 77 is not among 0..39, so it must
    // give no problem.
    file += " SG_ Signal_long_name_77_end : 328|8@1+ (1,0) [0|0] \"\" X\n";
    const std::vector<Found> expected = {
        {ProblemKind::SignalNameAgain, 42, 2, "SG_ Signal_long_name_7_end m1 : 320|8@1+ (1,0) [0|0] \"\" X"}};
    EXPECT_EQ(ProblemsOf(file), expected);
}

// A problem of a signal names its row, so that the list can show it; a UTF-16 file gives none.
TEST(DbcProblems, SignalProblemsNameTheirRows) {
    RowTable rows;
    CanRowIndex index;
    ProblemList problems;
    // The message is 1 byte, 8 bits. A fits at 0..7, while B at 4..11 runs past the end and onto
    // A's bits, giving two problems for row 1 in that order. The comment names C, which has no
    // row.
    ReadDbcBytes(
        "BO_ 1 M: 1 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 4|8@1+ (1,0) [0|0] \"\" X\n"
        "CM_ SG_ 1 C \"x\";\n",
        rows, index, &problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems.Items()[0].row, 1u);  // B outside
    EXPECT_EQ(problems.Items()[1].row, 1u);  // B on A's bits
    EXPECT_EQ(problems.Items()[2].row, Problem::kNoRow);

    // UTF-16 input gives no rows, and a null problem list is accepted.
    RowTable utf16Rows;
    CanRowIndex utf16Index;
    ReadDbcBytes(std::string("\xFF\xFE"
                             "B\0O\0_\0 \0"
                             "1\0",
                             12),
                 utf16Rows, utf16Index, nullptr);
    EXPECT_EQ(utf16Rows.size(), 0u);
}

TEST(DbcProblems, TextsAreCutWholeCharactersAndSeveritiesSplit) {
    ProblemList problems;
    // 79 bytes plus the two bytes of "ä" would cross the cut, so the whole character is dropped
    // instead of keeping half of it.
    problems.Add(ProblemKind::UnknownSignal, 1, 1, std::string(79, 'x') + "\xC3\xA4" + "tail");
    EXPECT_EQ(problems.Items().back().text, std::string(79, 'x'));
    // UnknownSignal alone counts as no error, while SignalLineNotRead makes HasErrors true.
    EXPECT_FALSE(problems.HasErrors());
    problems.Add(ProblemKind::SignalLineNotRead, 2, 1, "SG_");
    EXPECT_TRUE(problems.HasErrors());
    EXPECT_EQ(SeverityOf(ProblemKind::NotUtf8), Severity::Warning);
    EXPECT_EQ(SeverityOf(ProblemKind::StringNotClosed), Severity::Error);
}

}  // namespace
}  // namespace morvalen
