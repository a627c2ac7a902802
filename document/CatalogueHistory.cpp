/*
 * Turns changes of the document's four file lists into undo steps by comparing each update with
 * the catalogue text and lists remembered at the last one. OnUpdate records one removed file or a
 * catalogue emptied of all files as a step; any other list change clears the history. Undo and
 * Redo move m_done along m_steps and pass a stored text to Show. Show reloads the document with
 * m_replaying set, so that reload's own updates make no step.
 */
#include "document/CatalogueHistory.h"

#include <algorithm>

#include "table/Category.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

// Beyond this many steps the oldest is dropped.
constexpr std::size_t kMaxSteps = 100;
constexpr Category kCategories[] = {Category::Can, Category::Fibex, Category::Msl, Category::Sensor};

using FileLists = CatalogueHistory::FileLists;

FileLists ListsOf(const CBrenaDoc& doc) {
    FileLists lists;
    for (const Category category : kCategories)
        lists[static_cast<std::size_t>(category)] = doc.List(category).files;
    return lists;
}

bool NoFiles(const FileLists& lists) {
    return std::all_of(lists.begin(), lists.end(), [](const auto& list) { return list.empty(); });
}

// The one file now missing from before, when that is all that changed.
const std::string* RemovedFile(const FileLists& before, const FileLists& now) {
    const std::string* removed = nullptr;
    for (std::size_t c = 0; c < before.size(); ++c) {
        const auto& was = before[c];
        const auto& is = now[c];
        if (was == is)
            continue;
        // A second changed category, or a list that is not exactly one shorter, means more than
        // one removal.
        if (removed != nullptr || was.size() != is.size() + 1)
            return nullptr;
        // Before has one element more; mismatch finds the first difference and the rest of now
        // must equal before past it. So before {a,b,c} with now {a,c} gives b, and now {a,b} gives
        // c.
        const auto differ = std::mismatch(is.begin(), is.end(), was.begin());
        if (!std::equal(differ.first, is.end(), differ.second + 1))
            return nullptr;
        removed = &*differ.second;
    }
    return removed;
}

}  // namespace

std::uint64_t NextUndoOrder() {
    // Starts at 1 and rises by one per call.
    static std::uint64_t order = 0;
    return ++order;
}

CatalogueHistory::CatalogueHistory(CBrenaDoc& doc) : m_doc(doc) {
    Remember(doc.SerializeCatalogue());
    m_doc.AddObserver(this);
}

CatalogueHistory::~CatalogueHistory() {
    m_doc.RemoveObserver(this);
}

void CatalogueHistory::OnUpdate(int hint) {
    if (m_replaying || hint == kHintInitial || hint == kHintAboutToSelect)
        return;
    const FileLists now = ListsOf(m_doc);
    if (now == m_lastLists) {
        // A selection is no step, but the text to go back to holds it.
        m_last = m_doc.SerializeCatalogue();
        return;
    }
    // before is the text remembered at the previous update, so undoing also restores that
    // selection.
    CatalogueStep step{CatalogueChange::RemoveFile, {}, m_last, m_doc.SerializeCatalogue(), NextUndoOrder()};
    bool undoable = true;
    if (const std::string* removed = RemovedFile(m_lastLists, now)) {
        step.fileName = std::string(text::FileNamePart(*removed));
    } else if (NoFiles(now) && !NoFiles(m_lastLists)) {
        step.kind = CatalogueChange::NewCatalogue;
    } else {
        // Giving back an older text would undo this change too: the history ends here.
        undoable = false;
        m_steps.clear();
        m_done = 0;
    }
    if (undoable) {
        // A new step discards steps that were undone and not redone.
        m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
        m_steps.push_back(step);
        if (m_steps.size() > kMaxSteps)
            m_steps.erase(m_steps.begin());
        m_done = m_steps.size();
    }
    Remember(std::move(step.after));
    if (m_changed)
        m_changed();
}

const CatalogueStep* CatalogueHistory::NextUndo() const {
    return m_done > 0 ? &m_steps[m_done - 1] : nullptr;
}

const CatalogueStep* CatalogueHistory::NextRedo() const {
    return m_done < m_steps.size() ? &m_steps[m_done] : nullptr;
}

bool CatalogueHistory::Undo() {
    const CatalogueStep* step = NextUndo();
    if (step == nullptr)
        return false;
    --m_done;
    Show(step->before);
    return true;
}

bool CatalogueHistory::Redo() {
    const CatalogueStep* step = NextRedo();
    if (step == nullptr)
        return false;
    ++m_done;
    Show(step->after);
    return true;
}

void CatalogueHistory::Show(const std::string& text) {
    m_replaying = true;
    m_doc.DeleteContents();
    m_doc.LoadCatalogue(text);
    m_doc.UpdateAllViews(kHintFilesChanged);
    m_replaying = false;
    // The next change is then compared with the shown catalogue, not with the one before Undo or
    // Redo.
    Remember(m_doc.SerializeCatalogue());
    if (m_changed)
        m_changed();
}

void CatalogueHistory::Remember(std::string text) {
    m_last = std::move(text);
    m_lastLists = ListsOf(m_doc);
}

}  // namespace morvalen
