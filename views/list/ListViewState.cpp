/*
 * Keeps the list view's profile settings: column widths per category, each category's sort choice,
 * the widths of added columns and the user's show or hide choices. It also holds the free
 * functions that pick a fill from the document's selection and build the window title. Load and
 * Save first walk the fixed integer keys through VisitKeys, then each category's width section.
 * Load must walk those keys first, because a category's sort column falls back to the shared
 * column they read. SetSort keeps that shared column equal to the column last sorted by.
 */
#include "views/list/ListViewState.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

constexpr const char* kTitlePrefix = "Morvalen ";
constexpr const char* kTitleAlone = "Morvalen";
constexpr const char* kSettingsSection = "Einstellung";

// The profile's width sections in their read and write order ("ColumWidth" as it has
// always been spelled, without the n).
constexpr std::pair<Category, const char*> kWidthSections[] = {
    {Category::Msl, "ColumWidthMSL"},
    {Category::Sensor, "ColumWidthSEN"},
    {Category::Can, "ColumWidthCAN"},
    {Category::Fibex, "ColumWidthFIBEX"},
};

// These three are only read into m_storedSortColumns and written back unchanged; nothing else uses
// them.
constexpr const char* kStoredSortKeys[3] = {"SortColumnSEN", "SortColumnCAN", "SortColumnFIBEX"};

constexpr const char* kSortColumnKey = "SortColumn";
constexpr const char* kSortDescendingKey = "SortDescending";
constexpr const char* kAddedWidthsKey = "ColumnWidths";
constexpr const char* kHiddenKey = "HiddenColumns";
constexpr const char* kShownKey = "ShownColumns";

// The comma-separated items of a profile text; profile names hold no commas.
std::vector<std::string> Items(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        // find gives npos when no comma is left, so capping at size takes the last item and moves
        // start past the end, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        // Empty items are dropped, so "a,,b," gives just a and b.
        if (comma > start)
            items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// The set yields the names sorted and without duplicates, joined by commas with none at the end.
std::string JoinItems(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

// "key:width" items; an item without a positive width is passed over.
std::map<std::string, int> ReadWidths(const std::string& text) {
    std::map<std::string, int> widths;
    for (const std::string& item : Items(text)) {
        // The last colon splits key from width, so "Message:120" gives key Message and width 120.
        // A leading colon would leave an empty key, so that item is skipped.
        const std::size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0)
            continue;
        const int width = text::ReadInteger(std::string_view(item).substr(colon + 1));
        // A later item with the same key overwrites an earlier one.
        if (width > 0)
            widths[item.substr(0, colon)] = width;
    }
    return widths;
}

std::string JoinWidths(const std::map<std::string, int>& widths) {
    std::string text;
    for (const auto& [key, width] : widths)
        text += (text.empty() ? "" : ",") + key + ":" + text::FormatInt(width);
    return text;
}

template <typename Container>
std::set<std::string> NameSet(const Container& names) {
    return std::set<std::string>(names.begin(), names.end());
}

std::string PathTitle(const CBrenaDoc& doc, Category category) {
    // With no selected file the title is "Morvalen" alone.
    const std::string* path = doc.SelectedFile(category);
    return path != nullptr ? ListTitleOfFile(*path) : kTitleAlone;
}

}  // namespace

std::string ListTitleOfFile(const std::string& path) {
    return kTitlePrefix + path;
}

FillKind ChooseFill(const CBrenaDoc& doc) {
    // The first category whose selection index reaches kAllFiles wins, in the order CAN, FIBEX,
    // MSL, Sensor. A CAN selection therefore hides any other.
    if (doc.SelectionIndex(Category::Can) >= kAllFiles)
        return FillKind::Can;
    if (doc.SelectionIndex(Category::Fibex) >= kAllFiles)
        return FillKind::Fibex;
    if (doc.SelectionIndex(Category::Msl) >= kAllFiles)
        return FillKind::Msl;
    if (doc.SelectionIndex(Category::Sensor) >= kAllFiles)
        return FillKind::Sensor;
    return FillKind::None;
}

std::string ListTitle(const CBrenaDoc& doc, FillKind kind) {
    switch (kind) {
        case FillKind::Can:
            // An index equal to kAllFiles means all files; a higher one names a single file.
            if (doc.SelectionIndex(Category::Can) == kAllFiles)
                return std::string(kTitlePrefix) + "All";
            return PathTitle(doc, Category::Can);
        case FillKind::Fibex:
            if (doc.SelectionIndex(Category::Fibex) == kAllFiles)
                return std::string(kTitlePrefix) + "All FIBEX";
            return PathTitle(doc, Category::Fibex);
        case FillKind::Msl:
            return PathTitle(doc, Category::Msl);
        case FillKind::Sensor:
            return PathTitle(doc, Category::Sensor);
        case FillKind::None:
            break;
    }
    return kTitleAlone;
}

ListViewState::ListViewState() {
    // Every width of every category starts at the default, so keys missing from the profile keep
    // it on Load.
    for (auto& widths : m_widths) {
        for (int& width : widths)
            width = kDefaultColumnWidth;
    }
}

// One key list for reading and writing keeps the two in the same order by construction.
template <typename Self, typename Visit>
void ListViewState::VisitKeys(Self& self, Visit visit) {
    // Per section: col0 up to the last stored column, then the shared SortColumn, then the three
    // carried keys. The visitor gets a reference, so Load writes the values and Save reads them.
    for (const auto& [category, section] : kWidthSections) {
        for (int n = 0; n < kStoredColumnWidths; ++n) {
            visit(section, "col" + text::FormatInt(n), self.m_widths[static_cast<int>(category)][n]);
        }
    }
    visit(kSettingsSection, "SortColumn", self.m_sortColumn);
    for (int k = 0; k < 3; ++k)
        visit(kSettingsSection, kStoredSortKeys[k], self.m_storedSortColumns[k]);
}

void ListViewState::Load(const CProfileStore& profile) {
    VisitKeys(*this, [&profile](const char* section, const std::string& key, int& value) {
        // The current value is passed as the default, so a missing key keeps what the constructor
        // set.
        value = profile.GetInt(section, key, value);
    });
    for (const auto& [category, section] : kWidthSections) {
        // Before each category kept its own, all of them were sorted by the shared column.
        SortChoice& sort = m_sorts[static_cast<int>(category)];
        // Falls back to the shared column Load just read, with ascending as the direction.
        sort.column = profile.GetInt(section, kSortColumnKey, m_sortColumn);
        // Any non-zero stored integer reads as descending.
        sort.descending = profile.GetInt(section, kSortDescendingKey, 0) != 0;
        ColumnChoices& choices = m_choices[static_cast<int>(category)];
        choices.addedWidths = ReadWidths(profile.GetString(section, kAddedWidthsKey, ""));
        choices.hidden = NameSet(Items(profile.GetString(section, kHiddenKey, "")));
        choices.shown = NameSet(Items(profile.GetString(section, kShownKey, "")));
    }
}

void ListViewState::Save(CProfileStore& profile) const {
    VisitKeys(*this, [&profile](const char* section, const std::string& key, const int& value) {
        profile.SetInt(section, key, value);
    });
    for (const auto& [category, section] : kWidthSections) {
        const SortChoice& sort = m_sorts[static_cast<int>(category)];
        // Writes descending as 1 and ascending as 0, which Load reads back the same way.
        profile.SetInt(section, kSortColumnKey, sort.column);
        profile.SetInt(section, kSortDescendingKey, sort.descending ? 1 : 0);
        const ColumnChoices& choices = m_choices[static_cast<int>(category)];
        profile.SetString(section, kAddedWidthsKey, JoinWidths(choices.addedWidths));
        profile.SetString(section, kHiddenKey, JoinItems(choices.hidden));
        profile.SetString(section, kShownKey, JoinItems(choices.shown));
    }
}

std::optional<int> ListViewState::AddedWidth(Category category, const std::string& key) const {
    const std::map<std::string, int>& widths = m_choices[static_cast<int>(category)].addedWidths;
    const auto found = widths.find(key);
    return found == widths.end() ? std::nullopt : std::optional<int>(found->second);
}

void ListViewState::CaptureAddedWidth(Category category, const std::string& key, int width) {
    // Keys with a comma or colon and widths that are not positive are refused. Either would break
    // or be dropped by ReadWidths on the next Load.
    if (width > 0 && !key.empty() && key.find_first_of(",:") == std::string::npos)
        m_choices[static_cast<int>(category)].addedWidths[key] = width;
}

std::optional<bool> ListViewState::ChosenVisibility(Category category, const std::string& name) const {
    const ColumnChoices& choices = m_choices[static_cast<int>(category)];
    // shown is checked first, though ChooseVisibility keeps a name in only one of the two sets.
    if (choices.shown.contains(name))
        return true;
    if (choices.hidden.contains(name))
        return false;
    return std::nullopt;
}

void ListViewState::ChooseVisibility(Category category, const std::string& name, bool shown) {
    // A comma would split the name into two items when read back.
    if (name.empty() || name.find(',') != std::string::npos)
        return;
    ColumnChoices& choices = m_choices[static_cast<int>(category)];
    (shown ? choices.hidden : choices.shown).erase(name);
    (shown ? choices.shown : choices.hidden).insert(name);
}

int ListViewState::Width(Category category, int column) const {
    // A negative column or one past the stored ones gets the default rather than indexing out of
    // the array.
    if (column < 0 || column >= kStoredColumnWidths)
        return kDefaultColumnWidth;
    return m_widths[static_cast<int>(category)][column];
}

void ListViewState::CaptureColumnWidths(Category shown, const std::vector<int>& shownWidths) {
    int* widths = m_widths[static_cast<int>(shown)];
    for (int n = 0; n < kStoredColumnWidths; ++n) {
        // Shown widths beyond the stored columns are dropped; stored columns with no shown width
        // go back to the default.
        widths[n] = static_cast<std::size_t>(n) < shownWidths.size()
                        ? shownWidths[static_cast<std::size_t>(n)]
                        : kDefaultColumnWidth;
    }
}

void ListViewState::SetSort(Category category, SortChoice sort) {
    m_sorts[static_cast<int>(category)] = sort;
    // The shared column follows the category sorted last, whatever that category is.
    m_sortColumn = sort.column;
}

void ListViewState::ResetSortColumnOutside(Category category, int columnCount) {
    SortChoice& sort = m_sorts[static_cast<int>(category)];
    // A column outside the set resets to column 0, ascending. With columnCount 5, column 7 or -1
    // becomes {0, false}, while column 4 stays.
    if (sort.column < 0 || sort.column >= columnCount)
        sort = SortChoice{};
}

}  // namespace morvalen
