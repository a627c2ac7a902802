/*
 * Tests how DBC text becomes rows, mostly through ReadFill, which feeds byte strings to
 * ReadDbcBytes with one shared table and index. Each signal case is placed after a fixed message
 * line so that it gives one row, and that row's seven signal cells, its slot count and the slots a
 * signal line leaves alone are checked. Message cases check that the id, id width and data length
 * of the latest message line reach the signals after it, and that this context ends with each
 * file. File cases cover row order, files that add no rows, and paths ReadDbcFile cannot open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if defined(__unix__)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "formats/dbc/DbcReader.h"
#include "tests/formats/dbc/DbcTestRows.h"

namespace morvalen {
namespace {

using testing::ReadFill;

// The cells a signal line sets, in slot order 0, 3, 7, 8, 9, 10, 11.
struct SignalCells {
    // The name as the row shows it, with any multiplexing indicator joined by one blank.
    std::string_view name;
    std::string_view unit;
    // The start bit as the row shows it: for Motorola signals this is the converted bit, not the
    // number written in the line.
    std::string_view startBit;
    std::string_view length;
    std::string_view format;
    std::string_view factor;
    std::string_view offset;
};

// Checks each cell on its own, so a failure names both the slot and the case.
void ExpectSignal(RowView row, const SignalCells& cells, const char* name) {
    EXPECT_EQ(SlotText(row, kCanSlotName), cells.name) << name;
    EXPECT_EQ(SlotText(row, kCanSlotUnit), cells.unit) << name;
    EXPECT_EQ(SlotText(row, kCanSlotStartBit), cells.startBit) << name;
    EXPECT_EQ(SlotText(row, kCanSlotLength), cells.length) << name;
    EXPECT_EQ(SlotText(row, kCanSlotFormat), cells.format) << name;
    EXPECT_EQ(SlotText(row, kCanSlotFactor), cells.factor) << name;
    EXPECT_EQ(SlotText(row, kCanSlotOffset), cells.offset) << name;
}

TEST(DbcSignalLine, FillsTheRowCells) {
    struct Case {
        const char* name;
        std::string_view line;
        SignalCells cells;
    };
    // Motorola start bits are converted: 7 with length 16 gives 8, and 12 with length 12 gives 17,
    // while the same 7|16 read as Intel stays 7. Factor and offset are read as numbers and
    // formatted again rather than copied. For example, 0.00001 shows as "1e-005", 1234567 shows as
    // "1.23457e+006" with six significant digits, 0.10 shows as "0.1", and "-0" keeps its sign.
    const Case cases[] = {
        {"little-endian unsigned with scaling",
         R"( SG_ Speed : 0|16@1+ (0.5,-40) [0|100] "km/h" ECU)",
         {"Speed", "km/h", "0", "16", "Unsigned Intel", "0.5", "-40"}},
        {"little-endian signed",
         R"( SG_ Temp : 8|8@1- (1,0) [-128|127] "degC" ECU)",
         {"Temp", "degC", "8", "8", "Signed Intel", "1", "0"}},
        {"big-endian start bit converted",
         R"( SG_ Rpm : 7|16@0+ (1,0) [0|0] "" ECU)",
         {"Rpm", "", "8", "16", "Unsigned Motorola", "1", "0"}},
        {"big-endian signed",
         R"( SG_ Torque : 12|12@0- (0.1,-200) [0|0] "Nm" ECU)",
         {"Torque", "Nm", "17", "12", "Signed Motorola", "0.1", "-200"}},
        {"same numbers little-endian shown as read",
         R"( SG_ Rpm : 7|16@1+ (1,0) [0|0] "" ECU)",
         {"Rpm", "", "7", "16", "Unsigned Intel", "1", "0"}},
        {"tabs before the keyword",
         "\t\t SG_ Tab : 1|1@1+ (1,0) [0|1] \"\" X",
         {"Tab", "", "1", "1", "Unsigned Intel", "1", "0"}},
        {"multiplexed signal keeps its indicator",
         R"( SG_ Volt m3 : 4|12@1+ (1,0) [0|0] "V" X)",
         {"Volt m3", "V", "4", "12", "Unsigned Intel", "1", "0"}},
        {"multiplexor keeps its indicator",
         R"( SG_ Mux M : 0|4@1+ (1,0) [0|0] "" X)",
         {"Mux M", "", "0", "4", "Unsigned Intel", "1", "0"}},
        {"no blank before the colon",
         R"( SG_ Speed: 0|16@1+ (1,0) [0|0] "" X)",
         {"Speed", "", "0", "16", "Unsigned Intel", "1", "0"}},
        {"multiplexed, no blank before the colon",
         R"( SG_ VCLEFT_frontBuckleSwitch m1: 8|2@1+ (1,0) [0|0] "" X)",
         {"VCLEFT_frontBuckleSwitch m1", "", "8", "2", "Unsigned Intel", "1", "0"}},
        {"tabs and runs of blanks around name and indicator",
         "SG_\t Volt \t m3\t: 4|12@1+ (1,0) [0|0] \"V\" X",
         {"Volt m3", "V", "4", "12", "Unsigned Intel", "1", "0"}},
        {"no blank after the keyword",
         R"(SG_Raw : 0|8@1+ (1,0) [0|0] "" X)",
         {"Raw", "", "0", "8", "Unsigned Intel", "1", "0"}},
        {"trailing blanks of the name dropped",
         R"( SG_ Wide    : 0|8@1+ (1,0) [0|0] "" X)",
         {"Wide", "", "0", "8", "Unsigned Intel", "1", "0"}},
        {"tiny factor in exponent form",
         R"( SG_ Fine : 0|8@1+ (0.00001,1000000) [0|0] "" X)",
         {"Fine", "", "0", "8", "Unsigned Intel", "1e-005", "1e+006"}},
        {"factor with exponent",
         R"( SG_ E : 0|8@1+ (2.5E-3,-0.125) [0|0] "" X)",
         {"E", "", "0", "8", "Unsigned Intel", "0.0025", "-0.125"}},
        {"escaped quote in the unit",
         R"( SG_ Q : 0|8@1+ (1,0) [0|0] "\"deg\"" X)",
         {"Q", "\"deg\"", "0", "8", "Unsigned Intel", "1", "0"}},
        {"unit with bytes above 127",
         " SG_ P : 0|8@1+ (1,0) [0|0] \"\xb0"
         "C\" X",
         {"P",
          "\xb0"
          "C",
          "0", "8", "Unsigned Intel", "1", "0"}},
        // Malformed lines: what is missing makes its number read from the start of the line.
        {"no colon: empty name, start bit 0",
         R"( SG_ NoColon 5|8@1+ (1,0) [0|0] "u" X)",
         {"", "u", "0", "8", "Unsigned Intel", "1", "0"}},
        {"no bar: length 0",
         R"( SG_ NoBar : 5 8@1+ (1,0) [0 0] "u" X)",
         {"NoBar", "u", "5", "0", "Unsigned Intel", "1", "0"}},
        {"no parenthesis: factor 0",
         R"( SG_ NoParen : 5|8@1+ 2,3) [0 0] "u" X)",
         {"NoParen", "u", "5", "8", "Unsigned Intel", "0", "3"}},
        {"no comma: offset 0",
         R"( SG_ NoComma : 5|8@1+ (2;3) [0|0] "u" X)",
         {"NoComma", "u", "5", "8", "Unsigned Intel", "2", "0"}},
        {"no quotes: empty unit",
         R"( SG_ NoUnit : 5|8@1+ (1,0) [0|0] X)",
         {"NoUnit", "", "5", "8", "Unsigned Intel", "1", "0"}},
        {"one quote: empty unit",
         R"( SG_ HalfUnit : 5|8@1+ (1,0) [0|0] "km X)",
         {"HalfUnit", "", "5", "8", "Unsigned Intel", "1", "0"}},
        {"quotes only before the comma: empty unit",
         R"( SG_ Early "u" : 5|8@1+ (1,0) [0|0] X)",
         {"Early \"u\"", "", "5", "8", "Unsigned Intel", "1", "0"}},
        {"colon right after the keyword",
         R"(SG_ : 5|8@1+ (1,0) [0|0] "" X)",
         {"", "", "5", "8", "Unsigned Intel", "1", "0"}},
        {"numbers written as they show, or not quite",
         R"( SG_ N : 0|8@1+ (0.10,-0) [0|0] "" X)",
         {"N", "", "0", "8", "Unsigned Intel", "0.1", "-0"}},
        {"six significant digits and more",
         R"( SG_ N : 0|8@1+ (123456,1234567) [0|0] "" X)",
         {"N", "", "0", "8", "Unsigned Intel", "123456", "1.23457e+006"}},
        {"smallest fixed form, needless zero and point",
         R"( SG_ N : 0|8@1+ (-0.0001,00.5) [0|0] "" X)",
         {"N", "", "0", "8", "Unsigned Intel", "-0.0001", "0.5"}},
        {"point without digits, plus sign, seven digits after the point",
         R"( SG_ N : 0|8@1+ (1.,+0.1234567) [0|0] "" X)",
         {"N", "", "0", "8", "Unsigned Intel", "1", "0.123457"}},
        {"real read stops at the first other character",
         R"( SG_ R : 0|8@1+ (1.5x,7,5) [0|0] "" X)",
         {"R", "", "0", "8", "Unsigned Intel", "1.5", "7"}},
    };
    for (const Case& c : cases) {
        // The message line comes first so the signal has a message context, and only the signal
        // line can make a row.
        const std::string file = "BO_ 100 Msg: 8 ECU\n" + std::string(c.line) + "\n";
        const RowTable rows = ReadFill({file});
        ASSERT_EQ(rows.size(), 1u) << c.name;
        ExpectSignal(rows[0], c.cells, c.name);
        // A row always has kCanRowSlots slots, even when most of them are empty.
        EXPECT_EQ(rows[0].size(), kCanRowSlots) << c.name;
        // With no comment or value type line in the file, these slots stay empty.
        EXPECT_EQ(SlotText(rows[0], kCanSlotSerialNumber), "") << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotComment), "") << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotValueType), "") << c.name;
    }
}

// None of these lines makes a row. This covers a missing '@', byte order 2, sign '*', a line cut
// off after the byte order, the lower-case keyword "sg_" even with a valid pair, SG_MUL_VAL_, a
// bare keyword, and empty or one-letter lines.
TEST(DbcSignalLine, MakesNoRowWithoutAValidPair) {
    const std::string_view lines[] = {
        R"( SG_ NoAt : 0|8 1+ (1,0) [0|0] "" X)",
        R"( SG_ BadPair : 0|8@2+ (1,0) [0|0] "" X)",
        R"( SG_ BadSign : 0|8@1* (1,0) [0|0] "" X)",
        R"( SG_ Cut : 0|8@1)",
        R"( sg_ Lower : 0|8@1+ (1,0) [0|0] "" X)",
        R"(SG_MUL_VAL_ 100 Sig Mux 1-1;)",
        R"(SG_)",
        R"(S)",
        "",
    };
    for (const std::string_view line : lines) {
        const std::string file = "BO_ 100 Msg: 8 ECU\n" + std::string(line) + "\n";
        EXPECT_TRUE(ReadFill({file}).empty()) << line;
    }
}

// One message case: the file text, plus the id, id width and data length expected in its single
// signal row.
struct MessageCase {
    const char* name;
    std::string_view file;
    std::string_view id;
    std::string_view idWidth;
    std::string_view dataLength;
};

TEST(DbcMessageLine, SetsIdWidthAndLengthOfTheFollowingSignals) {
    // Bit 31 of a message id marks it as extended. For 2147483748, which is 0x80000064, the id
    // cell shows 100 with width 29. For 2684354559, which is 0x9FFFFFFF, the low 29 bits give
    // 536870911. An id of 4000 has no bit 31 and stays at 11 bits. A BO_TX_BU_ line replaces the
    // message context with id 0 and length 0. Before any message line, the id is 0, the length is
    // 0 and the width is empty.
    const MessageCase cases[] = {
        {"standard id", "BO_ 100 Msg: 8 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n", "100", "11", "8"},
        {"extended id keeps 29 bits", "BO_ 2147483748 Ext: 4 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n",
         "100", "29", "4"},
        {"largest extended id", "BO_ 2684354559 Ext: 8 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n",
         "536870911", "29", "8"},
        {"large id without bit 31 is standard", "BO_ 4000 Big: 2 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n",
         "4000", "11", "2"},
        {"no colon: data length 0", "BO_ 7 Msg 8 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n", "7", "11", "0"},
        {"indented message line", "   BO_ 9 Msg: 3 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n", "9", "11",
         "3"},
        {"transmitter list counts as a message line",
         "BO_ 100 Msg: 8 ECU\nBO_TX_BU_ 100 : ECU,GW;\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n", "0", "11", "0"},
        {"lower-case keyword is not a message line",
         "BO_ 100 Msg: 8 ECU\nbo_ 200 Other: 2 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n", "100", "11", "8"},
        {"signal before any message", " SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\nBO_ 100 Msg: 8 ECU\n", "0", "",
         "0"},
        {"CR LF line ends", "BO_ 300 Msg: 6 ECU\r\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\r\n", "300", "11", "6"},
        {"last line without line end", "BO_ 301 Msg: 5 ECU\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X", "301", "11",
         "5"},
    };
    for (const MessageCase& c : cases) {
        const RowTable rows = ReadFill({c.file});
        // Each case file holds one signal line, so exactly one row is expected.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotId), c.id) << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotIdWidth), c.idWidth) << c.name;
        EXPECT_EQ(SlotText(rows[0], kCanSlotDataLength), c.dataLength) << c.name;
    }
}

TEST(DbcMessageLine, CurrentMessageDoesNotPassToTheNextFile) {
    // The second file's signal B gets the same context as a signal before any message line, even
    // though ReadFill shares the table and index across both files.
    const RowTable rows = ReadFill(
        {"BO_ 100 Msg: 8 ECU\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n", " SG_ B : 0|8@1+ (1,0) [0|0] \"\" X\n"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(SlotText(rows[1], kCanSlotName), "B");
    EXPECT_EQ(SlotText(rows[1], kCanSlotId), "0");
    EXPECT_EQ(SlotText(rows[1], kCanSlotIdWidth), "");
    EXPECT_EQ(SlotText(rows[1], kCanSlotDataLength), "0");
}

TEST(DbcFile, RowsKeepFileOrderAcrossMessages) {
    // Rows follow file order across messages, and VERSION and blank lines make no rows. Only B1
    // comes after message 2, so only B1 has id 2.
    const RowTable rows =
        ReadFill({"VERSION \"\"\n\nBO_ 1 A: 8 N\n SG_ A1 : 0|8@1+ (1,0) [0|0] \"\" X\n"
                  " SG_ A2 : 8|8@1+ (1,0) [0|0] \"\" X\n\nBO_ 2 B: 2 N\n"
                  " SG_ B1 : 0|8@1+ (1,0) [0|0] \"\" X\n"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(SlotText(rows[0], kCanSlotName), "A1");
    EXPECT_EQ(SlotText(rows[1], kCanSlotName), "A2");
    EXPECT_EQ(SlotText(rows[2], kCanSlotName), "B1");
    EXPECT_EQ(SlotText(rows[2], kCanSlotId), "2");
}

TEST(DbcFile, EmptyAndIgnoredOnlyFilesAddNoRows) {
    EXPECT_TRUE(ReadFill({""}).empty());
    // Blank lines, including ones with only blanks or a CR LF ending, make no rows.
    EXPECT_TRUE(ReadFill({"\n\r\n  \n"}).empty());
    // Lines with other keywords, such as VERSION, NS_, BS_, BU_, VAL_ and BA_, make no rows when
    // no signal line is present.
    EXPECT_TRUE(
        ReadFill({"VERSION \"1\"\nNS_ :\nBS_:\nBU_: A B\nVAL_ 1 S 0 \"off\";\nBA_ \"x\" 1;\n"}).empty());
}

// A missing file, a folder and a pipe (which must not block the read) are files that cannot
// be opened.
TEST(DbcFile, FileThatCannotBeOpenedAppendsNothing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvalen_dbc_open_" + std::to_string(::getpid()));
    // Makes a directory named folder.dbc: the path exists but is not a file that can be read.
    std::filesystem::create_directories(folder / "folder.dbc");
    std::vector<std::string> paths = {"no such folder/none.dbc", (folder / "folder.dbc").string()};
#if defined(__unix__)
    const std::string pipe = (folder / "pipe.dbc").string();
    // Makes a named pipe with owner-only read and write. The test stops if the pipe cannot be
    // made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    paths.push_back(pipe);
#endif
    for (const std::string& path : paths) {
        // The table starts with one empty row, so the check below shows that a failed open neither
        // clears the table nor appends to it.
        RowTable rows{ListRow{}};
        CanRowIndex index;
        const text::FileResult result = ReadDbcFile(path, rows, index);
        EXPECT_EQ(result.status, text::FileStatus::CannotOpen) << path;
        EXPECT_FALSE(result.reason.empty()) << path;
        EXPECT_EQ(rows.size(), 1u) << path;
    }
    std::error_code ec;
    // This overload of remove_all reports failure through ec instead of throwing, so a cleanup
    // problem does not fail the test.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace morvalen
