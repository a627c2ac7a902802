/*
 * Keeps a DBC file's comment and value-type lines for signal groups and writes them into the row
 * table. A line on one row of the file being read goes straight into that row. Any other line is
 * kept in m_changes under the group's first row, where a later line on the group replaces the
 * fields it sets. Apply walks each group's rows once through the index, writes the kept cells and
 * clears the map. Value types 1 and 2 also turn the row's format text into a real one.
 */
#include "formats/dbc/SignalChanges.h"

#include <algorithm>

#include "formats/dbc/DbcLineText.h"
#include "table/CanSlots.h"
#include "text/CodePage.h"
#include "text/NumberFormat.h"

namespace morvalen {
namespace {

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
constexpr std::string_view kReal32Intel = "Real32 Intel";
constexpr std::string_view kReal64Intel = "Real64 Intel";
constexpr std::string_view kReal32Motorola = "Real32 Motorola";
constexpr std::string_view kReal64Motorola = "Real64 Motorola";

// Type 1 gives the 32-bit and type 2 the 64-bit real format, with the byte order taken from
// whether the format names Intel: "Signed Motorola" with 2 gives "Real64 Motorola".
std::string_view RealFormat(std::string_view format, int32_t valueType) {
    const bool intel = format.find("Intel") != std::string_view::npos;
    if (valueType == 1)
        return intel ? kReal32Intel : kReal32Motorola;
    if (valueType == 2)
        return intel ? kReal64Intel : kReal64Motorola;
    return format;
}

bool MakesReal(int32_t valueType) {
    return valueType == 1 || valueType == 2;
}

void MakeReal(RowTable& rows, std::size_t row, int32_t valueType) {
    const std::string_view format = rows.Cell(row, kCanSlotFormat);
    const std::string_view real = RealFormat(format, valueType);
    // A row already showing that format is left untouched.
    if (real != format)
        rows.SetCell(row, kCanSlotFormat, real);
}

}  // namespace

void SignalChanges::Comment(RowTable& rows, int32_t id, CanRowIndex::Group group, std::string_view quoted,
                            std::size_t rowsBefore) {
    const std::string_view text = dbc::StringText(quoted, m_scratch);
    if (WritesAtOnce(group)) {
        rows.SetCell(group.first, kCanSlotComment, text);
        return;
    }
    Change& change = m_changes[group.first];
    change.id = id;
    // text is only a view, so the kept change takes a copy of it.
    change.comment.assign(text);
    change.commentBefore = static_cast<uint32_t>(rowsBefore);
}

void SignalChanges::ValueType(RowTable& rows, int32_t id, CanRowIndex::Group group, int32_t valueType,
                              std::size_t rowsBefore) {
    if (WritesAtOnce(group)) {
        rows.SetCell(group.first, kCanSlotValueType, text::FormatInt(valueType));
        if (MakesReal(valueType))
            MakeReal(rows, group.first, valueType);
        return;
    }
    Change& change = m_changes[group.first];
    change.id = id;
    change.valueType = valueType;
    change.valueTypeBefore = static_cast<uint32_t>(rowsBefore);
    // realType outlives a later type 0 on the same group: that line replaces valueType, but rows
    // below the older bound keep their real format.
    if (MakesReal(valueType)) {
        change.realType = valueType;
        change.realTypeBefore = static_cast<uint32_t>(rowsBefore);
    }
}

void SignalChanges::Apply(RowTable& rows, bool fileIsUtf8) {
    for (const auto& entry : m_changes) {
        const uint32_t first = entry.first;
        const Change& change = entry.second;
        const std::string valueType = text::FormatInt(change.valueType);
        std::string cp1252;
        const bool converts =
            fileIsUtf8 && text::Utf8ToCp1252(change.comment, cp1252) && cp1252 != change.comment;
        // Each form of the comment is stored once, in the first row that takes it, and shared.
        std::size_t commented = kNoRow;
        std::size_t commented1252 = kNoRow;
        // The walk goes up to the largest bound; a field never set keeps bound 0 and so writes no
        // row.
        const std::size_t end =
            std::max({change.commentBefore, change.valueTypeBefore, change.realTypeBefore});
        m_index.ForEachRowBefore(rows, change.id, first, end, [&](std::size_t position) {
            if (position < change.commentBefore) {
                const bool in1252 = converts && rows.RowEncoding(position) == SourceEncoding::Cp1252File;
                std::size_t& stored = in1252 ? commented1252 : commented;
                // The first row of each form stores it; later rows share that row's cell.
                if (stored != kNoRow) {
                    rows.ShareCell(position, kCanSlotComment, stored, kCanSlotComment);
                } else {
                    rows.SetCell(position, kCanSlotComment,
                                 in1252 ? std::string_view(cp1252) : change.comment);
                    stored = position;
                }
            }
            if (position < change.valueTypeBefore)
                rows.SetCell(position, kCanSlotValueType, valueType);
            if (position < change.realTypeBefore)
                MakeReal(rows, position, change.realType);
        });
    }
    m_changes.clear();
}

}  // namespace morvalen
