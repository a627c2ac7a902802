#include "views/list/FibexFill.h"

#include <iterator>
#include <vector>

#include "formats/fibex/FibexCheck.h"
#include "formats/fibex/FibexDuration.h"
#include "formats/fibex/FibexReader.h"
#include "resources/StringIds.h"
#include "table/FibexSlots.h"
#include "text/FileIo.h"
#include "text/NumberFormat.h"
#include "views/list/ColumnDefinition.h"

namespace morvalen {
namespace {

// The columns every FIBEX list has had, then the signal's context.
constexpr ColumnDefinition kFibexColumns[] = {
    {kIdsFibexColSensor, nullptr, SortKind::Text},
    {kIdsFibexColLongName, nullptr, SortKind::Text},
    {kIdsFibexColComment, nullptr, SortKind::Text},
    {kIdsFibexColUnit, nullptr, SortKind::Text},
    {kIdsFibexColFrom, nullptr, SortKind::Real},
    {kIdsFibexColTo, nullptr, SortKind::Real},
    {kIdsFibexColSlotId, nullptr, SortKind::Integer},
    {0, "Base cycle", SortKind::Integer},
    {0, "Cycle rep", SortKind::Integer},
    {0, "CAN Id", SortKind::Integer},
    {kIdsFibexColFrameBytes, nullptr, SortKind::Text},
    {kIdsColStartBit, nullptr, SortKind::Text},
    {kIdsColLength, nullptr, SortKind::Integer},
    {kIdsFibexColDataType, nullptr, SortKind::Integer},
    {kIdsFibexColByteOrder, nullptr, SortKind::Integer},
    {kIdsColFactor, nullptr, SortKind::Real},
    {kIdsColOffset, nullptr, SortKind::Real},
    {kIdsColFrame, nullptr, SortKind::Text, kFibexSlotFrame, "Frame"},
    {kIdsColPdu, nullptr, SortKind::Text, kFibexSlotPdu, "Pdu"},
    {kIdsColMultiplexing, nullptr, SortKind::Text, kFibexSlotMultiplexing, "Multiplexing"},
    {kIdsColValueDescriptions, nullptr, SortKind::Text, kFibexSlotValueDescriptions, "ValueDescriptions"},
    {kIdsColCycleTime, nullptr, SortKind::Real, kFibexSlotCycleTime, "CycleTime"},
};
static_assert(std::size(kFibexColumns) == kFibexRowSlots, "a FIBEX row shows all its slots");

// The bit position alone, or with the PDU position after a '+' once the PDU sits past bit 0.
std::string StartBitText(const FibexSignalRow& signal) {
    std::string text = text::FormatInt(signal.bitPosition);
    if (signal.pduPosition >= 1) {
        text += '+';
        text += text::FormatInt(signal.pduPosition);
    }
    return text;
}

// As CXmlTokenizer::ParseFile, keeping the bytes read in document.
XmlParseResult ParseKept(CFibexReader& reader, const std::string& path, std::string& document) {
    const text::FileResult read = text::ReadWholeFile(path, document);
    if (!read.ok()) {
        XmlParseResult failed;
        if (read.status == text::FileStatus::ReadError)
            failed.readError = read.reason;
        return failed;
    }
    return reader.ParseBytes(document, path);
}

}  // namespace

ColumnSet FibexColumnSet(Language language) {
    return MakeColumnSet(kFibexColumns, language);
}

void AppendFibexRow(const FibexSignalRow& signal, RowTable& rows) {
    const std::size_t row = rows.AppendRow(kFibexRowSlots);
    rows.SetCell(row, kFibexSlotName, signal.shortName);
    rows.SetCell(row, kFibexSlotLongName, signal.longName);
    rows.SetCell(row, kFibexSlotComment, signal.description);
    rows.SetCell(row, kFibexSlotUnit, signal.unit);
    rows.SetCell(row, kFibexSlotLowerLimit, signal.lowerLimit);
    rows.SetCell(row, kFibexSlotUpperLimit, signal.upperLimit);
    rows.SetCell(row, kFibexSlotSlotId, text::FormatInt(signal.slotId));
    rows.SetCell(row, kFibexSlotBaseCycle, text::FormatInt(signal.baseCycle));
    rows.SetCell(row, kFibexSlotCycleRepetition, text::FormatInt(signal.cycleRepetition));
    rows.SetCell(row, kFibexSlotCanId, text::FormatInt(signal.identifier));
    rows.SetCell(row, kFibexSlotFrameBytes, text::FormatInt(signal.byteLength));
    rows.SetCell(row, kFibexSlotStartBit, StartBitText(signal));
    rows.SetCell(row, kFibexSlotLength, text::FormatInt(signal.bitLength));
    rows.SetCell(row, kFibexSlotDataType, signal.baseDataType);
    rows.SetCell(row, kFibexSlotByteOrder, signal.highLowByteOrder ? "Big Endian" : "Little Endian");
    rows.SetCell(row, kFibexSlotFactor, signal.factor);
    rows.SetCell(row, kFibexSlotOffset, signal.offset);
    rows.SetCell(row, kFibexSlotFrame, signal.frameName);
    rows.SetCell(row, kFibexSlotPdu, signal.pduName);
    rows.SetCell(row, kFibexSlotMultiplexing, signal.multiplexing);
    rows.SetCell(row, kFibexSlotValueDescriptions, signal.valueDescriptions);
    rows.SetCell(row, kFibexSlotCycleTime, MillisecondsText(signal.cycleTime));
}

FibexFillResult ReadFibexRows(const std::string& path, int32_t clusterIndex, Language language,
                              RowTable& rows, ProblemList* problems) {
    rows.clear();
    FibexFillResult result;
    CFibexReader reader;
    reader.Reset();
    // The problems are placed in the document once it is read: it is kept for that.
    std::string document;
    XmlParseResult parsed;
    if (problems) {
        reader.CheckWellFormed(true);
        parsed = ParseKept(reader, path, document);
    } else {
        parsed = reader.ParseFile(path);
    }
    if (!parsed.readError.empty()) {
        result.problem = std::move(parsed.readError);
        result.readFailed = true;
        return result;
    }
    if (parsed.opened && reader.Version() < 200 && parsed.problem.empty())
        parsed.problem = LoadString(language, kIdsFibexVersionTooOld);
    reader.ResolveSignals(clusterIndex);
    rows.reserve(reader.SignalRows().size(), kFibexRowSlots);
    for (const FibexSignalRow& signal : reader.SignalRows())
        AppendFibexRow(signal, rows);
    if (problems && parsed.opened) {
        // Rows are appended in the order of SignalRows, so a signal's row is its position there.
        std::vector<std::size_t> rowOfSignal(reader.Model().signals.size(), Problem::kNoRow);
        for (std::size_t row = 0; row < reader.SignalRows().size(); ++row) {
            const int32_t signal = reader.SignalRows()[row].signal;
            if (signal >= 0 && static_cast<std::size_t>(signal) < rowOfSignal.size())
                rowOfSignal[static_cast<std::size_t>(signal)] = row;
        }
        AddFibexProblems(document, reader, parsed, &rowOfSignal, *problems);
    }
    result.problem = std::move(parsed.problem);
    result.encoding = parsed.encoding;
    return result;
}

}  // namespace morvalen
