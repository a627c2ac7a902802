#include "lists/ListEdit.h"

#include <algorithm>

#include "lists/ListFile.h"

namespace morvalen {

const std::string* CurrentListPath(const CBrenaDoc& doc) {
    if (doc.SelectionIndex(Category::Msl) >= 0)
        return doc.SelectedFile(Category::Msl);
    if (doc.SelectionIndex(Category::Sensor) >= 0)
        return doc.SelectedFile(Category::Sensor);
    return nullptr;
}

ListSaveResult SaveCurrentList(const CBrenaDoc& doc, bool vaskrel4,
                               const std::vector<std::string>& headerNames, const RowTable& rows) {
    ListSaveResult result;
    if (const std::string* path = CurrentListPath(doc)) {
        result.path = *path;
        result.file = WriteListFile(*path, headerNames, rows, vaskrel4);
    }
    return result;
}

bool EditListRow(RowTable& rows, std::size_t row, const RowEditor& edit, const ListSaver& save) {
    if (row >= rows.size() || !edit(row))
        return false;
    save();
    return true;
}

bool NewListRow(RowTable& rows, const RowEditor& edit, const ListSaver& save) {
    // The new row holds only what the editor puts in: empty fields past the columns would be
    // written to the file as fields of their own.
    rows.emplace_back();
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
        if (!doomed[i])
            rows[kept++] = std::move(rows[i]);
    }
    rows.resize(kept);
    save();
    return true;
}

bool CopyAndEditListRow(RowTable& rows, std::size_t row, const ListSaver& save, const ListRefill& refill,
                        const RowEditor& edit) {
    if (row >= rows.size())
        return false;
    ListRow copy = rows[row];
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row), std::move(copy));
    // Refilling after a failed write would bring back the file without the copy and then edit
    // whatever record followed it.
    if (!save())
        return true;
    refill();
    if (row + 1 < rows.size() && edit(row + 1))
        save();
    return true;
}

}  // namespace morvalen
