#pragma once

#include <cstdint>
#include <string_view>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

// What the words of a comment line before its string, which opens at open, name: a signal
// ("SG_", the message id and the signal's name) or not (a message comment, or any other).
struct CommentTarget {
    bool signal = false;
    IdRead id;
    std::string_view name;  // a part of the line

    bool Complete() const { return signal && id.found && !name.empty(); }
};
CommentTarget ReadCommentTarget(std::string_view line, LinePos open);

// A signal comment whose string closes on its line ("CM_ SG_ <id> <name> "<text>";"), read by
// itself: the message id, and the name and the string's bytes as parts of the line.
struct ParsedComment {
    int32_t id = 0;
    uint32_t nameOffset = 0;
    uint32_t nameLength = 0;
    uint32_t quotedOffset = 0;
    uint32_t quotedLength = 0;

    std::string_view Name(std::string_view line) const { return line.substr(nameOffset, nameLength); }
    std::string_view Quoted(std::string_view line) const { return line.substr(quotedOffset, quotedLength); }
};

// Reads a comment line (keyword "CM_") as a signal comment closed on its line; false for any
// other: a message comment, a string that goes on past the line or has none, no id or no name.
bool ParseSignalComment(std::string_view line, ParsedComment& parsed);

}  // namespace morvalen::dbc
