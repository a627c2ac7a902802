/*
 * Keeps the catalogue: a file list per category, one selection index per category and the chosen
 * FIBEX cluster, and tells observers of each change through hints, synchronously. Selecting sends
 * the about-to-select hint before any index changes and the selection hint after. Removing adjusts
 * the index so it keeps naming the same file. The text form is key-prefixed lines, file lines
 * first and the four index lines last. ReadCatalogueFile checks that form with IsCatalogueText
 * before DeleteContents and LoadCatalogue replace the document.
 */
#include "document/BrenaDoc.h"

#include <algorithm>
#include <iterator>

#include "text/LineReader.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

// The enum's value is used directly as the index into m_lists and m_selection.
int Slot(Category category) {
    return static_cast<int>(category);
}

// Catalogue file lines in the order they are written; the index keys follow the file lists.
struct ListKey {
    Category category;
    std::string_view prefix;
};
constexpr ListKey kListKeys[] = {
    {Category::Msl, "MSL:"},
    {Category::Can, "CAN:"},
    {Category::Fibex, "FIBEX:"},
    {Category::Sensor, "Sensor:"},
};
// No index key begins with a list key (CANCurrFileIdx: differs from CAN: at its fourth character),
// so the list-key test in IsCatalogueText never swallows an index line.
constexpr ListKey kIndexKeys[] = {
    {Category::Can, "CANCurrFileIdx:"},
    {Category::Fibex, "FIBEXCurrFileIdx:"},
    {Category::Msl, "MSLCurrFileIdx:"},
    {Category::Sensor, "SensorCurrFileIdx:"},
};

// A line shorter than the prefix yields a shorter substring and compares unequal; case counts.
bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// A line of blanks may be left by hand editing; it carries nothing.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

bool IsCatalogueText(std::string_view bytes) {
    // Every catalogue the program writes ends with the four index lines, so they tell a
    // catalogue from a text some of whose lines happen to begin with a key.
    bool indexSeen[std::size(kIndexKeys)] = {};
    text::LineReader reader(bytes);
    std::string_view line;
    // Blank and list lines pass and an index line marks its key, while any other line rejects the
    // whole text at once; repeated index lines are accepted.
    while (reader.Next(line)) {
        if (IsBlank(line) || std::any_of(std::begin(kListKeys), std::end(kListKeys),
                                         [line](const ListKey& key) { return StartsWith(line, key.prefix); }))
            continue;
        const auto index = std::find_if(std::begin(kIndexKeys), std::end(kIndexKeys),
                                        [line](const ListKey& key) { return StartsWith(line, key.prefix); });
        if (index == std::end(kIndexKeys))
            return false;
        indexSeen[index - std::begin(kIndexKeys)] = true;
    }
    return std::all_of(std::begin(indexSeen), std::end(indexSeen), [](bool seen) { return seen; });
}

void CBrenaDoc::AddObserver(CDocumentObserver* observer) {
    m_observers.push_back(observer);
}

void CBrenaDoc::RemoveObserver(CDocumentObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CBrenaDoc::UpdateAllViews(int hint) {
    // A copy, so that a view may remove itself while it handles the hint.
    const auto observers = m_observers;
    // An observer added during dispatch first hears the next hint.
    for (CDocumentObserver* observer : observers)
        observer->OnUpdate(hint);
}

void CBrenaDoc::Select(Category category, int32_t index) {
    // Sent before any index changes, so views still see the old selection while storing their
    // state.
    UpdateAllViews(kHintAboutToSelect);
    // The cluster name and index are left as they were.
    for (int32_t& selection : m_selection)
        selection = kNotSelected;
    m_selection[Slot(category)] = index;
    UpdateAllViews(kHintSelection);
}

void CBrenaDoc::SelectCanFile(int32_t index) {
    Select(Category::Can, index);
}
void CBrenaDoc::SelectMslFile(int32_t index) {
    Select(Category::Msl, index);
}
void CBrenaDoc::SelectSensorFile(int32_t index) {
    Select(Category::Sensor, index);
}

void CBrenaDoc::SelectFibexCluster(int32_t fileIndex, std::string clusterName, int32_t clusterIndex) {
    UpdateAllViews(kHintAboutToSelect);
    for (int32_t& selection : m_selection)
        selection = kNotSelected;
    m_selection[Slot(Category::Fibex)] = fileIndex;
    m_clusterName = std::move(clusterName);
    m_clusterIndex = clusterIndex;
    UpdateAllViews(kHintSelection);
}

void CBrenaDoc::Remove(Category category, int32_t index) {
    auto& files = m_lists[Slot(category)].files;
    // An out-of-range index changes nothing and sends no hint.
    if (index < 0 || static_cast<std::size_t>(index) >= files.size())
        return;
    files.erase(files.begin() + index);
    int32_t& selection = m_selection[Slot(category)];
    const bool shownFileRemoved = selection == index;
    // Example: with file 3 shown, removing file 1 makes the index 2; kAllFiles (-1) and
    // kNotSelected (-2) are never above a valid index and stay.
    if (selection > index)
        --selection;
    else if (shownFileRemoved)
        selection = kNotSelected;
    // Hint 1 always comes first, so the tree is rebuilt before the list empties or refills.
    UpdateAllViews(kHintFilesChanged);
    if (shownFileRemoved)
        UpdateAllViews(kHintShownFileRemoved);
    else if (selection == kAllFiles)
        UpdateAllViews(kHintSelection);
}

void CBrenaDoc::RemoveCanFile(int32_t index) {
    Remove(Category::Can, index);
}
void CBrenaDoc::RemoveFibexFile(int32_t index) {
    Remove(Category::Fibex, index);
}
void CBrenaDoc::RemoveMslFile(int32_t index) {
    Remove(Category::Msl, index);
}
void CBrenaDoc::RemoveSensorFile(int32_t index) {
    Remove(Category::Sensor, index);
}

CatalogueList& CBrenaDoc::List(Category category) {
    return m_lists[Slot(category)];
}
const CatalogueList& CBrenaDoc::List(Category category) const {
    return m_lists[Slot(category)];
}
int32_t CBrenaDoc::SelectionIndex(Category category) const {
    return m_selection[Slot(category)];
}

Category CBrenaDoc::GetShownCategory() const {
    // After LoadCatalogue several indices may be 0 or more at once, and this order makes CAN win;
    // the Select operations leave at most one.
    for (Category category : {Category::Can, Category::Msl, Category::Sensor, Category::Fibex}) {
        if (SelectionIndex(category) >= 0)
            return category;
    }
    // All CAN files, or all FIBEX files.
    return SelectionIndex(Category::Fibex) == kAllFiles ? Category::Fibex : Category::Can;
}

const std::string* CBrenaDoc::SelectedFile(Category category) const {
    const int32_t index = SelectionIndex(category);
    const auto& files = List(category).files;
    if (index < 0 || static_cast<std::size_t>(index) >= files.size())
        return nullptr;
    // The pointer refers into the list's vector, so it is valid only until that list changes.
    return &files[static_cast<std::size_t>(index)];
}

bool CBrenaDoc::HoldsNoFiles() const {
    return std::all_of(std::begin(m_lists), std::end(m_lists),
                       [](const CatalogueList& list) { return list.files.empty(); });
}

void CBrenaDoc::DeleteContents() {
    for (auto& list : m_lists)
        list.files.clear();
    for (int32_t& selection : m_selection)
        selection = kNotSelected;
}

void CBrenaDoc::ClearCatalogue() {
    DeleteContents();
    UpdateAllViews(kHintFilesChanged);
    // Whatever the list showed is no longer in the catalogue.
    UpdateAllViews(kHintShownFileRemoved);
}

std::string CBrenaDoc::SerializeCatalogue() const {
    std::string out;
    for (const auto& key : kListKeys) {
        for (const auto& path : List(key.category).files) {
            out.append(key.prefix).append(path).append("\r\n");
        }
    }
    // The four index lines are always written, even holding -2 for an empty catalogue, which is
    // what IsCatalogueText requires.
    for (const auto& key : kIndexKeys) {
        out.append(key.prefix).append(text::FormatInt(SelectionIndex(key.category))).append("\r\n");
    }
    return out;
}

void CBrenaDoc::LoadCatalogue(std::string_view bytes) {
    text::LineReader reader(bytes);
    std::string_view line;
    while (reader.Next(line)) {
        bool matched = false;
        for (const auto& key : kListKeys) {
            if (StartsWith(line, key.prefix)) {
                // The path is the rest of the line after the key; lines matching no key are
                // ignored, and the lists are appended to, not cleared.
                List(key.category).files.emplace_back(line.substr(key.prefix.size()));
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        for (const auto& key : kIndexKeys) {
            if (StartsWith(line, key.prefix)) {
                m_selection[Slot(key.category)] = text::ReadInteger(line, key.prefix.size());
                break;
            }
        }
    }
    // An index past its own list's end becomes 0, which users treat as no file when the list is empty.
    for (int slot = 0; slot < kCategoryCount; ++slot) {
        const auto count = static_cast<int64_t>(m_lists[slot].files.size());
        // Example: an index of 5 over two files becomes 0; over an empty list 0 stays 0 while -1
        // and -2 stay as read, since neither exceeds count - 1 = -1.
        if (m_selection[slot] > count - 1)
            m_selection[slot] = 0;
    }
    // Only hint 2 is sent here; no hint 1 follows a load.
    UpdateAllViews(kHintSelection);
}

CatalogueReadResult CBrenaDoc::ReadCatalogueFile(const std::string& path, EmptyFile empty) {
    CatalogueReadResult result;
    std::string bytes;
    result.file = text::ReadWholeFile(path, bytes);
    if (!result.file.ok())
        return result;
    // An empty file passes only when the caller named it the program's own catalogue; it then
    // leaves every list empty and every index -2.
    const bool emptyCatalogue = bytes.empty() && empty == EmptyFile::EmptyCatalogue;
    if (!emptyCatalogue && !IsCatalogueText(bytes)) {
        result.notACatalogue = true;
        return result;
    }
    // All bytes are in hand and every line reads, so the old catalogue goes only now.
    DeleteContents();
    LoadCatalogue(bytes);
    return result;
}

text::FileResult CBrenaDoc::WriteCatalogueFile(const std::string& path) const {
    return text::WriteFileAtomically(path, SerializeCatalogue());
}

}  // namespace morvalen
