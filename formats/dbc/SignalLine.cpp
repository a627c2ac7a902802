#include "formats/dbc/SignalLine.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>

#include "formats/dbc/DbcLineText.h"
#include "formats/dbc/DbcReader.h"
#include "formats/dbc/DbcRealCell.h"
#include "formats/dbc/SignalContext.h"
#include "formats/dbc/SignalMarks.h"

namespace morvalen {
namespace {

using dbc::kNone;
using dbc::LinePos;
using dbc::Take;

constexpr std::string_view kUnsignedIntel = "Unsigned Intel";
constexpr std::string_view kSignedIntel = "Signed Intel";
constexpr std::string_view kUnsignedMotorola = "Unsigned Motorola";
constexpr std::string_view kSignedMotorola = "Signed Motorola";

using Cells = std::array<std::string_view, kCanSignalSlots>;

int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The format text of the byte order and sign pair after '@'; empty for any other pair.
std::string_view FormatOfPair(std::string_view pair) {
    if (pair == "1+")
        return kUnsignedIntel;
    if (pair == "1-")
        return kSignedIntel;
    if (pair == "0+")
        return kUnsignedMotorola;
    if (pair == "0-")
        return kSignedMotorola;
    return {};
}

std::size_t FormatNumber(std::string_view format) {
    return format == kUnsignedIntel ? 0 : format == kSignedIntel ? 1 : format == kUnsignedMotorola ? 2 : 3;
}

// The string opened by the quote at open inside line: the bytes between its quotes and the
// position of its closing quote; empty and npos when it is not closed on the line.
struct QuotedInLine {
    std::string_view quoted;
    std::size_t close = std::string_view::npos;
};

QuotedInLine QuotedAt(std::string_view line, LinePos open) {
    if (open == kNone)
        return {};
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    const std::size_t close = dbc::FindClosingQuote(line, first);
    return close == std::string_view::npos ? QuotedInLine{}
                                           : QuotedInLine{line.substr(first, close - first), close};
}

std::string_view IntCell(int32_t value, std::array<char, 12>& buffer) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

// The cells of a row being read that take their texts from earlier rows.
class SharedCells {
  public:
    // Puts text into cells at slot, or shares it from row from where that is a row.
    void Place(Cells& cells, std::size_t slot, std::string_view text, std::size_t from) {
        if (from == dbc::kNoRow)
            cells[slot] = text;
        else
            m_cells[m_count++] = {slot, from, slot};
    }
    std::span<const RowTable::SharedCell> Cells() const { return std::span(m_cells).first(m_count); }

  private:
    std::array<RowTable::SharedCell, 4> m_cells{};
    std::size_t m_count = 0;
};

// The group holding the message's cells, made with the message's first row.
uint32_t MessageGroup(RowTable& rows, dbc::Message& message) {
    if (message.group == RowTable::kNoGroup) {
        const std::array<std::string_view, kCanMessageSlots> texts = {
            message.idText, message.idWidth, message.dataLengthText,
            message.name,   message.idHex,   message.transmitter};
        message.group = rows.AddGroup(kCanSlotId, texts, message.source);
    }
    return message.group;
}

}  // namespace

int32_t MotorolaStartBit(int32_t start, int32_t length) {
    const int64_t x = Wrap32(8 * (int64_t{start} / 8) - int64_t{start} % 8 + length + 6);
    return Wrap32(8 * (x / 8) - x % 8 + 7);
}

namespace dbc {

std::size_t FormatCells::Holder(const RowTable& rows, std::string_view format) const {
    const std::size_t first = m_firstRow[FormatNumber(format)];
    // A value-type line may have made the first row's format a real one since.
    return first != kNoRow && rows.Cell(first, kCanSlotFormat) == format ? first : kNoRow;
}

void FormatCells::Remember(std::size_t row, std::string_view format) {
    m_firstRow[FormatNumber(format)] = row;
}

bool ReadSignalLine(std::string_view line, Message& message, SignalCells& shared, RowTable& rows,
                    CanRowIndex& index, SignalPlace* place) {
    const SignalMarks marks = MarkSignalLine(line);
    const std::string_view format = FormatOfPair(Take(line, marks.at + 1, 2));
    if (format.empty())
        return false;
    // The name with its multiplexer indicator: every word between the keyword and the colon.
    const LinePos colon = marks.colon;
    const std::string_view name = colon == kNone ? std::string_view() : TrimBlanks(Take(line, 3, colon - 3));
    const int32_t length = ReadIntegerAt(line, marks.bar + 1);
    int32_t startBit = ReadIntegerAt(line, colon + 1);
    const bool motorola = format == kUnsignedMotorola || format == kSignedMotorola;
    if (motorola)
        startBit = MotorolaStartBit(startBit, length);
    const LinePos unitQuote = marks.UnitQuote();
    const QuotedInLine unit = QuotedAt(line, unitQuote);
    const ValueRange range = ReadRange(line, marks.bracket, unitQuote, marks.rangeBar, marks.rangeClose);
    // The receivers follow the unit's string; a line without one names none.
    const std::string_view receiversWritten =
        unit.close == std::string_view::npos ? std::string_view() : line.substr(unit.close + 1);
    const bool receiversAsBefore =
        shared.lastReceiversRow != kNoRow && receiversWritten == shared.lastReceivers;

    std::string nameScratch;
    std::string unitScratch;
    std::string factorText;
    std::string offsetText;
    std::string receiversScratch;
    std::array<char, 12> startBitText;
    std::array<char, 12> lengthText;
    Cells cells{};
    cells[kCanSlotName] = Words(name, nameScratch);
    cells[kCanSlotUnit] = StringText(unit.quoted, unitScratch);
    cells[kCanSlotStartBit] = IntCell(startBit, startBitText);
    cells[kCanSlotLength] = IntCell(length, lengthText);
    cells[kCanSlotFactor] = RealCell(line, marks.paren + 1, factorText);
    cells[kCanSlotOffset] = RealCell(line, marks.comma + 1, offsetText);
    cells[kCanSlotMultiplexing] = MultiplexIndicator(cells[kCanSlotName]);
    const std::string_view bareName = CanRowIndex::BareName(name);
    if (place != nullptr)
        *place = {bareName, startBit, length, motorola ? BitOrder::Motorola : BitOrder::Intel,
                  ReadMultiplexing(cells[kCanSlotMultiplexing])};
    const std::string_view receivers =
        receiversAsBefore ? std::string_view() : NameList(receiversWritten, receiversScratch);
    // Texts that do not fit a cell are shared with an earlier row that holds them where one is
    // known, decided before the row is appended so that it is written once.
    const std::size_t receiversFrom =
        receiversAsBefore ? shared.lastReceiversRow : shared.receivers.Holder(rows, receivers);
    const std::size_t minimumFrom = shared.minimum.Holder(rows, range.minimum);
    const std::size_t maximumFrom = shared.maximum.Holder(rows, range.maximum);
    const std::size_t formatFrom = shared.formats.Holder(rows, format);
    SharedCells sharedCells;
    sharedCells.Place(cells, kCanSlotReceivers, receivers, receiversFrom);
    sharedCells.Place(cells, kCanSlotMinimum, range.minimum, minimumFrom);
    sharedCells.Place(cells, kCanSlotMaximum, range.maximum, maximumFrom);
    sharedCells.Place(cells, kCanSlotFormat, format, formatFrom);

    // The row ends with its last slot known now; it reads the others as empty. A value type line
    // grows the few rows it names.
    const std::size_t ownSlots =
        cells[kCanSlotMultiplexing].empty() ? kCanSlotMultiplexing : kCanSlotValueType;
    const std::size_t row = rows.AppendGroupRow(std::span(cells).first(ownSlots), MessageGroup(rows, message),
                                                sharedCells.Cells());
    if (!receiversAsBefore) {
        if (receiversFrom == kNoRow)
            shared.receivers.Remember(row, receivers);
        shared.lastReceivers.assign(receiversWritten);
        shared.lastReceiversRow = row;
    }
    if (minimumFrom == kNoRow)
        shared.minimum.Remember(row, range.minimum);
    if (maximumFrom == kNoRow)
        shared.maximum.Remember(row, range.maximum);
    if (formatFrom == kNoRow)
        shared.formats.Remember(row, format);
    index.AddNext(rows, message.id, bareName);
    return true;
}

}  // namespace dbc
}  // namespace morvalen
