#include "bench/gen/DbcGen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace morvalen::bench {
namespace {

constexpr const char* kUnits[] = {"km/h", "rpm", "degC", "V", "A", "", "%", "Nm"};
constexpr const char* kFactors[] = {"1", "0.5", "0.1", "0.01", "0.0625", "2", "1e-05", "0.125"};
constexpr const char* kOffsets[] = {"0", "-40", "0", "-100", "0", "1000", "0", "-0.5"};

// Message ids as the file writes them: every eighth is extended (bit 31 set).
uint32_t WrittenId(int message) {
    const uint32_t id = static_cast<uint32_t>(message);
    return message % 8 == 7 ? 0x80000000u | (0x18F00000u + id) : id;
}

// The signal name, with a multiplexer indicator on the fourth message of eight.
int SignalName(char* out, std::size_t size, int message, int signal, bool indicator) {
    if (message % 8 != 3)
        return std::snprintf(out, size, "Sig_%d_%d", message, signal);
    if (signal == 0)
        return std::snprintf(out, size, "Sel_%d%s", message, indicator ? " M" : "");
    return std::snprintf(out, size, "Val_%d_%d%s%d", message, signal, indicator ? " m" : "", signal % 4);
}

// Appends what snprintf wrote into text (of capacity size), cut as snprintf cut it.
void AppendPrintf(std::string& out, const char* text, std::size_t size, int length) {
    if (length > 0)
        out.append(text, std::min(static_cast<std::size_t>(length), size - 1));
}

}  // namespace

std::string GenerateDbc(const DbcGenOptions& options) {
    const std::size_t signals = static_cast<std::size_t>(options.messages) * options.signalsPerMessage;
    std::string out;
    out.reserve(signals * (static_cast<std::size_t>(options.commentLength) + 130));
    out += "VERSION \"\"\n\nNS_ :\n\tCM_\n\tSIG_VALTYPE_\n\nBS_:\n\nBU_: ECU_A ECU_B GW\n\n";

    const std::string filler(static_cast<std::size_t>(options.commentLength), 'x');
    char line[512];
    char name[64];
    for (int m = 0; m < options.messages; ++m) {
        AppendPrintf(out, line, sizeof line,
                     std::snprintf(line, sizeof line, "BO_ %u MSG_%d: 8 ECU_A\n", WrittenId(m), m));
        for (int s = 0; s < options.signalsPerMessage; ++s) {
            SignalName(name, sizeof name, m, s, true);
            const bool motorola = (m + s) % 3 == 0;
            const int length = 1 + (s * 7 + m) % 16;
            AppendPrintf(
                out, line, sizeof line,
                std::snprintf(line, sizeof line, " SG_ %s : %d|%d@%c%c (%s,%s) [0|65535] \"%s\" ECU_B,GW\n",
                              name, (s * 6 + 7) % 64, length, motorola ? '0' : '1', s % 2 ? '-' : '+',
                              kFactors[s % 8], kOffsets[(s + m) % 8], kUnits[(m + s) % 8]));
        }
        out += '\n';
    }
    for (int m = 0; m < options.messages; ++m) {
        for (int s = 0; s < options.signalsPerMessage; ++s) {
            SignalName(name, sizeof name, m, s, false);
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "CM_ SG_ %u %s \"Signal %d of message %d: ",
                                       WrittenId(m), name, s, m));
            out += filler;
            out += "\";\n";
        }
    }
    std::size_t counter = 0;
    for (int m = 0; m < options.messages; ++m) {
        for (int s = 0; s < options.signalsPerMessage; ++s) {
            if (static_cast<int>(counter++ % 100) >= options.valueTypePercent)
                continue;
            SignalName(name, sizeof name, m, s, false);
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "SIG_VALTYPE_ %u %s : %d;\n", WrittenId(m), name,
                                       1 + s % 2));
        }
    }
    return out;
}

std::string GenerateSameSignalDbc(int lines) {
    std::string out = "BO_ 100 Same: 8 ECU_A\n";
    for (int k = 0; k < lines; ++k)
        out += " SG_ S : 0|8@1+ (1,0) [0|255] \"\" ECU_B\n";
    for (int k = 0; k < lines; ++k)
        out += "CM_ SG_ 100 S \"one of many comments on the same signal\";\n";
    for (int k = 0; k < lines; ++k)
        out += "SIG_VALTYPE_ 100 S : 1;\n";
    return out;
}

}  // namespace morvalen::bench
