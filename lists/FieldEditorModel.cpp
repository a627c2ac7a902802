#include "lists/FieldEditorModel.h"

#include <algorithm>

#include "lists/UserText.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// The dialog's geometry in dialog units, converted with the base units of an 8-point system
// font (1.5 pixels across, 1.625 down).
constexpr int DluX(int units) {
    return units * 3 / 2;
}
constexpr int DluY(int units) {
    return units * 13 / 8;
}

constexpr int kFirstRowTop = 10;
constexpr int kLastRowTop = 257;  // row 15
constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 75;
constexpr int kLabelHeight = 8;
constexpr int kLabelDrop = 3;  // labels centred on their 14-unit edit field
constexpr int kEditLeft = 96;
constexpr int kEditWidth = 122;
constexpr int kEditHeight = 14;
constexpr int kButtonTop = 280;
constexpr int kButtonGap = kButtonTop - kLastRowTop;
constexpr int kOkLeft = 53;
constexpr int kCancelLeft = 129;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kDialogWidth = 233;
constexpr int kBottomMargin = 309 - kButtonTop - kButtonHeight;
constexpr int kMovedButtonDrop = 8;  // pixels

// A decimal number as people type it: a sign, digits with at most one '.' or ',' among them,
// and an exponent ("1e-3").
bool IsNumberText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == exponent)
            return false;
    }
    return i == text.size();
}

int RowTop(std::size_t row) {
    // Rows 0 to 15 spread evenly over the resource's 247 units; further rows keep that pitch.
    return DluY(kFirstRowTop) + static_cast<int>(row) * (DluY(kLastRowTop) - DluY(kFirstRowTop)) /
                                    static_cast<int>(kFieldEditorRows - 1);
}

}  // namespace

FieldEditorLayout LayoutFieldEditor(std::size_t fieldCount) {
    FieldEditorLayout layout;
    const std::size_t rowCount = std::max(fieldCount, kFieldEditorRows);
    layout.shownEdits = fieldCount;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const int top = RowTop(i);
        layout.labels.push_back(
            {DluX(kLabelLeft), top + DluY(kLabelDrop), DluX(kLabelWidth), DluY(kLabelHeight)});
        layout.edits.push_back({DluX(kEditLeft), top, DluX(kEditWidth), DluY(kEditHeight)});
    }
    int buttonTop = RowTop(rowCount - 1) + DluY(kButtonGap);
    if (fieldCount < kFieldEditorRows)
        buttonTop = layout.edits[fieldCount].y + kMovedButtonDrop;
    layout.ok = {DluX(kOkLeft), buttonTop, DluX(kButtonWidth), DluY(kButtonHeight)};
    layout.cancel = {DluX(kCancelLeft), buttonTop, DluX(kButtonWidth), DluY(kButtonHeight)};
    layout.width = DluX(kDialogWidth);
    // The dialog keeps its size when the buttons move up; it grows only for more than 16 rows.
    const int lowestButtonTop = std::max(buttonTop, RowTop(rowCount - 1) + DluY(kButtonGap));
    layout.height = lowestButtonTop + DluY(kButtonHeight) + DluY(kBottomMargin);
    return layout;
}

FieldEditorModel FieldEditorModel::FromRow(const std::vector<std::string>& headerNames, const ListRow& row,
                                           const ColumnSet& columns) {
    FieldEditorModel model;
    model.labels = headerNames;
    model.values.reserve(headerNames.size());
    for (std::size_t i = 0; i < headerNames.size(); ++i) {
        model.values.emplace_back(SlotText(row, i));
        model.numeric.push_back(i < columns.size() && columns[i].sortKind == SortKind::Real);
    }
    return model;
}

FieldEditorCheck FieldEditorModel::Accept(const std::vector<std::string>& typedUtf8) {
    const std::size_t count = std::min(typedUtf8.size(), values.size());
    // Only the first field names the record (measurement point number, sensor type); any other
    // may be empty, like the unused point definition of a sensor.
    if (count > 0 && TrimWhiteSpace(typedUtf8[0]).empty())
        return {FieldEditorCheck::Fault::Empty, 0, {}};
    std::vector<std::string> accepted(count);
    std::string refused;
    for (std::size_t i = 0; i < count; ++i) {
        // A field the user left as shown keeps its stored bytes, blanks included (a date
        // written as " 3.04.2024").
        if (typedUtf8[i] == text::Cp1252ToUtf8(values[i])) {
            accepted[i] = values[i];
            continue;
        }
        const std::string_view trimmed = TrimWhiteSpace(typedUtf8[i]);
        if (i < numeric.size() && numeric[i] && !trimmed.empty() && !IsNumberText(trimmed))
            return {FieldEditorCheck::Fault::NotANumber, i, {}};
        if (!ToListField(trimmed, accepted[i], refused))
            return {FieldEditorCheck::Fault::Refused, i, refused};
    }
    std::move(accepted.begin(), accepted.end(), values.begin());
    return {};
}

void FieldEditorModel::StoreInto(ListRow& row) const {
    for (std::size_t i = 0; i < values.size(); ++i)
        SetSlot(row, i, values[i]);
}

}  // namespace morvalen
