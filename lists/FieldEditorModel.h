#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "table/ColumnSet.h"
#include "table/ListRow.h"

namespace morvalen {

// The field editor always shows this many label/edit rows; a list with more fields gets one
// row per field.
inline constexpr std::size_t kFieldEditorRows = 16;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the field editor's controls sit, in pixels of its content area.
struct FieldEditorLayout {
    std::vector<PixelRect> labels;  // one per row, max(16, field count) rows
    std::vector<PixelRect> edits;
    std::size_t shownEdits = 0;  // edits at and past this row are hidden, their labels blank
    PixelRect ok;
    PixelRect cancel;
    int width = 0;  // content size
    int height = 0;
};

// Layout for fieldCount fields: below 16 the buttons move to 8 pixels below the top of the
// first unused edit field; otherwise they sit under the last row.
FieldEditorLayout LayoutFieldEditor(std::size_t fieldCount);

// Outcome of the OK button.
struct FieldEditorCheck {
    enum class Fault { None, Empty, Refused, NotANumber };
    Fault fault = Fault::None;
    std::size_t field = 0;  // the first field at fault
    std::string refused;    // Refused: the character a list field cannot keep (UTF-8)
};

// One row's fields as the dialog edits them: labels and values as code page 1252 bytes.
struct FieldEditorModel {
    std::vector<std::string> labels;
    std::vector<std::string> values;
    std::vector<bool> numeric;  // by field: a typed text must be a number (digits, one '.' or ',')

    // Labels are the header names, values slots 0 to n-1 of the row (n = number of names). The
    // columns of real sort kind hold physical values: a typed text there must be a number.
    static FieldEditorModel FromRow(const std::vector<std::string>& headerNames, const ListRow& row,
                                    const ColumnSet& columns = {});

    // Keeps every field typed exactly as it was shown, trims the other typed UTF-8 texts; an empty first
    // field (the record's number or name), then the first field that a list file cannot hold or that
    // should hold a number and does not, is a fault; other fields may be empty. Without fault the
    // values become the trimmed texts.
    FieldEditorCheck Accept(const std::vector<std::string>& typedUtf8);

    // Copies the values into slots 0 to n-1; the row's other slots stay.
    void StoreInto(ListRow& row) const;
};

}  // namespace morvalen
