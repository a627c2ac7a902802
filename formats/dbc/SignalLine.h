#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcMessages.h"
#include "formats/dbc/KeptText.h"
#include "formats/dbc/RecentTexts.h"
#include "table/BitPlacement.h"
#include "table/CanSlots.h"
#include "table/Multiplexing.h"
#include "table/RowTable.h"

namespace morvalen::dbc {

// The four format texts, stored once per file and shared by the rows that show them.
class FormatCells {
  public:
    void Set(RowTable& rows, std::size_t row, std::string_view format);

  private:
    std::size_t m_firstRow[4] = {kNoRow, kNoRow, kNoRow, kNoRow};
};

// The cells of a file's signal rows that repeat from row to row, stored once and shared.
struct SignalCells {
    FormatCells formats;
    RecentTexts receivers{kCanSlotReceivers};
    RecentTexts minimum{kCanSlotMinimum};
    RecentTexts maximum{kCanSlotMaximum};
    // The receivers as the last signal line wrote them, and its row: most signals of a message
    // name the same receivers, which then need no reading.
    std::string lastReceivers;
    std::size_t lastReceiversRow = kNoRow;
};

// Where a signal line puts its signal: its name without indicator (a part of the line), its
// least significant bit, its length, its bit order and its multiplexing.
struct SignalPlace {
    std::string_view bareName;
    int64_t lsbPosition = 0;
    int64_t length = 0;
    BitOrder order = BitOrder::Intel;
    Multiplexing mux;
};

// What a signal line says by itself, before it becomes a row: most of the row's cost, so it can
// be read on another thread, while the rows are appended in the order of the file.
struct ParsedSignal {
    std::array<KeptText, kCanSignalSlots> cells{};  // those of the signal's own slots the line gives
    KeptText name;                                  // as written, with its multiplexer indicator
    KeptText receiversWritten;
    bool receiversMade = false;  // the receivers cell was not left out as the one before
    std::string_view format;
    int32_t startBit = 0;  // the least significant bit
    int32_t length = 0;
    bool motorola = false;
};

// Reads a signal line ("SG_ <name> [indicator] : <start>|<length>@<order><sign> (<factor>,
// <offset>) [<minimum>|<maximum>] "<unit>" <receivers>"), appending the texts it makes to made;
// false for a line without a byte order and sign pair, which gives no row. Receivers written as
// receiversBefore are not read again: most signals of a message name the same.
bool ParseSignalLine(std::string_view line, std::string_view receiversBefore, std::string& made,
                     ParsedSignal& parsed);

// Appends the row of a signal line, parsed from its bytes line with made, of message to rows and
// index. Where place is given, it gets where the signal lies.
void AppendSignalRow(std::string_view line, std::string_view made, const ParsedSignal& parsed,
                     Message& message, SignalCells& shared, RowTable& rows, CanRowIndex& index,
                     SignalPlace* place = nullptr);

}  // namespace morvalen::dbc
