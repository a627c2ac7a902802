/*
 * Checks the context the DBC reader gives each signal row. Some cells come from the message line
 * and the signal line. Others are set by lines that name a message or signal by id: value
 * descriptions, cycle times, senders and message comments. Tests read DBC text with ReadFill and
 * compare slot texts, either one column over all rows with Column or chosen cells of one row with
 * Cells. ExpectColumn wraps a fixed set of four rows in lines placed before and after it, so each
 * case can put its lines on either side of the messages.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "tests/formats/dbc/DbcTestRows.h"

namespace morvalen {
namespace {

using testing::ReadFill;
using Texts = std::vector<std::string>;

// The texts of one slot, row by row.
Texts Column(const RowTable& rows, std::size_t slot) {
    // Gives one entry per row, so a row that a line should not reach shows up as an empty string
    // in the expected list.
    Texts texts;
    for (const RowView row : rows)
        texts.emplace_back(SlotText(row, slot));
    return texts;
}

// The texts of the given slots of one row, in their order.
Texts Cells(RowView row, std::initializer_list<std::size_t> slots) {
    // Slot texts come in the order the slots are listed, matching the order of each case's
    // expected list.
    Texts texts;
    for (const std::size_t slot : slots)
        texts.emplace_back(SlotText(row, slot));
    return texts;
}

// A plain signal line placed after each message line under test, so that the message shows up as
// exactly one row.
constexpr std::string_view kSignal = " SG_ S : 0|8@1+ (1,0) [0|1] \"\" X\n";

TEST(DbcContext, MessageLineGivesNameIdInHexAndTransmitter) {
    struct Case {
        const char* name;
        std::string_view line;
        Texts expected;  // message, id hex, transmitter
    };
    // Standard ids show at least three hex digits and extended ids show eight: 280 gives 0x118, 0
    // gives 0x000 and 2147483651 gives 0x00000003. The id 5000, beyond the highest standard id
    // 2047, keeps all four of its digits as 0x1388. Without a colon, the hex id is still shown,
    // but the name and transmitter are empty.
    const Case cases[] = {
        {"standard id", "BO_ 280 DI_torque2: 6 DI", {"DI_torque2", "0x118", "DI"}},
        {"extended id", "BO_ 2565865475 Ext: 8 GW", {"Ext", "0x18F00003", "GW"}},
        {"extended id with leading zeros", "BO_ 2147483651 Low: 8 GW", {"Low", "0x00000003", "GW"}},
        {"id 0", "BO_ 0 Zero: 8 N", {"Zero", "0x000", "N"}},
        {"highest standard id", "BO_ 2047 Top: 8 N", {"Top", "0x7FF", "N"}},
        {"standard id past 11 bits keeps its digits", "BO_ 5000 Wide: 8 N", {"Wide", "0x1388", "N"}},
        {"blank before the colon", "BO_ 100 Spaced : 8 N", {"Spaced", "0x064", "N"}},
        {"tabs between the parts", "BO_\t100\tTabbed:\t8\tNode", {"Tabbed", "0x064", "Node"}},
        {"no transmitter", "BO_ 100 Alone: 8", {"Alone", "0x064", ""}},
        {"placeholder node kept as written", "BO_ 100 Ph: 8 Vector__XXX", {"Ph", "0x064", "Vector__XXX"}},
        {"no colon", "BO_ 100 NoColon 8 N", {"", "0x064", ""}},
    };
    for (const Case& c : cases) {
        const RowTable rows = ReadFill({std::string(c.line) + "\n" + std::string(kSignal)});
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(Cells(rows[0], {kCanSlotMessage, kCanSlotIdHex, kCanSlotTransmitter}), c.expected)
            << c.name;
    }
}

TEST(DbcContext, MessageCellsReachEveryRowOfTheMessage) {
    const RowTable rows =
        ReadFill({std::string(kSignal) + "BO_ 100 First: 8 A\n" + std::string(kSignal) +
                  std::string(kSignal) + "BO_ 2147483848 Second: 8 B\n" + std::string(kSignal)});
    // A signal before any message line belongs to no message.
    EXPECT_EQ(Column(rows, kCanSlotMessage), (Texts{"", "First", "First", "Second"}));
    // The second message is extended, so its hex id takes eight digits: 2147483848 shows as
    // 0x000000C8.
    EXPECT_EQ(Column(rows, kCanSlotIdHex), (Texts{"", "0x064", "0x064", "0x000000C8"}));
    EXPECT_EQ(Column(rows, kCanSlotTransmitter), (Texts{"", "A", "A", "B"}));
}

TEST(DbcContext, SignalLineGivesMultiplexingReceiversAndRange) {
    struct Case {
        const char* name;
        std::string_view line;
        Texts expected;  // name, multiplexing, receivers, minimum, maximum
    };
    // The name slot holds the name and the multiplex indicator joined by one blank, however they
    // were spaced, while the multiplexing slot holds the indicator alone. Receivers are joined
    // with ", " whether the file separates them by commas, blanks or both. Receivers are read only
    // after the quoted unit, so a line without one has none. Minimum and maximum keep the bracket
    // text as written, trimmed of blanks, and both are empty when the bar or the closing bracket
    // is missing.
    const Case cases[] = {
        {"plain signal", R"( SG_ Plain : 0|8@1+ (1,0) [0|255] "" A)", {"Plain", "", "A", "0", "255"}},
        {"switch", R"( SG_ Mux M : 0|4@1+ (1,0) [0|15] "" A)", {"Mux M", "M", "A", "0", "15"}},
        {"shown for a switch value",
         R"( SG_ Val m3 : 8|8@1+ (1,0) [0|1] "" A)",
         {"Val m3", "m3", "A", "0", "1"}},
        {"switch and switched",
         R"( SG_ Both m3M : 8|8@1+ (1,0) [0|1] "" A)",
         {"Both m3M", "m3M", "A", "0", "1"}},
        {"indicator without blank before the colon",
         R"( SG_ Tight m1: 8|8@1+ (1,0) [0|1] "" A)",
         {"Tight m1", "m1", "A", "0", "1"}},
        {"blanks and tabs around the indicator",
         "SG_\tTab \t m12\t : 8|8@1+ (1,0) [0|1] \"\" A",
         {"Tab m12", "m12", "A", "0", "1"}},
        {"receivers with commas", R"( SG_ S : 0|8@1+ (1,0) [0|1] "" A,B,C)", {"S", "", "A, B, C", "0", "1"}},
        {"receivers with blanks", R"( SG_ S : 0|8@1+ (1,0) [0|1] "" A B  C)", {"S", "", "A, B, C", "0", "1"}},
        {"receivers with commas and blanks",
         "SG_ S : 0|8@1+ (1,0) [0|1] \"\"\tA , B,\tC ,",
         {"S", "", "A, B, C", "0", "1"}},
        {"placeholder receiver",
         R"( SG_ S : 0|8@1+ (1,0) [0|1] "" Vector__XXX)",
         {"S", "", "Vector__XXX", "0", "1"}},
        {"no receiver", R"( SG_ S : 0|8@1+ (1,0) [0|1] "u" )", {"S", "", "", "0", "1"}},
        {"commas and escaped quotes in the unit",
         R"( SG_ S : 0|8@1+ (1,0) [0|1] "a,\"b\" c" X,Y)",
         {"S", "", "X, Y", "0", "1"}},
        {"no unit string: no receivers", R"( SG_ S : 0|8@1+ (1,0) [0|1] X)", {"S", "", "", "0", "1"}},
        {"range as written",
         R"( SG_ S : 0|8@1+ (1,0) [-3.4E+038|3.40e38] "" X)",
         {"S", "", "X", "-3.4E+038", "3.40e38"}},
        {"range with zeros kept", R"( SG_ S : 0|8@1+ (1,0) [0.0|1.50] "" X)", {"S", "", "X", "0.0", "1.50"}},
        {"blanks inside the brackets",
         "SG_ S : 0|8@1+ (1,0) [ -40 |\t215 ] \"\" X",
         {"S", "", "X", "-40", "215"}},
        {"no bar in the brackets", R"( SG_ S : 0|8@1+ (1,0) [0 1] "" X)", {"S", "", "X", "", ""}},
        {"brackets not closed", R"( SG_ S : 0|8@1+ (1,0) [0|1 "" X)", {"S", "", "X", "", ""}},
        {"no range: brackets in the unit are its text",
         R"( SG_ S : 0|8@1+ (1,0) "[0|1]" X)",
         {"S", "", "X", "", ""}},
    };
    for (const Case& c : cases) {
        // The message line goes first, so the signal line is read inside a message.
        const RowTable rows = ReadFill({"BO_ 1 M: 8 N\n" + std::string(c.line) + "\n"});
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(Cells(rows[0], {kCanSlotName, kCanSlotMultiplexing, kCanSlotReceivers, kCanSlotMinimum,
                                  kCanSlotMaximum}),
                  c.expected)
            << c.name;
    }
}

// Rows 100.A, 100.B m1, 200.A, and A of an extended message.
constexpr std::string_view kMessages =
    "BO_ 100 M1: 8 N\n"
    " SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n"
    " SG_ B m1 : 8|8@1+ (1,0) [0|1] \"\" X\n"
    "BO_ 200 M2: 8 N\n"
    " SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n"
    "BO_ 2147483939 M3: 8 N\n"
    " SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n";

// A case of lines before the messages and after them, and the slot's text of each row.
struct LinesCase {
    const char* name;
    std::string_view before;
    std::string_view after;
    Texts expected;
};

// Each case's lines go around the fixed messages. Each expected list has one entry per row of
// kMessages, in order: 100.A, 100.B m1, 200.A and the extended message's A.
void ExpectColumn(std::initializer_list<LinesCase> cases, std::size_t slot) {
    for (const LinesCase& c : cases) {
        const std::string file = std::string(c.before) + std::string(kMessages) + std::string(c.after);
        EXPECT_EQ(Column(ReadFill({file}), slot), c.expected) << c.name;
    }
}

TEST(DbcContext, ValueDescriptionsFromValueLinesAndTables) {
    // Pairs are joined as "value=text" in file order, with values kept as written, and a VAL_ line
    // naming B reaches "B m1". Among the VAL_ lines for one signal, the last decides, whether it
    // gives pairs or a table name. A table may be defined before or after its use, and its first
    // definition counts. A GenSigVtName attribute also names a table, but own pairs from an
    // earlier VAL_ line are kept instead.
    ExpectColumn(
        {
            {"pairs in the order of the file",
             "",
             "VAL_ 100 A 3 \"Three\" 2 \"Two\" 7 \"Seven\" ;\n",
             {"3=Three; 2=Two; 7=Seven", "", "", ""}},
            {"multiplexed signal named bare", "", "VAL_ 100 B 1 \"One\";\n", {"", "1=One", "", ""}},
            {"only the message named", "", "VAL_ 200 A 1 \"One\";\n", {"", "", "1=One", ""}},
            {"extended id as written", "", "VAL_ 2147483939 A 1 \"One\";\n", {"", "", "", "1=One"}},
            {"escaped quotes and backslashes",
             "",
             "VAL_ 100 A 1 \"say \\\"hi\\\"\" 0 \"a\\b\" ;\n",
             {"1=say \"hi\"; 0=a\\b", "", "", ""}},
            {"separators inside texts", "", "VAL_ 100 A 1 \"x; y=z\" ;\n", {"1=x; y=z", "", "", ""}},
            {"values as written",
             "",
             "VAL_ 100 A -1 \"neg\" 0x10 \"hex\" ;\n",
             {"-1=neg; 0x10=hex", "", "", ""}},
            {"empty text", "", "VAL_ 100 A 0 \"\" ;\n", {"0=", "", "", ""}},
            {"no semicolon", "", "VAL_ 100 A 1 \"One\"\n", {"1=One", "", "", ""}},
            {"tabs between the parts", "", "VAL_\t100\tA\t1\t\"One\"\t;\n", {"1=One", "", "", ""}},
            {"text not closed ends the pairs", "", "VAL_ 100 A 1 \"ok\" 2 \"open ;\n", {"1=ok", "", "", ""}},
            {"value without text ends the pairs",
             "",
             "VAL_ 100 A 1 \"ok\" 2 3 \"x\" ;\n",
             {"1=ok", "", "", ""}},
            {"last line decides",
             "",
             "VAL_ 100 A 1 \"first\" ;\nVAL_ 100 A 2 \"second\" ;\n",
             {"2=second", "", "", ""}},
            {"line before the signal's message", "VAL_ 100 A 1 \"early\" ;\n", "", {"1=early", "", "", ""}},
            {"later line replaces one before the signal",
             "VAL_ 100 A 1 \"early\" ;\n",
             "VAL_ 100 A 2 \"late\" ;\n",
             {"2=late", "", "", ""}},
            {"environment variable, no id",
             "",
             "VAL_ EnvVar 1 \"x\" ;\nVAL_ 100 1 \"y\" ;\n",
             {"", "", "", ""}},
            {"unknown signal", "", "VAL_ 100 C 1 \"x\" ;\n", {"", "", "", ""}},
            {"table named instead of pairs",
             "VAL_TABLE_ Onoff 1 \"On\" 0 \"Off\" ;\n",
             "VAL_ 100 A Onoff ;\n",
             {"1=On; 0=Off", "", "", ""}},
            {"table defined after its use",
             "",
             "VAL_ 100 A Onoff ;\nVAL_ 200 A Onoff;\nVAL_TABLE_ Onoff 1 \"On\" 0 \"Off\" ;\n",
             {"1=On; 0=Off", "", "1=On; 0=Off", ""}},
            {"table defined again: its first definition",
             "VAL_TABLE_ T 1 \"first\" ;\n",
             "VAL_ 100 A T ;\nVAL_TABLE_ T 2 \"again\" ;\nVAL_ 100 B T ;\n",
             {"1=first", "1=first", "", ""}},
            {"table never defined", "", "VAL_ 100 A Missing ;\n", {"", "", "", ""}},
            {"pairs after a table name decide",
             "VAL_TABLE_ T 1 \"On\" ;\n",
             "VAL_ 100 A T ;\nVAL_ 100 A 5 \"Own\" ;\n",
             {"5=Own", "", "", ""}},
            {"table name after pairs decides",
             "VAL_TABLE_ T 1 \"On\" ;\n",
             "VAL_ 100 A 5 \"Own\" ;\nVAL_ 100 A T ;\n",
             {"1=On", "", "", ""}},
            {"attribute names the table",
             "VAL_TABLE_ T 1 \"On\" ;\n",
             "BA_ \"GenSigVtName\" SG_ 100 B \"T\";\n",
             {"", "1=On", "", ""}},
            {"attribute before the table is defined",
             "",
             "BA_ \"GenSigVtName\" SG_ 200 A \"T\";\nVAL_TABLE_ T 1 \"On\" ;\n",
             {"", "", "1=On", ""}},
            {"own pairs before the attribute's table",
             "VAL_TABLE_ T 1 \"On\" ;\n",
             "VAL_ 100 A 5 \"Own\" ;\nBA_ \"GenSigVtName\" SG_ 100 A \"T\";\n",
             {"5=Own", "", "", ""}},
            {"other signal attribute",
             "VAL_TABLE_ T 1 \"On\" ;\n",
             "BA_ \"GenSigVtEn\" SG_ 100 A \"T\";\n",
             {"", "", "", ""}},
        },
        kCanSlotValueDescriptions);
}

TEST(DbcContext, CycleTimeFromAttributeValueOrDefault) {
    // A message's own GenMsgCycleTime value wins, and every other message takes the BA_DEF_DEF_
    // default, whether the default line comes before or after the values. The value is kept as
    // written, so 100.0 stays 100.0. A later value for the same id replaces an earlier one, on
    // either side of the message line. Lines with another attribute name, a signal target, a
    // definition or no value set nothing.
    ExpectColumn(
        {
            {"no attribute", "", "", {"", "", "", ""}},
            {"value of one message", "", "BA_ \"GenMsgCycleTime\" BO_ 100 10;\n", {"10", "10", "", ""}},
            {"default for the others",
             "",
             "BA_DEF_DEF_ \"GenMsgCycleTime\" 100;\nBA_ \"GenMsgCycleTime\" BO_ 200 20;\n",
             {"100", "100", "20", "100"}},
            {"default after the values",
             "",
             "BA_ \"GenMsgCycleTime\" BO_ 200 20;\nBA_DEF_DEF_  \"GenMsgCycleTime\" 0;\n",
             {"0", "0", "20", "0"}},
            {"number as written",
             "",
             "BA_ \"GenMsgCycleTime\" BO_ 100 100.0 ;\n",
             {"100.0", "100.0", "", ""}},
            {"extended id as written",
             "",
             "BA_ \"GenMsgCycleTime\" BO_ 2147483939 50;\n",
             {"", "", "", "50"}},
            {"later value replaces",
             "",
             "BA_ \"GenMsgCycleTime\" BO_ 100 10;\nBA_ \"GenMsgCycleTime\" BO_ 100 30;\n",
             {"30", "30", "", ""}},
            {"value before the message line",
             "BA_ \"GenMsgCycleTime\" BO_ 100 10;\n",
             "",
             {"10", "10", "", ""}},
            {"value after one before the message line",
             "BA_ \"GenMsgCycleTime\" BO_ 100 10;\nBA_ \"GenMsgCycleTime\" BO_ 200 10;\n",
             "BA_ \"GenMsgCycleTime\" BO_ 100 20;\n",
             {"20", "20", "10", ""}},
            {"tabs between the parts", "", "BA_\t\"GenMsgCycleTime\"\tBO_\t100\t10;\n", {"10", "10", "", ""}},
            {"other attributes",
             "",
             "BA_ \"GenMsgCycleTimeFast\" BO_ 100 5;\nBA_DEF_DEF_REL_ \"GenMsgCycleTime\" 5;\n"
             "BA_ \"GenMsgCycleTime\" SG_ 100 A 5;\nBA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 100;\n",
             {"", "", "", ""}},
            {"no value",
             "",
             "BA_ \"GenMsgCycleTime\" BO_ 100 ;\nBA_DEF_DEF_ \"GenMsgCycleTime\";\n",
             {"", "", "", ""}},
        },
        kCanSlotCycleTime);
}

TEST(DbcContext, SendersLinesAddToTheTransmitter) {
    // Senders extend the message line's transmitter into a list joined by ", ". No name appears
    // twice, and names keep the order in which they first appear, counting lines before the
    // message line. With C,B before and D,B after, N becomes "N, C, B, D".
    ExpectColumn(
        {
            {"further senders", "", "BO_TX_BU_ 100 : B,C;\n", {"N, B, C", "N, B, C", "N", "N"}},
            {"no name twice",
             "",
             "BO_TX_BU_ 100 : B,N,B;\nBO_TX_BU_ 100 : C,B;\n",
             {"N, B, C", "N, B, C", "N", "N"}},
            {"blanks and commas", "", "BO_TX_BU_ 200 :B C ,D ;\n", {"N", "N", "N, B, C, D", "N"}},
            {"extended id", "", "BO_TX_BU_ 2147483939 : G;\n", {"N", "N", "N", "N, G"}},
            {"before the message line", "BO_TX_BU_ 100 : B;\n", "", {"N, B", "N, B", "N", "N"}},
            {"before and after the message line",
             "BO_TX_BU_ 100 : C,B;\n",
             "BO_TX_BU_ 100 : D,B;\n",
             {"N, C, B, D", "N, C, B, D", "N", "N"}},
            {"no colon", "", "BO_TX_BU_ 100 B;\n", {"N", "N", "N", "N"}},
        },
        kCanSlotTransmitter);
}

TEST(DbcContext, SendersLineStillStartsAMessageOfId0) {
    // The senders line here sits between the message line and the signal. The signal's row then
    // shows id 0, data length 0, no name, hex 0x000 and no transmitter. So the senders line starts
    // a message of its own rather than adding to Msg.
    const RowTable rows = ReadFill({"BO_ 100 Msg: 8 ECU\nBO_TX_BU_ 100 : ECU,GW;\n" + std::string(kSignal)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(
        Cells(rows[0], {kCanSlotId, kCanSlotDataLength, kCanSlotMessage, kCanSlotIdHex, kCanSlotTransmitter}),
        (Texts{"0", "0", "", "0x000", ""}));
}

TEST(DbcContext, MessageCommentReachesEveryRowOfTheMessage) {
    // A message comment reaches every row of its message, including the extended one named by its
    // id as written. A later comment replaces an earlier one on either side of the message line,
    // and multi-line text reads CR LF as line feeds and escaped quotes as quotes. Network, node,
    // unquoted, id-less and signal comments leave this slot empty.
    ExpectColumn(
        {
            {"one line",
             "",
             "CM_ BO_ 100 \"Sent every 10 ms\";\n",
             {"Sent every 10 ms", "Sent every 10 ms", "", ""}},
            {"several lines, CR LF read as line feeds",
             "",
             "CM_ BO_ 200 \"one\r\ntwo \\\"q\\\"\";\r\n",
             {"", "", "one\ntwo \"q\"", ""}},
            {"later comment replaces", "", "CM_ BO_ 200 \"a\";\nCM_ BO_ 200 \"b\";\n", {"", "", "b", ""}},
            {"extended id", "", "CM_ BO_ 2147483939 \"x\";\n", {"", "", "", "x"}},
            {"before the message line", "CM_ BO_ 200 \"early\";\n", "", {"", "", "early", ""}},
            {"before and after the message line",
             "CM_ BO_ 200 \"early\";\n",
             "CM_ BO_ 200 \"late\";\n",
             {"", "", "late", ""}},
            {"other comments",
             "",
             "CM_ \"network\";\nCM_ BU_ N \"node\";\nCM_ BO_ 100 x;\nCM_ BO_ \"no id\";\nCM_ SG_ 100 A "
             "\"signal\";\n",
             {"", "", "", ""}},
        },
        kCanSlotMessageComment);
    // The signal's own comment stays apart.
    const RowTable rows = ReadFill({std::string(kMessages) + "CM_ BO_ 100 \"message\";\n"});
    // A message comment leaves the signal comment slot of every row empty.
    EXPECT_EQ(Column(rows, kCanSlotComment), (Texts{"", "", "", ""}));
}

TEST(DbcContext, ContextLinesReachOnlyTheRowsOfTheirFile) {
    const std::string first = "BO_ 100 Old: 8 N\n SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n";
    const std::string second =
        "BO_ 100 New: 8 G\n SG_ B : 0|8@1+ (1,0) [0|1] \"\" X\n"
        "BO_TX_BU_ 100 : T;\nCM_ BO_ 100 \"second file\";\nBA_DEF_DEF_ \"GenMsgCycleTime\" 5;\n"
        "BA_ \"GenMsgCycleTime\" BO_ 100 10;\nVAL_TABLE_ T 1 \"On\" ;\nVAL_ 100 A 1 \"x\" ;\nVAL_ 100 B T ;\n"
        "CM_ SG_ 100 A \"still reaches the first file\";\n";
    const RowTable rows = ReadFill({first, second});
    ASSERT_EQ(rows.size(), 2u);
    const std::initializer_list<std::size_t> slots = {kCanSlotMessage,           kCanSlotTransmitter,
                                                      kCanSlotCycleTime,         kCanSlotMessageComment,
                                                      kCanSlotValueDescriptions, kCanSlotComment};
    // The second file's senders, cycle time, message comment and values reach only its own row,
    // even though both files use id 100. Only the signal comment for 100 A reaches back to the
    // first file's row.
    EXPECT_EQ(Cells(rows[0], slots), (Texts{"Old", "N", "", "", "", "still reaches the first file"}));
    EXPECT_EQ(Cells(rows[1], slots), (Texts{"New", "G, T", "10", "second file", "1=On", ""}));
}

TEST(DbcContext, MessageDefinedTwice) {
    const RowTable rows = ReadFill({
        "BO_ 100 First: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n"
        "BO_ 200 Other: 8 N\n SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n"
        "VAL_ 100 A 1 \"between\" ;\n"
        "BO_ 100 Second: 8 N2\n SG_ A : 0|8@1+ (1,0) [0|1] \"\" X\n SG_ B : 0|8@1+ (1,0) [0|1] \"\" X\n"
        "BO_TX_BU_ 100 : T;\nBA_ \"GenMsgCycleTime\" BO_ 100 10;\nCM_ BO_ 100 \"both\";\nVAL_ 100 B 2 \"b\" "
        ";\n",
    });
    // Name and transmitter come from each block's line; lines by id reach both blocks.
    EXPECT_EQ(Column(rows, kCanSlotMessage), (Texts{"First", "Other", "Second", "Second"}));
    EXPECT_EQ(Column(rows, kCanSlotTransmitter), (Texts{"N1, T", "N", "N2, T", "N2, T"}));
    // Other has id 200, so none of the id-100 lines reach its row.
    EXPECT_EQ(Column(rows, kCanSlotCycleTime), (Texts{"10", "", "10", "10"}));
    EXPECT_EQ(Column(rows, kCanSlotMessageComment), (Texts{"both", "", "both", "both"}));
    // The VAL_ line between the two blocks reaches A in both blocks of id 100, although it comes
    // before the second block. B exists only in the second block and gets "2=b".
    EXPECT_EQ(Column(rows, kCanSlotValueDescriptions), (Texts{"1=between", "", "1=between", "2=b"}));
}

}  // namespace
}  // namespace morvalen
