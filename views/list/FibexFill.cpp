/*
 * Turns the signals of FIBEX files into rows of a RowTable. One path reads a single file for one
 * cluster; the other reads several files and every cluster of each, adding the cluster and file
 * cells. Each file is parsed by a reset CFibexReader. When problems are wanted, the bytes are kept
 * and well-formedness is checked, so each problem can be placed and tied to the first row its
 * signal produced. AppendFibexRow holds the mapping from signal fields to slots, which the column
 * table must match one for one.
 */
#include "views/list/FibexFill.h"

#include <filesystem>
#include <iterator>
#include <span>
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
    {kIdsColCluster, nullptr, SortKind::Text, kFibexSlotCluster, "Cluster"},
    {kIdsColFile, nullptr, SortKind::Text, kFibexSlotFile, "File"},
};
// Only the count is checked: each definition's position must still equal the slot it shows.
static_assert(std::size(kFibexColumns) == kFibexAllFilesRowSlots, "a FIBEX row shows all its slots");

// The bit position alone, or with the PDU position after a '+' once the PDU sits past bit 0.
std::string StartBitText(const FibexSignalRow& signal) {
    // For example, bit 3 with PDU position 16 gives "3+16", while PDU position 0 gives just "3".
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
        // Only a ReadError carries its reason into the result. Any other failure returns a default
        // result.
        if (read.status == text::FileStatus::ReadError)
            failed.readError = read.reason;
        return failed;
    }
    return reader.ParseBytes(document, path);
}

// Reads the file at path into a reset reader; where problems are wanted, with its
// well-formedness checked and its bytes kept in document for placing them.
XmlParseResult Parse(CFibexReader& reader, const std::string& path, bool problems, std::string& document) {
    // The reader is reset so that state from an earlier parse does not carry into this one.
    reader.Reset();
    // Without problems, the reader opens the file itself and document stays empty.
    if (!problems)
        return reader.ParseFile(path);
    reader.CheckWellFormed(true);
    return ParseKept(reader, path, document);
}

// Adds the problems of the file the reader parsed, each signal's naming the first row it gave:
// the reader's signal rows from position 0 on were appended to the table from firstRow on.
void AddProblemsOfRows(std::string_view document, const CFibexReader& reader, const XmlParseResult& parsed,
                       std::size_t firstRow, ProblemList& problems) {
    // Maps each signal of the model to the first table row it produced, or kNoRow if it produced
    // none. For example, with firstRow 100 and signal 7 at reader rows 2 and 5, signal 7 maps to
    // row 102.
    std::vector<std::size_t> rowOfSignal(reader.Model().signals.size(), Problem::kNoRow);
    for (std::size_t row = 0; row < reader.SignalRows().size(); ++row) {
        const int32_t signal = reader.SignalRows()[row].signal;
        // Negative or out-of-range signal indexes are skipped rather than written.
        if (signal >= 0 && static_cast<std::size_t>(signal) < rowOfSignal.size() &&
            rowOfSignal[static_cast<std::size_t>(signal)] == Problem::kNoRow)
            rowOfSignal[static_cast<std::size_t>(signal)] = firstRow + row;
    }
    AddFibexProblems(document, reader, parsed, &rowOfSignal, problems);
}

SourceEncoding SourceEncodingOf(CellEncoding encoding) {
    // UTF-8 files are decoded cell by cell, and every other encoding is decoded as a CP-1252 file.
    return encoding == CellEncoding::Utf8 ? SourceEncoding::PerCell : SourceEncoding::Cp1252File;
}

}  // namespace

ColumnSet FibexColumnSet(Language language, bool allFiles) {
    const std::span<const ColumnDefinition> columns(kFibexColumns);
    // A single-file list takes the first kFibexRowSlots columns. The all-files list adds the
    // cluster and file columns.
    return MakeColumnSet(allFiles ? columns : columns.first(kFibexRowSlots), language);
}

std::size_t AppendFibexRow(const FibexSignalRow& signal, RowTable& rows, std::size_t slots, uint32_t source) {
    // Sets every slot except cluster and file, which only the all-files reader fills.
    const std::size_t row = rows.AppendRow(slots, source);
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
    // highLowByteOrder set gives "Big Endian", and clear gives "Little Endian".
    rows.SetCell(row, kFibexSlotByteOrder, signal.highLowByteOrder ? "Big Endian" : "Little Endian");
    rows.SetCell(row, kFibexSlotFactor, signal.factor);
    rows.SetCell(row, kFibexSlotOffset, signal.offset);
    rows.SetCell(row, kFibexSlotFrame, signal.frameName);
    rows.SetCell(row, kFibexSlotPdu, signal.pduName);
    rows.SetCell(row, kFibexSlotMultiplexing, signal.multiplexing);
    rows.SetCell(row, kFibexSlotValueDescriptions, signal.valueDescriptions);
    rows.SetCell(row, kFibexSlotCycleTime, MillisecondsText(signal.cycleTime));
    return row;
}

FibexFillResult ReadFibexRows(const std::string& path, int32_t clusterIndex, Language language,
                              RowTable& rows, ProblemList* problems) {
    // The table is cleared first, so a failed read leaves it empty.
    rows.clear();
    FibexFillResult result;
    CFibexReader reader;
    std::string document;
    XmlParseResult parsed = Parse(reader, path, problems != nullptr, document);
    // A read error returns at once, with readFailed set and no rows.
    if (!parsed.readError.empty()) {
        result.problem = std::move(parsed.readError);
        result.readFailed = true;
        return result;
    }
    // The version message is used only when the file opened with no other problem, so an existing
    // problem takes priority. The rows are read either way.
    if (parsed.opened && reader.Version() < 200 && parsed.problem.empty())
        parsed.problem = LoadString(language, kIdsFibexVersionTooOld);
    // ResolveSignals must run before SignalRows is read, because it builds those rows for the
    // chosen cluster.
    reader.ResolveSignals(clusterIndex);
    rows.reserve(reader.SignalRows().size(), kFibexRowSlots);
    for (const FibexSignalRow& signal : reader.SignalRows())
        AppendFibexRow(signal, rows);
    // firstRow is 0 because the table was cleared and holds only this file's rows.
    if (problems && parsed.opened)
        AddProblemsOfRows(document, reader, parsed, 0, *problems);
    result.problem = std::move(parsed.problem);
    result.encoding = parsed.encoding;
    return result;
}

void ReadAllFibexRows(const std::vector<std::string>& paths, RowTable& rows,
                      std::vector<FileProblems>* problems) {
    rows.clear();
    if (problems != nullptr)
        problems->clear();
    for (const std::string& path : paths) {
        CFibexReader reader;
        std::string document;
        const XmlParseResult parsed = Parse(reader, path, problems != nullptr, document);
        // A file that did not open or could not be read is skipped and gets no FileProblems entry.
        if (!parsed.opened || !parsed.readError.empty())
            continue;
        // The table row where this file's rows start, used to place its problems.
        const std::size_t firstRow = rows.size();
        // Only the file name, without directories, goes into the File column.
        const std::string fileName = std::filesystem::path(path).filename().string();
        for (const FibexClusterNode& cluster : reader.ClusterScan(parsed).nodes) {
            // A frame sent on two clusters is a message of each: every node's rows are a source.
            const uint32_t source = rows.AddSource(SourceEncodingOf(parsed.encoding));
            // SignalRows accumulates across ResolveSignals calls, so only the rows from first on
            // belong to this cluster. For example, if cluster A yields 10 rows and B yields 4, B's
            // loop runs k from 10 to 13.
            const std::size_t first = reader.SignalRows().size();
            reader.ResolveSignals(cluster.clusterIndex);
            for (std::size_t k = first; k < reader.SignalRows().size(); ++k) {
                const std::size_t row =
                    AppendFibexRow(reader.SignalRows()[k], rows, kFibexAllFilesRowSlots, source);
                rows.SetCell(row, kFibexSlotCluster, cluster.name);
                rows.SetCell(row, kFibexSlotFile, fileName);
            }
        }
        if (problems != nullptr)
            AddProblemsOfRows(document, reader, parsed, firstRow,
                              problems->emplace_back(FileProblems{path, {}}).problems);
    }
}

}  // namespace morvalen
