/*
 * Tests how SIG_VALTYPE_ lines change the format and value type cells of rows that were already
 * read. A row is chosen by message id and signal name. Value type 1 turns the format into Real32
 * and 2 into Real64, keeping the byte order, while 0 is stored in the value type cell and leaves
 * the format as it was. Other tests cover multiplexed names, lines that reach rows from an earlier
 * file in the same fill, rows of one key read before and after a change, and lines with no message
 * id.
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

// The fixture has three rows: 100/Intel unsigned Intel, 100/Moto signed Motorola, and 200/Intel
// signed Intel. The name Intel appears twice, so the cases show that the message id takes part in
// the match.
constexpr std::string_view kSignals =
    "BO_ 100 A: 8 N\n"
    " SG_ Intel : 0|32@1+ (1,0) [0|0] \"\" X\n"
    " SG_ Moto : 7|32@0- (1,0) [0|0] \"\" X\n"
    "BO_ 200 B: 8 N\n"
    " SG_ Intel : 0|32@1- (1,0) [0|0] \"\" X\n";

// Format text and value type of each row, as "format/value type".
std::vector<std::string> Cells(const RowTable& rows) {
    // A row that no value type line reached has an empty part after the slash, as in "Unsigned
    // Intel/".
    std::vector<std::string> cells;
    for (const RowView row : rows)
        cells.push_back(std::string(SlotText(row, kCanSlotFormat)) + "/" +
                        std::string(SlotText(row, kCanSlotValueType)));
    return cells;
}

using Texts = std::vector<std::string>;

TEST(DbcValueTypeLine, SetsValueTypeAndRealFormat) {
    struct Case {
        const char* name;
        std::string_view lines;
        Texts expected;  // rows A.Intel, A.Moto, B.Intel
    };
    // A later line for the same signal replaces the earlier real format, so 1 followed by 2 gives
    // Real64. No change comes from a missing value type, a missing colon, a line shorter than 15
    // characters, an unknown name or a lower-case keyword. The id 2147483848 is 2147483648 plus
    // 200, so with bit 31 set it names message 200.
    const Case cases[] = {
        {"float on an Intel row",
         "SIG_VALTYPE_ 100 Intel : 1;\n",
         {"Real32 Intel/1", "Signed Motorola/", "Signed Intel/"}},
        {"double on a Motorola row",
         "SIG_VALTYPE_ 100 Moto : 2;\n",
         {"Unsigned Intel/", "Real64 Motorola/2", "Signed Intel/"}},
        {"value type 0 keeps the format",
         "SIG_VALTYPE_ 100 Moto : 0;\n",
         {"Unsigned Intel/", "Signed Motorola/0", "Signed Intel/"}},
        {"only the message it names",
         "SIG_VALTYPE_ 200 Intel : 2;\n",
         {"Unsigned Intel/", "Signed Motorola/", "Real64 Intel/2"}},
        {"real format changed again",
         "SIG_VALTYPE_ 100 Intel : 1;\nSIG_VALTYPE_ 100 Intel : 2;\n",
         {"Real64 Intel/2", "Signed Motorola/", "Signed Intel/"}},
        {"no blank after the colon",
         "SIG_VALTYPE_ 100 Intel :1;\n",
         {"Real32 Intel/1", "Signed Motorola/", "Signed Intel/"}},
        {"several blanks after the colon",
         "SIG_VALTYPE_ 100 Intel :  1;\n",
         {"Real32 Intel/1", "Signed Motorola/", "Signed Intel/"}},
        {"no blank before the colon",
         "SIG_VALTYPE_ 100 Moto: 2;\n",
         {"Unsigned Intel/", "Real64 Motorola/2", "Signed Intel/"}},
        {"no blank on either side of the colon",
         "SIG_VALTYPE_ 100 Intel:1;\n",
         {"Real32 Intel/1", "Signed Motorola/", "Signed Intel/"}},
        {"tabs and runs of blanks between the parts",
         "SIG_VALTYPE_\t 100 \t Intel\t :\t2 ;\n",
         {"Real64 Intel/2", "Signed Motorola/", "Signed Intel/"}},
        {"no value type after the colon",
         "SIG_VALTYPE_ 100 Intel : ;\n",
         {"Unsigned Intel/", "Signed Motorola/", "Signed Intel/"}},
        {"no colon", "SIG_VALTYPE_ 100 Intel 1;\n", {"Unsigned Intel/", "Signed Motorola/", "Signed Intel/"}},
        {"indented",
         "  SIG_VALTYPE_ 100 Moto : 1;\n",
         {"Unsigned Intel/", "Real32 Motorola/1", "Signed Intel/"}},
        {"shorter than 15 characters",
         "SIG_VALTYPE_ 1\n",
         {"Unsigned Intel/", "Signed Motorola/", "Signed Intel/"}},
        {"unknown name",
         "SIG_VALTYPE_ 100 Intl : 1;\n",
         {"Unsigned Intel/", "Signed Motorola/", "Signed Intel/"}},
        {"lower-case keyword",
         "sig_valtype_ 100 Intel : 1;\n",
         {"Unsigned Intel/", "Signed Motorola/", "Signed Intel/"}},
        {"extended id names the 29-bit value",
         "SIG_VALTYPE_ 2147483848 Intel : 1;\n",
         {"Unsigned Intel/", "Signed Motorola/", "Real32 Intel/1"}},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(kSignals) + std::string(c.lines);
        EXPECT_EQ(Cells(ReadFill({file})), c.expected) << c.name;
    }
}

TEST(DbcValueTypeLine, ReachesMultiplexedSignalsAndEarlierFiles) {
    // The SIG_VALTYPE_ 400 line is read before message 400 exists and does not reach the Late row
    // read afterwards.
    const std::string_view first =
        "BO_ 300 Mux: 8 N\n"
        " SG_ Val m2 : 0|32@1+ (1,0) [0|0] \"\" X\n"
        " SG_ Val m3 : 32|32@1+ (1,0) [0|0] \"\" X\n"
        "SIG_VALTYPE_ 400 Late : 1;\n";
    const std::string_view second =
        "BO_ 400 Other: 8 N\n"
        " SG_ Late : 0|32@0+ (1,0) [0|0] \"\" X\n"
        "SIG_VALTYPE_ 300 Val : 1;\n";
    // The 300 line in the second file reaches both "Val m2" and "Val m3" from the first file.
    EXPECT_EQ(Cells(ReadFill({first, second})),
              (Texts{"Real32 Intel/1", "Real32 Intel/1", "Unsigned Motorola/"}));
}

TEST(DbcSignalChanges, LinesBetweenRowsOfOneKeyReachOnlyTheRowsBeforeThem) {
    struct Case {
        const char* name;
        std::string_view lines;  // between and after the three rows of S
        Texts expected;          // "format/value type/comment" of the three rows
    };
    // The same signal line is used three times under one message, so all three rows share the key
    // 7/S.
    const std::string_view row = " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n";
    // A line reaches only the rows of its key that were read before it. For example, the comment
    // after the first row reaches only that row, and a comment after the third row reaches all
    // three. In the "real then zero" case, the first row got 1 and then 0, so it keeps Real32 with
    // value type 0, while the second row got only the 0.
    const Case cases[] = {
        {"a comment after each row",
         "CM_ SG_ 7 S \"a\";\n|CM_ SG_ 7 S \"b\";\n|CM_ SG_ 7 S \"c\";\n",
         {"Unsigned Intel//c", "Unsigned Intel//c", "Unsigned Intel//c"}},
        {"a comment after the first row only",
         "CM_ SG_ 7 S \"a\";\n||",
         {"Unsigned Intel//a", "Unsigned Intel//", "Unsigned Intel//"}},
        {"real then zero, then zero alone",
         "SIG_VALTYPE_ 7 S : 1;\n|SIG_VALTYPE_ 7 S : 0;\n|",
         {"Real32 Intel/0/", "Unsigned Intel/0/", "Unsigned Intel//"}},
        {"double after float, then comment",
         "SIG_VALTYPE_ 7 S : 1;\n||SIG_VALTYPE_ 7 S : 2;\nCM_ SG_ 7 S \"d\";\n",
         {"Real64 Intel/2/d", "Real64 Intel/2/d", "Real64 Intel/2/d"}},
    };
    for (const Case& c : cases) {
        // The lines are split at '|': part k follows row k.
        std::string file = "BO_ 7 M: 8 N\n";
        std::string_view rest = c.lines;
        for (int k = 0; k < 3; ++k) {
            const std::size_t bar = rest.find('|');
            file += std::string(row) + std::string(rest.substr(0, bar));
            // Once no '|' is left, the whole rest becomes the last part and later parts are empty.
            // For example, "X\n||" splits into "X\n", "" and "".
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        Texts cells;
        for (const RowView r : ReadFill({file}))
            cells.push_back(std::string(SlotText(r, kCanSlotFormat)) + "/" +
                            std::string(SlotText(r, kCanSlotValueType)) + "/" +
                            std::string(SlotText(r, kCanSlotComment)));
        EXPECT_EQ(cells, c.expected) << c.name;
    }
}

TEST(DbcValueTypeLine, LineWithoutIdMatchesNothing) {
    // The signal comes before any message line, so its row has id 0.
    const std::string file =
        " SG_ NoMessage : 0|32@1+ (1,0) [0|0] \"\" X\n"
        "SIG_VALTYPE_ x NoMessage : 2;\n";
    // A line without an id names no message, not message 0 (which a signal line before any
    // message line shows): no match.
    EXPECT_EQ(Cells(ReadFill({file})), (Texts{"Unsigned Intel/"}));
    // Here the id is left out entirely and the name stands in its place. This also matches
    // nothing.
    const std::string named =
        " SG_ NoMessage : 0|32@1+ (1,0) [0|0] \"\" X\n"
        "SIG_VALTYPE_ NoMessage : 2;\n";
    EXPECT_EQ(Cells(ReadFill({named})), (Texts{"Unsigned Intel/"}));
}

}  // namespace
}  // namespace morvalen
