#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcMessages.h"
#include "formats/dbc/RecentTexts.h"
#include "table/BitPlacement.h"
#include "table/CanSlots.h"
#include "table/Multiplexing.h"
#include "table/RowTable.h"

namespace morvalen::dbc {

// The four format texts, stored once per file and shared by the rows that show them.
class FormatCells {
  public:
    // The row that holds format first, or kNoRow: the row to share it from.
    std::size_t Holder(const RowTable& rows, std::string_view format) const;
    // Remembers that row holds format, stored as its own.
    void Remember(std::size_t row, std::string_view format);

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

// Appends the row of a signal line ("SG_ <name> [indicator] : <start>|<length>@<order><sign>
// (<factor>,<offset>) [<minimum>|<maximum>] "<unit>" <receivers>") of message to rows and index;
// a line without a byte order and sign pair gives none and false. Where place is given, it gets
// where the signal lies.
bool ReadSignalLine(std::string_view line, Message& message, SignalCells& shared, RowTable& rows,
                    CanRowIndex& index, SignalPlace* place = nullptr);

}  // namespace morvalen::dbc
