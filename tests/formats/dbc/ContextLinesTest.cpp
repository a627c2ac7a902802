/*
 * Checks the one-line readers for DBC context lines: value lines, value tables, attributes, the
 * cycle-time default and senders lines. Each reader takes one line as a string_view, and the two
 * value readers also take a scratch string. Results are compared as text. Most tests are tables of
 * named cases run in a loop, and each case name is streamed into its expectations so a failure
 * shows which line broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/dbc/ContextLines.h"

namespace morvalen::dbc {
namespace {

// The parts a line gives, in one text: "id|signal|pairs|table" for value lines.
std::string Parts(const ValueLine& line) {
    // A line that is not a usable value line flattens to "none", so the expected table can mark a
    // rejected line without spelling out the other fields.
    if (!line.found)
        return "none";
    // The fields are joined with '|' so that one string comparison checks all four. For example,
    // "VAL_ 100 S States ;" gives "100|S||States", with the pairs field empty.
    return std::to_string(line.id) + "|" + std::string(line.signal) + "|" + std::string(line.values.pairs) +
           "|" + std::string(line.values.tableName);
}

TEST(ContextLines, ValueLine) {
    struct Case {
        const char* name;
        std::string_view line;
        std::string_view parts;
    };
    // The extended id 2147483748 is expected back as 100. A lone number with no text after it ends
    // up as the table name. Pairs stop at the first text that is not closed, and the pairs before
    // it are kept.
    const Case cases[] = {
        {"pairs", R"(VAL_ 100 S 1 "One" 0 "Zero" ;)", "100|S|1=One; 0=Zero|"},
        {"extended id normalised", R"(VAL_ 2147483748 S 1 "One";)", "100|S|1=One|"},
        {"table name", "VAL_ 100 S States ;", "100|S||States"},
        {"table name before the line's end", "VAL_ 100 S States", "100|S||States"},
        {"table name before a semicolon", "VAL_ 100 S States;", "100|S||States"},
        {"no pairs", "VAL_ 100 S ;", "100|S||"},
        {"number without text", "VAL_ 100 S 1 ;", "100|S||1"},
        {"escaped quote and semicolon in a text", R"(VAL_ 100 S 1 "a\";b" ;)", "100|S|1=a\";b|"},
        {"text not closed", R"(VAL_ 100 S 1 "a" 2 "b ;)", "100|S|1=a|"},
        {"no blank before the text", R"(VAL_ 100 S 1"a";)", "100|S|1=a|"},
        {"environment variable", R"(VAL_ Env 1 "a";)", "none"},
        {"no signal", "VAL_ 100 ;", "none"},
        {"other keyword", R"(VAL_TABLE_ T 1 "a";)", "none"},
        {"keyword alone", "VAL_", "none"},
    };
    for (const Case& c : cases) {
        // The scratch string starts with leftover text that no expected result contains, so old
        // scratch content must not reach the reader's output.
        std::string scratch = "older";
        EXPECT_EQ(Parts(ReadValueLine(c.line, scratch)), c.parts) << c.name;
    }
}

TEST(ContextLines, ValueTableLine) {
    std::string scratch;
    // Pairs come back as "value=text", joined by "; " in the order of the line.
    ValueTableLine table = ReadValueTableLine(R"(VAL_TABLE_ Gear 2 "D" 1 "N" ;)", scratch);
    EXPECT_EQ(table.name, "Gear");
    EXPECT_EQ(table.pairs, "2=D; 1=N");
    table = ReadValueTableLine("VAL_TABLE_ Empty ;", scratch);
    EXPECT_EQ(table.name, "Empty");
    EXPECT_EQ(table.pairs, "");
    // Without a name, the result's name is empty, both for the keyword alone and for the keyword
    // followed only by a semicolon.
    EXPECT_EQ(ReadValueTableLine("VAL_TABLE_ ;", scratch).name, "");
    EXPECT_EQ(ReadValueTableLine("VAL_TABLE_", scratch).name, "");
}

TEST(ContextLines, AttributeLine) {
    using Kind = AttributeLine::Kind;
    struct Case {
        const char* name;
        std::string_view line;
        Kind kind;
        int32_t id;
        std::string_view signal;
        std::string_view value;
    };
    // A rejected line comes back as Kind::Other with id 0 and an empty signal and value, so each
    // rejection case checks all four fields. The cycle-time value is kept exactly as written, such
    // as "+2.50e1", while the table name loses its quotes. A cycle time must target a BO_, and a
    // value table must target a SG_.
    const Case cases[] = {
        {"cycle time", R"(BA_ "GenMsgCycleTime" BO_ 100 20;)", Kind::CycleTime, 100, "", "20"},
        {"cycle time as written", R"(BA_ "GenMsgCycleTime" BO_ 100 +2.50e1 ;)", Kind::CycleTime, 100, "",
         "+2.50e1"},
        {"cycle time, extended id", R"(BA_ "GenMsgCycleTime" BO_ 2147483748 5;)", Kind::CycleTime, 100, "",
         "5"},
        {"value table", R"(BA_ "GenSigVtName" SG_ 100 S "States";)", Kind::ValueTable, 100, "S", "States"},
        {"cycle time without value", R"(BA_ "GenMsgCycleTime" BO_ 100;)", Kind::Other, 0, "", ""},
        {"cycle time without id", R"(BA_ "GenMsgCycleTime" BO_ x 5;)", Kind::Other, 0, "", ""},
        {"cycle time of a signal", R"(BA_ "GenMsgCycleTime" SG_ 100 S 5;)", Kind::Other, 0, "", ""},
        {"value table of a message", R"(BA_ "GenSigVtName" BO_ 100 "States";)", Kind::Other, 0, "", ""},
        {"value table without name", R"(BA_ "GenSigVtName" SG_ 100 S "";)", Kind::Other, 0, "", ""},
        {"other attribute", R"(BA_ "GenSigStartValue" SG_ 100 S 5;)", Kind::Other, 0, "", ""},
        {"name not closed", R"(BA_ "GenMsgCycleTime BO_ 100 5;)", Kind::Other, 0, "", ""},
        {"definition", R"(BA_DEF_ BO_ "GenMsgCycleTime" INT 0 100;)", Kind::Other, 0, "", ""},
    };
    for (const Case& c : cases) {
        const AttributeLine line = ReadAttributeLine(c.line);
        EXPECT_EQ(line.kind, c.kind) << c.name;
        EXPECT_EQ(line.id, c.id) << c.name;
        EXPECT_EQ(line.signal, c.signal) << c.name;
        EXPECT_EQ(line.value, c.value) << c.name;
    }
}

TEST(ContextLines, CycleTimeDefault) {
    // The default comes back as text. An empty result marks a line that is not the cycle-time
    // default: a longer attribute name, the BA_DEF_DEF_REL_ keyword or a plain BA_ line.
    EXPECT_EQ(ReadCycleTimeDefault(R"(BA_DEF_DEF_ "GenMsgCycleTime" 100;)"), "100");
    EXPECT_EQ(ReadCycleTimeDefault("BA_DEF_DEF_\t\"GenMsgCycleTime\"\t0 ;"), "0");
    EXPECT_EQ(ReadCycleTimeDefault(R"(BA_DEF_DEF_"GenMsgCycleTime" 7;)"), "7");
    EXPECT_EQ(ReadCycleTimeDefault(R"(BA_DEF_DEF_ "GenMsgCycleTimeFast" 100;)"), "");
    EXPECT_EQ(ReadCycleTimeDefault(R"(BA_DEF_DEF_REL_ "GenMsgCycleTime" 100;)"), "");
    EXPECT_EQ(ReadCycleTimeDefault(R"(BA_ "GenMsgCycleTime" BO_ 1 100;)"), "");
}

TEST(ContextLines, SendersLine) {
    struct Case {
        const char* name;
        std::string_view line;
        bool found;
        int32_t id;
        std::string_view senders;
    };
    // The senders text is whatever follows the colon, up to a semicolon or the line's end, with
    // its leading blank kept: "100 : A,B;" gives " A,B". Without a colon or an id, found is false
    // and id is 0, and a message line is rejected as well.
    const Case cases[] = {
        {"senders", "BO_TX_BU_ 100 : A,B;", true, 100, " A,B"},
        {"no semicolon", "BO_TX_BU_ 100 :A B", true, 100, "A B"},
        {"extended id", "BO_TX_BU_ 2147483748 : A;", true, 100, " A"},
        {"no colon", "BO_TX_BU_ 100 A;", false, 0, ""},
        {"no id", "BO_TX_BU_ : A;", false, 0, ""},
        {"message line", "BO_ 100 M: 8 A", false, 0, ""},
    };
    for (const Case& c : cases) {
        const SendersLine line = ReadSendersLine(c.line);
        EXPECT_EQ(line.found, c.found) << c.name;
        EXPECT_EQ(line.id, c.id) << c.name;
        EXPECT_EQ(line.senders, c.senders) << c.name;
    }
}

}  // namespace
}  // namespace morvalen::dbc
