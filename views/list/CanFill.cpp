#include "views/list/CanFill.h"

#include <string>
#include <utility>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcReader.h"
#include "resources/StringIds.h"

namespace morvalen {
namespace {

inline constexpr int kCanColumnCount = 12;

// A header from the string table, or a text the tables do not hold (the same in both languages).
struct CanColumn {
    int stringId;
    const char* fixedTitle;
    SortKind sortKind;
};

constexpr CanColumn kCanColumns[kCanColumnCount] = {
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
};

}  // namespace

ColumnSet CanColumnSet(Language language) {
    ColumnSet columns;
    columns.reserve(kCanColumnCount);
    for (const CanColumn& column : kCanColumns) {
        std::string title = column.fixedTitle ? std::string(column.fixedTitle)
                                              : std::string(LoadString(language, column.stringId));
        columns.push_back(ColumnSpec{std::move(title), column.sortKind});
    }
    return columns;
}

text::FileResult ReadCanRows(const std::vector<std::string>& paths, bool namingFile, RowTable& rows) {
    rows.clear();
    // One index for the whole fill: comments of a later file reach the rows of earlier ones.
    CanRowIndex index;
    for (const std::string& path : paths) {
        text::FileResult result = ReadDbcFile(path, rows, index);
        if (result.status == text::FileStatus::ReadError) {
            if (namingFile)
                result.reason = path + ": " + result.reason;
            return result;
        }
    }
    return {};
}

}  // namespace morvalen
