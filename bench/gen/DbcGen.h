#pragma once

#include <string>

namespace morvalen::bench {

struct DbcGenOptions {
    int messages = 50000;
    int signalsPerMessage = 10;
    int valueTypePercent = 5;  // signals that get a SIG_VALTYPE_ line
    int commentLength = 37;    // bytes of comment text per signal
    // Shares near those of public DBC files: about a fifth of the signals describe their values,
    // a few name a value table instead, most messages give their cycle time, a few have further
    // senders or a comment of their own.
    int valueDescriptionPercent = 20;  // signals that get a VAL_ line with pairs
    int tableReferencePercent = 5;     // signals whose VAL_ line names a VAL_TABLE_
    int cycleTimePercent = 75;         // messages with a GenMsgCycleTime value of their own
    int extraSenderPercent = 4;        // messages that get a BO_TX_BU_ line
    int messageCommentPercent = 10;    // messages that get a CM_ BO_ line
};

// A synthetic DBC text, the same for the same options: standard and extended ids, Intel and
// Motorola signals, multiplexed signals, receivers and value ranges of several forms, one
// comment per signal, value types, value descriptions (own pairs and references to value
// tables), cycle times (attribute values and the attribute's default), further senders and
// message comments for shares of them. Signals lie side by side in 32-byte messages (up to 16 a
// message without sharing a bit), so a check finds no problem. The defaults give about 90 MB
// with 500 000 signals.
std::string GenerateDbc(const DbcGenOptions& options = {});

// A hostile DBC text: one message with signals lines of one and the same signal, then as many
// comment lines and value-type lines on it. 30 000 of each give about 2 MB.
std::string GenerateSameSignalDbc(int lines);

}  // namespace morvalen::bench
