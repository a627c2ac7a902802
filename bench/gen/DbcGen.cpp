/*
 * Builds DBC text section by section with snprintf into fixed buffers: header and nodes, value
 * tables, messages with their signals, sender and message-comment lines, one comment per signal,
 * cycle-time attributes, value descriptions and value types. Every choice is taken from the
 * message and signal indices by modulo or by InShare, so the same options give the same text. Each
 * section recomputes ids with WrittenId and names with SignalName, so its lines name signals
 * declared earlier. GenerateSameSignalDbc repeats one signal's line, comment and value type.
 */
#include "bench/gen/DbcGen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace morvalen::bench {
namespace {

// These three tables all have 8 entries and are indexed modulo 8.
constexpr const char* kUnits[] = {"km/h", "rpm", "degC", "V", "A", "", "%", "Nm"};
constexpr const char* kFactors[] = {"1", "0.5", "0.1", "0.01", "0.0625", "2", "1e-05", "0.125"};
constexpr const char* kOffsets[] = {"0", "-40", "0", "-100", "0", "1000", "0", "-0.5"};
// Most messages go to the same few nodes; a signal now and then to others.
constexpr const char* kReceivers[] = {"ECU_B,GW", "ECU_B,GW", "GW", "ECU_A,ECU_B,GW", "Vector__XXX"};
constexpr const char* kValueTexts[] = {"Off",     "On",      "Error",         "Not available", "Init",
                                       "Active",  "Passive", "Fault present", "Standby",       "Reserved",
                                       "Invalid", "Closed",  "Open",          "No request"};
constexpr const char* kCycleTimes[] = {"10", "20", "50", "100", "100", "200", "500", "1000"};
// Value tables VT_State_0 to VT_State_63; the VAL_ lines refer to them by k % kValueTables.
constexpr int kValueTables = 64;

// Message ids as the file writes them: every eighth is extended (bit 31 set).
uint32_t WrittenId(int message) {
    const uint32_t id = static_cast<uint32_t>(message);
    // Message 3 is written as 3. Message 7 is written as 0x80000000 | 0x18F00007, which is
    // 0x98F00007.
    return message % 8 == 7 ? 0x80000000u | (0x18F00000u + id) : id;
}

// The signal name, with a multiplexer indicator on the fourth message of eight.
int SignalName(char* out, std::size_t size, int message, int signal, bool indicator) {
    // In messages 3, 11, 19 and so on, signal 0 is the selector and the rest are switched. For
    // message 11, signal 6 the SG_ line gets "Val_11_6 m2". The other sections pass indicator
    // false and get "Val_11_6", the plain name to refer to.
    if (message % 8 != 3)
        return std::snprintf(out, size, "Sig_%d_%d", message, signal);
    if (signal == 0)
        return std::snprintf(out, size, "Sel_%d%s", message, indicator ? " M" : "");
    if (!indicator)
        return std::snprintf(out, size, "Val_%d_%d", message, signal);
    return std::snprintf(out, size, "Val_%d_%d m%d", message, signal, signal % 4);
}

// Appends what snprintf wrote into text (of capacity size), cut as snprintf cut it.
void AppendPrintf(std::string& out, const char* text, std::size_t size, int length) {
    // snprintf returns the length it would have written. With size 64 and length 70, only the 63
    // bytes held in the buffer are appended. A negative or zero return appends nothing.
    if (length > 0)
        out.append(text, std::min(static_cast<std::size_t>(length), size - 1));
}

// Whether item k of a sequence belongs to a share of percent: the items spread over the
// sequence, and different salts pick different items.
bool InShare(std::size_t k, int percent, std::size_t salt) {
    // 37 shares no factor with 100, so over any 100 consecutive k the residue takes each value
    // once. Exactly `percent` of them are picked (for 0 to 100). With salt 3, k=0 gives 3, which
    // is picked at 20%, and k=1 gives 40, which is not.
    return static_cast<int>((k * 37 + salt) % 100) < percent;
}

// count value descriptions, the highest value first, as tools write them.
void AppendPairs(std::string& out, int count, std::size_t seed) {
    char pair[64];
    for (int value = count - 1; value >= 0; --value) {
        // The text index steps by 5 through the 14 texts, starting from seed.
        const char* text = kValueTexts[(seed + static_cast<std::size_t>(value) * 5) % std::size(kValueTexts)];
        AppendPrintf(out, pair, sizeof pair, std::snprintf(pair, sizeof pair, " %d \"%s\"", value, text));
    }
}

void AppendValueTables(std::string& out) {
    char line[64];
    for (int t = 0; t < kValueTables; ++t) {
        AppendPrintf(out, line, sizeof line, std::snprintf(line, sizeof line, "VAL_TABLE_ VT_State_%d", t));
        // Table t lists 2 + t % 7 pairs, so each table has 2 to 8.
        AppendPairs(out, 2 + t % 7, static_cast<std::size_t>(t));
        out += " ;\n";
    }
    out += '\n';
}

// Every signal has two bytes of its message to itself, so that the file is free of problems and
// a check reads it as a clean file.
constexpr int kMessageBytes = 32;
constexpr int kSlotBytes = 2;

void AppendSignal(std::string& out, int m, int s) {
    char line[512];
    char name[64];
    SignalName(name, sizeof name, m, s, true);
    const bool motorola = (m + s) % 3 == 0;
    const bool isSigned = s % 2 != 0;
    // Lengths run from 1 to 16 bits, so a signal fits its two-byte slot.
    const int length = 1 + (s * 7 + m) % 16;
    // Intel signals start at their slot's lowest bit, Motorola ones at its first byte's highest.
    const int slotByte = s % (kMessageBytes / kSlotBytes) * kSlotBytes;
    // Signal 5 gets slotByte 10, so it starts at bit 80 for Intel or bit 87 for Motorola. Signal
    // 16 wraps back to byte 0.
    const int startBit = motorola ? slotByte * 8 + 7 : slotByte * 8;
    // All shifts are at most 16, so these cannot overflow. Length 8 gives [-128|127] when signed
    // and [0|255] when unsigned.
    const long long top = (1LL << length) - 1;
    const long long low = isSigned ? -(1LL << (length - 1)) : 0;
    const long long high = isSigned ? (1LL << (length - 1)) - 1 : top;
    // The receiver list changes every fourth signal and steps with the message: (m + s/4) % 5.
    AppendPrintf(out, line, sizeof line,
                 std::snprintf(line, sizeof line, " SG_ %s : %d|%d@%c%c (%s,%s) [%lld|%lld] \"%s\" %s\n",
                               name, startBit, length, motorola ? '0' : '1', isSigned ? '-' : '+',
                               kFactors[s % 8], kOffsets[(s + m) % 8], low, high, kUnits[(m + s) % 8],
                               kReceivers[(static_cast<std::size_t>(m) + static_cast<std::size_t>(s / 4)) %
                                          std::size(kReceivers)]));
}

void AppendMessageLines(std::string& out, const DbcGenOptions& options) {
    char line[256];
    // Different salts (11 here, 23 below) give the sender lines and the message comments different
    // messages.
    for (int m = 0; m < options.messages; ++m)
        if (InShare(static_cast<std::size_t>(m), options.extraSenderPercent, 11))
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "BO_TX_BU_ %u : GW,ECU_C;\n", WrittenId(m)));
    for (int m = 0; m < options.messages; ++m)
        if (InShare(static_cast<std::size_t>(m), options.messageCommentPercent, 23))
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "CM_ BO_ %u \"Message %d: state of its node\";\n",
                                       WrittenId(m), m));
}

void AppendCycleTimes(std::string& out, const DbcGenOptions& options) {
    // The attribute and its default of 0 are written before any BA_ value that uses them.
    out += "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\nBA_DEF_DEF_ \"GenMsgCycleTime\" 0;\n";
    char line[128];
    for (int m = 0; m < options.messages; ++m)
        if (InShare(static_cast<std::size_t>(m), options.cycleTimePercent, 5))
            AppendPrintf(
                out, line, sizeof line,
                std::snprintf(line, sizeof line, "BA_ \"GenMsgCycleTime\" BO_ %u %s;\n", WrittenId(m),
                              kCycleTimes[static_cast<std::size_t>(m) % std::size(kCycleTimes)]));
}

void AppendValueDescriptions(std::string& out, const DbcGenOptions& options) {
    char line[128];
    char name[64];
    std::size_t k = 0;
    for (int m = 0; m < options.messages; ++m) {
        for (int s = 0; s < options.signalsPerMessage; ++s, ++k) {
            // Both shares use salt 3, so they split one residue range. With 20 and 5, residues 0
            // to 19 get pairs and 20 to 24 get a table reference; the table test is wider but only
            // counts where pairs failed.
            const bool pairs = InShare(k, options.valueDescriptionPercent, 3);
            const bool table =
                !pairs && InShare(k, options.valueDescriptionPercent + options.tableReferencePercent, 3);
            if (!pairs && !table)
                continue;
            SignalName(name, sizeof name, m, s, false);
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "VAL_ %u %s", WrittenId(m), name));
            if (pairs)
                AppendPairs(out, 2 + static_cast<int>(k % 5), k);
            else
                AppendPrintf(
                    out, line, sizeof line,
                    std::snprintf(line, sizeof line, " VT_State_%d", static_cast<int>(k % kValueTables)));
            out += " ;\n";
        }
    }
}

}  // namespace

std::string GenerateDbc(const DbcGenOptions& options) {
    const std::size_t signals = static_cast<std::size_t>(options.messages) * options.signalsPerMessage;
    std::string out;
    // The reservation estimates commentLength plus 160 bytes per signal.
    out.reserve(signals * (static_cast<std::size_t>(options.commentLength) + 160));
    // Declares the keywords the file uses, an empty bus section and the four nodes named in the
    // receivers and sender lines.
    out +=
        "VERSION \"\"\n\nNS_ :\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tSIG_VALTYPE_\n\nBS_:\n\n"
        "BU_: ECU_A ECU_B ECU_C GW\n\n";
    AppendValueTables(out);

    const std::string filler(static_cast<std::size_t>(options.commentLength), 'x');
    char line[512];
    char name[64];
    for (int m = 0; m < options.messages; ++m) {
        AppendPrintf(
            out, line, sizeof line,
            std::snprintf(line, sizeof line, "BO_ %u MSG_%d: %d ECU_A\n", WrittenId(m), m, kMessageBytes));
        for (int s = 0; s < options.signalsPerMessage; ++s)
            AppendSignal(out, m, s);
        out += '\n';
    }
    AppendMessageLines(out, options);
    for (int m = 0; m < options.messages; ++m) {
        for (int s = 0; s < options.signalsPerMessage; ++s) {
            SignalName(name, sizeof name, m, s, false);
            AppendPrintf(out, line, sizeof line,
                         std::snprintf(line, sizeof line, "CM_ SG_ %u %s \"Signal %d of message %d: ",
                                       WrittenId(m), name, s, m));
            // The filler is appended directly instead of through the 512-byte buffer, so a long
            // commentLength is never cut.
            out += filler;
            out += "\";\n";
        }
    }
    AppendCycleTimes(out, options);
    AppendValueDescriptions(out, options);
    std::size_t counter = 0;
    for (int m = 0; m < options.messages; ++m) {
        for (int s = 0; s < options.signalsPerMessage; ++s) {
            // Unlike InShare, this takes the first valueTypePercent of every hundred signals in a
            // row. Even signals get type 1, odd signals type 2.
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
    // Every later line refers to this message 100 and its single signal S.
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
