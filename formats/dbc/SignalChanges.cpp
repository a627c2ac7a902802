#include "formats/dbc/SignalChanges.h"

#include <algorithm>
#include <string>

#include "formats/dbc/DbcLineText.h"
#include "formats/dbc/DbcReader.h"
#include "text/NumberFormat.h"

namespace morvalen {
namespace {

constexpr std::string_view kReal32Intel = "Real32 Intel";
constexpr std::string_view kReal64Intel = "Real64 Intel";
constexpr std::string_view kReal32Motorola = "Real32 Motorola";
constexpr std::string_view kReal64Motorola = "Real64 Motorola";

// The cell of a slot, growing a row that holds fewer slots (rows not made by this reader).
std::string& Cell(ListRow& row, std::size_t slot) {
    if (slot >= row.size())
        row.resize(slot + 1);
    return row[slot];
}

std::string_view RealFormat(std::string_view format, int32_t valueType) {
    const bool intel = format.find("Intel") != std::string_view::npos;
    if (valueType == 1)
        return intel ? kReal32Intel : kReal32Motorola;
    if (valueType == 2)
        return intel ? kReal64Intel : kReal64Motorola;
    return format;
}

}  // namespace

SignalChanges::Change& SignalChanges::Of(uint32_t group) {
    if (group >= m_changeOf.size())
        m_changeOf.resize(group + 1, 0);
    if (m_changeOf[group] == 0) {
        m_changes.push_back(Change{});
        m_changes.back().group = group;
        m_changeOf[group] = static_cast<uint32_t>(m_changes.size());
    }
    return m_changes[m_changeOf[group] - 1];
}

void SignalChanges::Comment(uint32_t group, std::string_view quoted, std::size_t rowsBefore) {
    Change& change = Of(group);
    change.comment = quoted;
    change.commentBefore = rowsBefore;
}

void SignalChanges::ValueType(uint32_t group, int32_t valueType, std::size_t rowsBefore) {
    Change& change = Of(group);
    change.valueType = valueType;
    change.valueTypeBefore = rowsBefore;
    if (valueType == 1 || valueType == 2) {
        change.realType = valueType;
        change.realTypeBefore = rowsBefore;
    }
}

void SignalChanges::Apply(const CanRowIndex& index, RowTable& rows) {
    std::string comment;
    for (const Change& change : m_changes) {
        dbc::AssignStringText(comment, change.comment);
        const std::string valueType = text::FormatInt(change.valueType);
        const std::size_t end =
            std::max({change.commentBefore, change.valueTypeBefore, change.realTypeBefore});
        index.ForEachRowBefore(change.group, end, [&](std::size_t position) {
            ListRow& row = rows[position];
            if (position < change.commentBefore)
                Cell(row, kCanSlotComment) = comment;
            if (position < change.valueTypeBefore)
                Cell(row, kCanSlotValueType) = valueType;
            if (position < change.realTypeBefore) {
                std::string& format = Cell(row, kCanSlotFormat);
                const std::string_view real = RealFormat(format, change.realType);
                if (real != format)
                    format = real;
            }
        });
    }
    m_changes.clear();
    m_changeOf.clear();
}

}  // namespace morvalen
