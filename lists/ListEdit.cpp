#include "lists/ListEdit.h"

#include <algorithm>

#include "lists/ListFile.h"
#include "lists/SensorDialogModel.h"

namespace morvalen {

bool IsLongSensorList(const ShownList& shown) {
    return shown.category == Category::Sensor &&
           (shown.longVariant || shown.headerNames.size() >= kSensorSlots);
}

bool UsesSensorDialog(const ShownList& shown, bool vaskrel4) {
    return vaskrel4 && IsLongSensorList(shown);
}

bool WritesTagLine(const ShownList& shown, bool vaskrel4) {
    return vaskrel4 && (shown.category == Category::Msl || IsLongSensorList(shown));
}

ListSaveResult SaveShownList(const ShownList& shown, bool vaskrel4) {
    ListSaveResult result;
    if (!shown.IsEditableListFile())
        return result;
    result.path = shown.listPath;
    result.file =
        WriteListFile(shown.listPath, shown.headerNames, shown.rows, WritesTagLine(shown, vaskrel4));
    return result;
}

bool EditListRow(RowTable& rows, std::size_t row, const RowEditor& edit, const ListSaver& save) {
    if (row >= rows.size() || !edit(row))
        return false;
    save();
    return true;
}

bool NewListRow(RowTable& rows, const RowEditor& edit, const ListSaver& save) {
    rows.emplace_back(kListRowSlots);
    if (!edit(rows.size() - 1)) {
        rows.pop_back();
        return false;
    }
    save();
    return true;
}

bool DeleteListRows(RowTable& rows, const std::vector<int>& selected, const ListSaver& save) {
    std::vector<bool> doomed(rows.size(), false);
    bool any = false;
    for (const int row : selected) {
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
            doomed[static_cast<std::size_t>(row)] = true;
            any = true;
        }
    }
    if (!any)
        return false;
    // One pass keeps deleting many rows of a long list linear, and one write leaves the file in
    // its final state without intermediate versions.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (doomed[i])
            continue;
        // A row moved onto itself would come out empty.
        if (kept != i)
            rows[kept] = std::move(rows[i]);
        ++kept;
    }
    rows.resize(kept);
    save();
    return true;
}

bool CopyAndEditListRow(RowTable& rows, std::size_t row, const ListSaver& save, const ListRefresh& refresh,
                        const RowEditor& edit) {
    if (row >= rows.size())
        return false;
    ListRow copy = rows[row];
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row), std::move(copy));
    if (!save())
        return true;
    refresh();
    if (row + 1 < rows.size() && edit(row + 1))
        save();
    return true;
}

}  // namespace morvalen
