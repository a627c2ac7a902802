#include "lists/ListEdit.h"

#include <algorithm>

#include "lists/ListFile.h"
#include "table/LongSensorSlots.h"

namespace morvalen {

bool IsLongSensorList(const ShownList& shown) {
    return shown.category == Category::Sensor && shown.headerNames.size() >= kSensorSlots;
}

bool UsesSensorDialog(const ShownList& shown, bool vaskrel4) {
    return vaskrel4 && IsLongSensorList(shown);
}

bool WritesTagLine(const ShownList& shown, bool vaskrel4) {
    // A tag the file already has stays: saving unchanged rows then gives the file's own bytes.
    return vaskrel4 && (shown.category == Category::Msl || shown.longVariant || IsLongSensorList(shown));
}

ListSaveResult SaveShownList(const ShownList& shown, bool vaskrel4) {
    ListSaveResult result;
    if (!shown.IsEditableListFile())
        return result;
    result.path = shown.listPath;
    const ListHeader header{shown.headerNames, shown.longVariant, shown.byteOrderMark};
    result.file = WriteListFile(shown.listPath, header, shown.rows, WritesTagLine(shown, vaskrel4));
    return result;
}

bool EditListRow(RowTable& rows, std::size_t row, const RowEditor& edit, const ListSaver& save) {
    if (row >= rows.size())
        return false;
    const ListRow before = rows.Row(row);
    if (!edit(row))
        return false;
    if (save())
        return true;
    rows.SetRow(row, before);
    return false;
}

bool NewListRow(RowTable& rows, const RowEditor& edit, const ListSaver& save) {
    // The new row holds only what the editor puts in: empty fields past the columns would be
    // written to the file as fields of their own.
    rows.AppendRow(0);
    if (edit(rows.size() - 1) && save())
        return true;
    rows.pop_back();
    return false;
}

bool DeleteListRows(RowTable& rows, const std::vector<int>& selected, const ListSaver& save) {
    std::vector<bool> keep(rows.size(), true);
    bool any = false;
    for (const int row : selected) {
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
            keep[static_cast<std::size_t>(row)] = false;
            any = true;
        }
    }
    if (!any)
        return false;
    // One pass keeps deleting many rows of a long list linear, and one write leaves the file in
    // its final state without intermediate versions. The removed rows wait in a copy until the
    // file holds the new table.
    RowTable old = rows;
    rows.KeepRows(keep);
    if (save())
        return true;
    rows = std::move(old);
    return false;
}

bool CopyAndEditListRow(RowTable& rows, std::size_t row, const ListSaver& save, const ListRefresh& refresh,
                        const RowEditor& edit) {
    if (row >= rows.size())
        return false;
    rows.InsertRow(row, rows.Row(row));
    if (!save()) {
        rows.EraseRow(row);
        return false;
    }
    refresh();
    // The copy is in the file now; a failed second write only takes back the edit.
    EditListRow(rows, row + 1, edit, save);
    return true;
}

}  // namespace morvalen
