#include "views/list/ListViewState.h"

#include <utility>

#include "text/NumberFormat.h"

namespace morvalen {
namespace {

constexpr const char* kTitlePrefix = "Morvalen  ";
constexpr const char* kSettingsSection = "Einstellung";

// The profile's width sections in their read and write order ("ColumWidth" as it has
// always been spelled, without the n).
constexpr std::pair<Category, const char*> kWidthSections[] = {
    {Category::Msl, "ColumWidthMSL"},
    {Category::Sensor, "ColumWidthSEN"},
    {Category::Can, "ColumWidthCAN"},
    {Category::Fibex, "ColumWidthFIBEX"},
};

constexpr const char* kStoredSortKeys[3] = {"SortColumnSEN", "SortColumnCAN", "SortColumnFIBEX"};

std::string PathTitle(const CBrenaDoc& doc, Category category) {
    const std::string* path = doc.SelectedFile(category);
    return path != nullptr ? ListTitleOfFile(*path) : kTitlePrefix;
}

}  // namespace

std::string ListTitleOfFile(const std::string& path) {
    return kTitlePrefix + path;
}

FillKind ChooseFill(const CBrenaDoc& doc) {
    if (doc.SelectionIndex(Category::Can) >= kAllFiles)
        return FillKind::Can;
    if (doc.SelectionIndex(Category::Fibex) >= 0)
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
            if (doc.SelectionIndex(Category::Can) == kAllFiles)
                return std::string(kTitlePrefix) + "All";
            return PathTitle(doc, Category::Can);
        case FillKind::Fibex:
            return PathTitle(doc, Category::Fibex);
        case FillKind::Msl:
            return PathTitle(doc, Category::Msl);
        case FillKind::Sensor:
            return PathTitle(doc, Category::Sensor);
        case FillKind::None:
            break;
    }
    return kTitlePrefix;
}

ListViewState::ListViewState() {
    for (auto& widths : m_widths) {
        for (int& width : widths)
            width = kDefaultColumnWidth;
    }
}

// One key list for reading and writing keeps the two in the same order by construction.
template <typename Self, typename Visit>
void ListViewState::VisitKeys(Self& self, Visit visit) {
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
        value = profile.GetInt(section, key, value);
    });
}

void ListViewState::Save(CProfileStore& profile) const {
    VisitKeys(*this, [&profile](const char* section, const std::string& key, const int& value) {
        profile.SetInt(section, key, value);
    });
}

int ListViewState::Width(Category category, int column) const {
    if (column < 0 || column >= kStoredColumnWidths)
        return kDefaultColumnWidth;
    return m_widths[static_cast<int>(category)][column];
}

void ListViewState::CaptureColumnWidths(Category shown, const std::vector<int>& shownWidths) {
    int* widths = m_widths[static_cast<int>(shown)];
    for (int n = 0; n < kStoredColumnWidths; ++n) {
        widths[n] = static_cast<std::size_t>(n) < shownWidths.size()
                        ? shownWidths[static_cast<std::size_t>(n)]
                        : kDefaultColumnWidth;
    }
}

void ListViewState::ResetSortColumnOutside(int columnCount) {
    if (m_sortColumn < 0 || m_sortColumn >= columnCount)
        m_sortColumn = 0;
}

}  // namespace morvalen
