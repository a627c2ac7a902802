#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "table/ColumnSet.h"

namespace morvalen {

// The fill a selection change (hint 2) runs.
enum class FillKind { None, Can, Fibex, Msl, Sensor };

// In this order: CAN index >= -1, FIBEX index >= 0, MSL index >= -1, Sensor index >= -1,
// else None (rows, columns and title stay as they are).
FillKind ChooseFill(const CBrenaDoc& doc);

// The main window's title after a fill: "Morvalen All" for all CAN files, else "Morvalen "
// followed by the selected file's path when the index names a file, "Morvalen" alone when not.
std::string ListTitle(const CBrenaDoc& doc, FillKind kind);
// "Morvalen " followed by the path: the title of one file's rows.
std::string ListTitleOfFile(const std::string& path);

// How a category's list is sorted: the column (0 while none was chosen) and the direction.
struct SortChoice {
    int column = 0;
    bool descending = false;

    friend bool operator==(const SortChoice&, const SortChoice&) = default;
};

// What the list keeps in the profile: column widths per category (columns 0 to 18, default
// 60), the shared sort column of earlier versions (the column last sorted by) and three stored
// sort columns that are only carried along; and per category its own sort column and direction,
// the widths of the columns added after those (by their keys) and the columns the user chose to
// hide or to show (by ColumnProfileName).
class ListViewState {
  public:
    ListViewState();

    // Reads every value; a missing one reads as its default.
    void Load(const CProfileStore& profile);

    // A category's sort column and direction missing from the profile start as the shared
    // "SortColumn", ascending.
    //
    // Writes the 76 widths (MSL, Sensor, CAN, FIBEX, each col0 to col18), then "SortColumn",
    // "SortColumnSEN", "SortColumnCAN", "SortColumnFIBEX" of section "Einstellung"; then the
    // integers "SortColumn" and "SortDescending" (0 or 1) and the texts "ColumnWidths"
    // ("Message:120,IdHex:80"), "HiddenColumns" and "ShownColumns" ("col3,Message") of each
    // category's width section.
    void Save(CProfileStore& profile) const;

    // The width of a column of a category; 60 for columns past the stored ones.
    int Width(Category category, int column) const;

    // Stores the shown columns' widths into the array of the shown category (the document's
    // GetShownCategory); columns 0 to 18 beyond the shown ones get 60.
    void CaptureColumnWidths(Category shown, const std::vector<int>& shownWidths);

    // The width of an added column as last captured; none before.
    std::optional<int> AddedWidth(Category category, const std::string& key) const;
    void CaptureAddedWidth(Category category, const std::string& key, int width);

    // Whether the user chose to show (true) or hide (false) the column of this profile name;
    // none while the user never chose.
    std::optional<bool> ChosenVisibility(Category category, const std::string& name) const;
    void ChooseVisibility(Category category, const std::string& name, bool shown);

    // The category's own sort column and direction.
    SortChoice Sort(Category category) const { return m_sorts[static_cast<int>(category)]; }
    // Keeps them for the category; the column is also the shared one written for earlier versions.
    void SetSort(Category category, SortChoice sort);

    // The CAN and FIBEX fills sort by column 0, ascending, when the category's sort column lies
    // outside their set.
    void ResetSortColumnOutside(Category category, int columnCount);

  private:
    // Self is ListViewState or const ListViewState: the same key list reads and writes.
    template <typename Self, typename Visit>
    static void VisitKeys(Self& self, Visit visit);

    struct ColumnChoices {
        std::map<std::string, int> addedWidths;
        std::set<std::string> hidden;
        std::set<std::string> shown;
    };

    int m_widths[kCategoryCount][kStoredColumnWidths];
    ColumnChoices m_choices[kCategoryCount];
    int m_sortColumn = 0;  // the shared "SortColumn"
    int m_storedSortColumns[3] = {0, 0, 0};
    SortChoice m_sorts[kCategoryCount];
};

}  // namespace morvalen
