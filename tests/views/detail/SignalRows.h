/*
 * Builds ShownList fixtures from designated-initializer structs. Each CanSignal or FibexSignal
 * becomes a ListRow in its fill's slot layout, and CanList or FibexList appends those rows under a
 * category and a cell encoding. The defaults put every signal that leaves message, id and bytes
 * unset into one 8-byte message.
 */
#pragma once

// Signal rows for detail pane tests and benchmarks, written the way the CAN and FIBEX fills write
// them: only the slots the detail pane reads.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "table/ShownList.h"

namespace morvalen::test {

// One CAN signal row. A signal given only a name and start lands in message "Engine", id 291, with
// 8 data bytes and 8 bits of length.
struct CanSignal {
    std::string name{};
    int start = 0;  // the least significant bit, byte * 8 + bit
    int length = 8;
    bool motorola = false;
    // Written to the multiplexing slot and also appended to the name slot after a blank.
    std::string multiplexing{};
    std::string message = "Engine";
    std::string id = "291";
    std::string idHex = "0x123";
    // The message's data length in bytes, written to the data length slot.
    int bytes = 8;
    std::string receivers{};
    std::string valueDescriptions{};
};

inline ListRow CanSignalRow(const CanSignal& signal) {
    ListRow row(kCanRowSlots);
    // The name slot carries the multiplexer indicator, as in "Val m3", which SignalName strips
    // again.
    row[kCanSlotName] = signal.multiplexing.empty() ? signal.name : signal.name + " " + signal.multiplexing;
    row[kCanSlotId] = signal.id;
    // The id width is always "11" here, whatever the id.
    row[kCanSlotIdWidth] = "11";
    row[kCanSlotDataLength] = std::to_string(signal.bytes);
    row[kCanSlotStartBit] = std::to_string(signal.start);
    row[kCanSlotLength] = std::to_string(signal.length);
    // Only the two unsigned formats are written; a test that needs another sets kCanSlotFormat
    // afterwards.
    row[kCanSlotFormat] = signal.motorola ? "Unsigned Motorola" : "Unsigned Intel";
    row[kCanSlotMessage] = signal.message;
    row[kCanSlotIdHex] = signal.idHex;
    row[kCanSlotReceivers] = signal.receivers;
    row[kCanSlotMultiplexing] = signal.multiplexing;
    row[kCanSlotValueDescriptions] = signal.valueDescriptions;
    return row;
}

// A CAN list of the signals, all from one file.
inline ShownList CanList(std::initializer_list<CanSignal> list) {
    ShownList shown;
    shown.category = Category::Can;
    shown.encoding = CellEncoding::Utf8OrCp1252;
    // Every row is appended under this one source with per-cell encoding, as the rows of a single
    // file.
    const uint32_t source = shown.rows.AddSource(SourceEncoding::PerCell);
    for (const CanSignal& signal : list)
        shown.rows.AppendRow(CanSignalRow(signal), source);
    return shown;
}

struct FibexSignal {
    std::string name{};
    std::string startBit{};  // "bit" or "bit+pduPosition"
    int length = 8;
    bool bigEndian = false;
    std::string frame = "Frame";
    std::string pdu{};
    // The CAN id of the frame, "16" unless set.
    std::string canId = "16";
    int bytes = 8;
};

// The slot id is always "0", and the byte order is written as the text "Big Endian" or "Little
// Endian".
inline ListRow FibexSignalRow(const FibexSignal& signal) {
    ListRow row(kFibexRowSlots);
    row[kFibexSlotName] = signal.name;
    row[kFibexSlotSlotId] = "0";
    row[kFibexSlotCanId] = signal.canId;
    row[kFibexSlotFrameBytes] = std::to_string(signal.bytes);
    row[kFibexSlotStartBit] = signal.startBit;
    row[kFibexSlotLength] = std::to_string(signal.length);
    row[kFibexSlotByteOrder] = signal.bigEndian ? "Big Endian" : "Little Endian";
    row[kFibexSlotFrame] = signal.frame;
    row[kFibexSlotPdu] = signal.pdu;
    return row;
}

// Unlike CanList, this adds no source: rows are appended without one, under plain UTF-8 encoding.
inline ShownList FibexList(std::initializer_list<FibexSignal> list) {
    ShownList shown;
    shown.category = Category::Fibex;
    shown.encoding = CellEncoding::Utf8;
    for (const FibexSignal& signal : list)
        shown.rows.AppendRow(FibexSignalRow(signal));
    return shown;
}

}  // namespace morvalen::test
