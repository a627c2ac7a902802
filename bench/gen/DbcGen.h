#pragma once

#include <string>

namespace morvalen::bench {

struct DbcGenOptions {
    int messages = 50000;
    int signalsPerMessage = 10;
    int valueTypePercent = 5;  // signals that get a SIG_VALTYPE_ line
    int commentLength = 58;    // bytes of comment text per signal
};

// A synthetic DBC text, the same for the same options: standard and extended ids, Intel and
// Motorola signals, multiplexed signals, one comment per signal and value types for a share of
// them. The defaults give about 90 MB with 500 000 signals.
std::string GenerateDbc(const DbcGenOptions& options = {});

// A hostile DBC text: one message with signals lines of one and the same signal, then as many
// comment lines and value-type lines on it. 30 000 of each give about 2 MB.
std::string GenerateSameSignalDbc(int lines);

}  // namespace morvalen::bench
