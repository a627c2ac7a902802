#include "formats/dbc/SignalChanges.h"

#include <algorithm>
#include <string>

#include "formats/dbc/DbcLineText.h"
#include "formats/dbc/DbcReader.h"
#include "text/NumberFormat.h"

namespace morvalen {
namespace {

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
constexpr std::string_view kReal32Intel = "Real32 Intel";
constexpr std::string_view kReal64Intel = "Real64 Intel";
constexpr std::string_view kReal32Motorola = "Real32 Motorola";
constexpr std::string_view kReal64Motorola = "Real64 Motorola";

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
    if (group >= m_changeOf.size()) {
        // Sized once for the groups there are: most files comment their signals after all of them.
        m_changeOf.resize(std::max<std::size_t>(group + 1, m_index.GroupCount()), 0);
        m_changes.reserve(m_index.GroupCount());
    }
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
    change.commentBefore = static_cast<uint32_t>(rowsBefore);
}

void SignalChanges::ValueType(uint32_t group, int32_t valueType, std::size_t rowsBefore) {
    Change& change = Of(group);
    change.valueType = valueType;
    change.valueTypeBefore = static_cast<uint32_t>(rowsBefore);
    if (valueType == 1 || valueType == 2) {
        change.realType = valueType;
        change.realTypeBefore = static_cast<uint32_t>(rowsBefore);
    }
}

void SignalChanges::Apply(RowTable& rows) {
    std::string valueType;
    std::string scratch;
    for (const Change& change : m_changes) {
        if (change.valueTypeBefore > 0)
            valueType = text::FormatInt(change.valueType);
        // The comment is decoded once, into the first row, and shared by the others.
        std::size_t commented = kNoRow;
        const std::size_t end =
            std::max({change.commentBefore, change.valueTypeBefore, change.realTypeBefore});
        m_index.ForEachRowBefore(change.group, end, [&](std::size_t position) {
            if (position < change.commentBefore) {
                if (commented != kNoRow) {
                    rows.ShareCell(position, kCanSlotComment, commented, kCanSlotComment);
                } else {
                    rows.SetCell(position, kCanSlotComment, dbc::StringText(change.comment, scratch));
                    commented = position;
                }
            }
            if (position < change.valueTypeBefore)
                rows.SetCell(position, kCanSlotValueType, valueType);
            if (position < change.realTypeBefore) {
                const std::string_view format = rows.Cell(position, kCanSlotFormat);
                const std::string_view real = RealFormat(format, change.realType);
                if (real != format)
                    rows.SetCell(position, kCanSlotFormat, real);
            }
        });
    }
    m_changes.clear();
    m_changeOf.clear();
}

}  // namespace morvalen
