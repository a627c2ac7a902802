#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"

namespace morvalen {

// Undo steps of lists and of the catalogue share one count, so the Edit menu can take back
// whichever came last.
std::uint64_t NextUndoOrder();

// A change of the catalogue that can be undone.
enum class CatalogueChange { RemoveFile, NewCatalogue };

struct CatalogueStep {
    CatalogueChange kind = CatalogueChange::RemoveFile;
    std::string fileName;  // the file removed (its name, without the folder)
    std::string before;    // the catalogue text before and after the change
    std::string after;
    std::uint64_t order = 0;
};

// The undo and redo steps of the catalogue: a file removed from it and a new, empty catalogue.
// It watches the document: a change of the file lists that is one of those becomes a step; any
// other change of the lists (files added, another catalogue read) ends the history, since
// giving back an older text would undo that change too. Selection changes are no steps.
class CatalogueHistory : public CDocumentObserver {
  public:
    // Registers with the document; doc must outlive the history.
    explicit CatalogueHistory(CBrenaDoc& doc);
    ~CatalogueHistory() override;
    CatalogueHistory(const CatalogueHistory&) = delete;
    CatalogueHistory& operator=(const CatalogueHistory&) = delete;

    void OnUpdate(int hint) override;
    // Called whenever what Undo and Redo would do may have changed.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    const CatalogueStep* NextUndo() const;
    const CatalogueStep* NextRedo() const;
    // Gives the document the catalogue before (after) the step; false without one.
    bool Undo();
    bool Redo();

    // The four file lists of a catalogue, without the selection, by category number.
    using FileLists = std::array<std::vector<std::string>, kCategoryCount>;

  private:
    void Show(const std::string& text);
    void Remember(std::string text);

    CBrenaDoc& m_doc;
    std::vector<CatalogueStep> m_steps;
    std::size_t m_done = 0;
    std::string m_last;  // the catalogue text as last seen, and its file lists
    FileLists m_lastLists;
    bool m_replaying = false;
    std::function<void()> m_changed;
};

}  // namespace morvalen
