#include "views/list/CanFill.h"

#include <filesystem>
#include <iterator>
#include <span>
#include <string>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcReader.h"
#include "resources/StringIds.h"
#include "table/CanSlots.h"
#include "views/list/ColumnDefinition.h"

namespace morvalen {
namespace {

// The columns every CAN list has had (slot 12 has none), then the signal's context.
constexpr ColumnDefinition kCanColumns[] = {
    {kIdsCanColSensor, nullptr, SortKind::Text},
    {kIdsCanColSerialNumber, nullptr, SortKind::Text},
    {kIdsCanColComment, nullptr, SortKind::Text},
    {kIdsCanColUnit, nullptr, SortKind::Text},
    {0, "CAN Id", SortKind::IdAndStartBit},
    {0, "Id Bits", SortKind::Integer},
    {kIdsCanColDataBytes, nullptr, SortKind::Integer},
    {kIdsColStartBit, nullptr, SortKind::Integer},
    {kIdsColLength, nullptr, SortKind::Integer},
    {kIdsCanColFormat, nullptr, SortKind::Text},
    {kIdsColFactor, nullptr, SortKind::Real},
    {kIdsColOffset, nullptr, SortKind::Real},
    {kIdsColMessage, nullptr, SortKind::Text, kCanSlotMessage, "Message"},
    {kIdsColIdHex, nullptr, SortKind::Hex, kCanSlotIdHex, "IdHex"},
    {kIdsColTransmitter, nullptr, SortKind::Text, kCanSlotTransmitter, "Transmitter"},
    {kIdsColReceivers, nullptr, SortKind::Text, kCanSlotReceivers, "Receivers"},
    {kIdsColMinimum, nullptr, SortKind::Real, kCanSlotMinimum, "Minimum"},
    {kIdsColMaximum, nullptr, SortKind::Real, kCanSlotMaximum, "Maximum"},
    {kIdsColMultiplexing, nullptr, SortKind::Text, kCanSlotMultiplexing, "Multiplexing"},
    {kIdsColValueDescriptions, nullptr, SortKind::Text, kCanSlotValueDescriptions, "ValueDescriptions"},
    {kIdsColCycleTime, nullptr, SortKind::Real, kCanSlotCycleTime, "CycleTime"},
    {kIdsColFile, nullptr, SortKind::Text, kCanSlotFile, "File"},
};

constexpr std::size_t kFileColumn = std::size(kCanColumns) - 1;

// The name every file's rows show in the file column; the rows share the bytes of their first.
void NameFileOfRows(RowTable& rows, std::size_t firstRow, const std::string& path) {
    if (firstRow >= rows.size())
        return;
    rows.SetCell(firstRow, kCanSlotFile, std::filesystem::path(path).filename().string());
    for (std::size_t row = firstRow + 1; row < rows.size(); ++row)
        rows.ShareCell(row, kCanSlotFile, firstRow, kCanSlotFile);
}

}  // namespace

ColumnSet CanColumnSet(Language language, bool allFiles) {
    const std::span<const ColumnDefinition> columns(kCanColumns);
    return MakeColumnSet(allFiles ? columns : columns.first(kFileColumn), language);
}

text::FileResult ReadCanRows(const std::vector<std::string>& paths, bool namingFile, RowTable& rows) {
    rows.clear();
    // One index for the whole fill: comments of a later file reach the rows of earlier ones.
    CanRowIndex index;
    for (const std::string& path : paths) {
        const std::size_t firstRow = rows.size();
        text::FileResult result = ReadDbcFile(path, rows, index);
        NameFileOfRows(rows, firstRow, path);
        if (result.status == text::FileStatus::ReadError) {
            if (namingFile)
                result.reason = path + ": " + result.reason;
            return result;
        }
    }
    return {};
}

}  // namespace morvalen
