#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/Category.h"
#include "text/FileIo.h"

namespace morvalen {

// Selection index values besides positions 0 and up.
inline constexpr int32_t kNotSelected = -2;
inline constexpr int32_t kAllFiles = -1;

// Update hints sent to the views.
enum UpdateHint : int {
    kHintInitial = 0,           // repaint
    kHintFilesChanged = 1,      // a file list changed: the tree rebuilds
    kHintSelection = 2,         // the selection changed or the catalogue was read: the list refills
    kHintShownFileRemoved = 3,  // the shown file left the catalogue: the list empties
    kHintAboutToSelect = 6,     // the selection is about to change: the list stores its widths
};

// A view that the document tells about changes, synchronously, in registration order.
class CDocumentObserver {
  public:
    virtual ~CDocumentObserver() = default;
    virtual void OnUpdate(int hint) = 0;
};

// Reading a catalogue file: the file's own outcome, and whether its bytes were a catalogue.
struct CatalogueReadResult {
    text::FileResult file;
    bool notACatalogue = false;  // read, but not in the catalogue's own form (IsCatalogueText)

    bool ok() const { return file.ok() && !notACatalogue; }
};

// True when bytes have the form SerializeCatalogue gives a catalogue: every line that is not
// blank begins with one of the eight catalogue keys ("MSL:", "CAN:", "FIBEX:", "Sensor:" and
// the four index keys, case counting), and each of the four index keys begins a line. Empty
// text is not a catalogue, nor is a note whose lines merely begin with a key.
bool IsCatalogueText(std::string_view bytes);

// What an empty file read as a catalogue is.
enum class EmptyFile {
    NotACatalogue,   // a file the user opens: it must not empty the catalogue shown
    EmptyCatalogue,  // the program's own catalogue file, which may be empty before its first write
};

// One category's catalogued files and where its file dialogs start.
struct CatalogueList {
    std::string lastLocation;
    std::vector<std::string> files;
};

// The single document: the catalogue of files in four categories and the current selection.
class CBrenaDoc {
  public:
    // Observers are not owned; they must outlive the document or be removed.
    void AddObserver(CDocumentObserver* observer);
    void RemoveObserver(CDocumentObserver* observer);
    void UpdateAllViews(int hint);

    // Select operations: hint 6, the index stored unchanged (no range test) and the other
    // three categories set to -2, then hint 2.
    void SelectCanFile(int32_t index);
    void SelectFibexCluster(int32_t fileIndex, std::string clusterName, int32_t clusterIndex);
    void SelectMslFile(int32_t index);
    void SelectSensorFile(int32_t index);

    // Remove the entry at a valid position, then hint 1. The category's selection index keeps
    // naming the same file: it moves down when an earlier file goes, and becomes -2 (hint 3)
    // when the selected file itself goes. With all CAN files shown, removing one refills (hint 2).
    void RemoveCanFile(int32_t index);
    void RemoveFibexFile(int32_t index);
    void RemoveMslFile(int32_t index);
    void RemoveSensorFile(int32_t index);

    // Adding and creating files append here, set the last location, then send hint 1.
    CatalogueList& List(Category category);
    const CatalogueList& List(Category category) const;
    int32_t SelectionIndex(Category category) const;

    // CAN if the CAN index is >= 0, else MSL, Sensor, FIBEX by the same test, else FIBEX when all
    // FIBEX files are selected, else CAN (which includes all CAN files).
    Category GetShownCategory() const;

    // The selected file of a category, or nullptr when the index does not name one.
    const std::string* SelectedFile(Category category) const;

    const std::string& SelectedClusterName() const { return m_clusterName; }
    int32_t SelectedClusterIndex() const { return m_clusterIndex; }

    // True when no category holds a file.
    bool HoldsNoFiles() const;

    // Empties the four lists and sets the indices to -2; last locations and the cluster stay.
    // Sends no hint: reading a catalogue file clears first and tells the views once read.
    void DeleteContents();

    // New: DeleteContents, then hint 1 (the tree rebuilds) and hint 3 (the list shows no file).
    void ClearCatalogue();

    // The catalogue file text, lines ending in CR LF.
    std::string SerializeCatalogue() const;

    // Reads catalogue file text into the (cleared) document, fixes indices past their
    // list's end to 0, then sends hint 2.
    void LoadCatalogue(std::string_view bytes);

    // File forms of the two above. ReadCatalogueFile replaces the document only by a
    // catalogue read completely: a file that cannot be opened or read, or that is not a
    // catalogue (empty as empty says), leaves the document as it was. WriteCatalogueFile
    // replaces the file safely and leaves the old one when it fails.
    CatalogueReadResult ReadCatalogueFile(const std::string& path,
                                          EmptyFile empty = EmptyFile::NotACatalogue);
    text::FileResult WriteCatalogueFile(const std::string& path) const;

  private:
    void SetOnlySelection(Category category, int32_t index);
    void Select(Category category, int32_t index);
    void Remove(Category category, int32_t index);

    CatalogueList m_lists[kCategoryCount];
    int32_t m_selection[kCategoryCount] = {kNotSelected, kNotSelected, kNotSelected, kNotSelected};
    std::string m_clusterName;
    int32_t m_clusterIndex = 0;
    std::vector<CDocumentObserver*> m_observers;
};

}  // namespace morvalen
