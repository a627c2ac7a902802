/*
 * Defines the table of CAN list columns and fills a row table from DBC files. CanColumnSet turns
 * the table into a ColumnSet and drops the last, file column unless every file is listed.
 * ReadCanRows empties the rows and any problem lists. It then reads each path with ReadDbcFile
 * into the same rows, sharing one CanRowIndex across all the files. After each file it writes the
 * file's name into the groups that file added, and it stops at the first read error.
 */
#include "views/list/CanFill.h"

#include <cstdint>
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

// The columns every CAN list has had (the value type has none), then the signal's context.
constexpr ColumnDefinition kCanColumns[] = {
    {kIdsCanColSensor, nullptr, SortKind::Text, kCanSlotName},
    {kIdsCanColSerialNumber, nullptr, SortKind::Text, kCanSlotSerialNumber},
    {kIdsCanColComment, nullptr, SortKind::Text, kCanSlotComment},
    {kIdsCanColUnit, nullptr, SortKind::Text, kCanSlotUnit},
    {0, "CAN Id", SortKind::IdAndStartBit, kCanSlotId},
    {0, "Id Bits", SortKind::Integer, kCanSlotIdWidth},
    {kIdsCanColDataBytes, nullptr, SortKind::Integer, kCanSlotDataLength},
    {kIdsColStartBit, nullptr, SortKind::Integer, kCanSlotStartBit},
    {kIdsColLength, nullptr, SortKind::Integer, kCanSlotLength},
    {kIdsCanColFormat, nullptr, SortKind::Text, kCanSlotFormat},
    {kIdsColFactor, nullptr, SortKind::Real, kCanSlotFactor},
    {kIdsColOffset, nullptr, SortKind::Real, kCanSlotOffset},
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

// The file column must stay the last entry, because CanColumnSet drops it by taking the first
// kFileColumn entries. With 22 entries, that is 21.
constexpr std::size_t kFileColumn = std::size(kCanColumns) - 1;

// The name every file's rows show in the file column, held by the groups of their messages;
// the groups share the bytes of the first.
void NameFileOfRows(RowTable& rows, std::size_t firstRow, std::size_t firstGroup, const std::string& path) {
    // A file that added no rows or no groups has nothing to name.
    if (firstRow >= rows.size() || firstGroup >= rows.GroupCount())
        return;
    const auto first = static_cast<uint32_t>(firstGroup);
    // Only the file name is kept, e.g. "dir/a.dbc" gives "a.dbc".
    rows.SetGroupCell(first, kCanSlotFile, std::filesystem::path(path).filename().string());
    // The later groups of the same file point at the first group's cell instead of storing the
    // name again.
    for (auto group = first + 1; group < rows.GroupCount(); ++group)
        rows.ShareGroupCell(group, kCanSlotFile, first);
}

}  // namespace

ColumnSet CanColumnSet(Language language, bool allFiles) {
    const std::span<const ColumnDefinition> columns(kCanColumns);
    return MakeColumnSet(allFiles ? columns : columns.first(kFileColumn), language);
}

text::FileResult ReadCanRows(const std::vector<std::string>& paths, bool namingFile, RowTable& rows,
                             std::vector<FileProblems>* problems, DbcChecks checks) {
    // A fill always starts empty; it never appends to an earlier fill.
    rows.clear();
    if (problems != nullptr)
        problems->clear();
    // One index for the whole fill: comments of a later file reach the rows of earlier ones.
    CanRowIndex index;
    for (const std::string& path : paths) {
        const std::size_t firstRow = rows.size();
        const std::size_t firstGroup = rows.GroupCount();
        ProblemList* fileProblems = nullptr;
        if (problems != nullptr) {
            // The entry is added before the file is read, so every file has one even without
            // problems, and it records where the file's rows begin.
            FileProblems& file = problems->emplace_back(
                FileProblems{path, {}, checks != DbcChecks::All, text::StampOf(path), firstRow});
            // The pointer is used only by this iteration's read, before the next emplace_back can
            // move the vector's elements.
            fileProblems = &file.problems;
        }
        text::FileResult result = ReadDbcFile(path, rows, index, fileProblems, checks);
        // Naming comes before the error check, so rows read before a read error still show their
        // file.
        NameFileOfRows(rows, firstRow, firstGroup, path);
        // Any other status, such as a file that could not be opened, goes on to the next path.
        if (result.status == text::FileStatus::ReadError) {
            if (namingFile)
                result.reason = path + ": " + result.reason;
            return result;
        }
    }
    return {};
}

}  // namespace morvalen
