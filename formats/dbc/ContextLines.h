#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvalen::dbc {

// The values a VAL_ or VAL_TABLE_ line describes: "VALUE=TEXT" pairs joined by "; " (values as
// written, texts decoded as DBC strings), or the name of a value table a VAL_ line gives instead.
// Pairs are read up to the ';', the line's end or the first that is no number and string.
struct ValueList {
    std::string_view pairs;
    std::string_view tableName;
};

// "VAL_ <id> <signal> <value> "<text>" ... ;" or "VAL_ <id> <signal> <table> ;". found: the line
// names a message id and a signal (a line on an environment variable names no id).
struct ValueLine {
    bool found = false;
    int32_t id = 0;
    std::string_view signal;
    ValueList values;
};
ValueLine ReadValueLine(std::string_view line, std::string& scratch);

// "VAL_TABLE_ <name> <value> "<text>" ... ;"; an empty name when the line names none.
struct ValueTableLine {
    std::string_view name;
    std::string_view pairs;
};
ValueTableLine ReadValueTableLine(std::string_view line, std::string& scratch);

// The attribute lines that give a signal's context: a message's cycle time,
// BA_ "GenMsgCycleTime" BO_ <id> <value>;, and the value table a signal takes its descriptions
// from, BA_ "GenSigVtName" SG_ <id> <signal> "<table>";.
struct AttributeLine {
    enum class Kind { Other, CycleTime, ValueTable };
    Kind kind = Kind::Other;
    int32_t id = 0;
    std::string_view signal;  // ValueTable only
    std::string_view value;   // the cycle time as written, or the table's name
};
AttributeLine ReadAttributeLine(std::string_view line);

// The value of BA_DEF_DEF_ "GenMsgCycleTime" <value>; as written; empty for any other line.
std::string_view ReadCycleTimeDefault(std::string_view line);

// "BO_TX_BU_ <id> : <sender>,<sender>... ;": the message id and the senders as listed.
struct SendersLine {
    bool found = false;
    int32_t id = 0;
    std::string_view senders;
};
SendersLine ReadSendersLine(std::string_view line);

}  // namespace morvalen::dbc
