#include "document/CatalogueHistory.h"

#include <algorithm>

#include "table/Category.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

constexpr std::size_t kMaxSteps = 100;
constexpr Category kCategories[] = {Category::Can, Category::Fibex, Category::Msl, Category::Sensor};

// The four file lists of a catalogue text, without the selection.
struct Lists {
    std::vector<std::string> files[kCategoryCount];

    bool operator==(const Lists&) const = default;
    bool Empty() const {
        return std::all_of(std::begin(files), std::end(files), [](const auto& list) { return list.empty(); });
    }
};

Lists ListsOf(const CBrenaDoc& doc) {
    Lists lists;
    for (const Category category : kCategories)
        lists.files[static_cast<int>(category)] = doc.List(category).files;
    return lists;
}

Lists ListsOf(const std::string& text) {
    CBrenaDoc doc;
    doc.LoadCatalogue(text);
    return ListsOf(doc);
}

// The one file now missing from before, when that is all that changed.
const std::string* RemovedFile(const Lists& before, const Lists& now) {
    const std::string* removed = nullptr;
    for (int c = 0; c < kCategoryCount; ++c) {
        const auto& was = before.files[c];
        const auto& is = now.files[c];
        if (was == is)
            continue;
        if (removed != nullptr || was.size() != is.size() + 1)
            return nullptr;
        const auto differ = std::mismatch(is.begin(), is.end(), was.begin());
        if (!std::equal(differ.first, is.end(), differ.second + 1))
            return nullptr;
        removed = &*differ.second;
    }
    return removed;
}

}  // namespace

std::uint64_t NextUndoOrder() {
    static std::uint64_t order = 0;
    return ++order;
}

CatalogueHistory::CatalogueHistory(CBrenaDoc& doc) : m_doc(doc), m_last(doc.SerializeCatalogue()) {
    m_doc.AddObserver(this);
}

CatalogueHistory::~CatalogueHistory() {
    m_doc.RemoveObserver(this);
}

void CatalogueHistory::OnUpdate(int hint) {
    if (m_replaying || hint == kHintInitial || hint == kHintAboutToSelect)
        return;
    std::string now = m_doc.SerializeCatalogue();
    const Lists before = ListsOf(m_last);
    const Lists after = ListsOf(m_doc);
    if (!(before == after)) {
        CatalogueStep step{CatalogueChange::RemoveFile, {}, m_last, now, NextUndoOrder()};
        const std::string* removed = RemovedFile(before, after);
        if (removed != nullptr) {
            step.fileName = std::string(text::FileNamePart(*removed));
        } else if (after.Empty() && !before.Empty()) {
            step.kind = CatalogueChange::NewCatalogue;
        } else {
            m_steps.clear();
            m_done = 0;
            m_last = std::move(now);
            if (m_changed)
                m_changed();
            return;
        }
        m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
        m_steps.push_back(std::move(step));
        if (m_steps.size() > kMaxSteps)
            m_steps.erase(m_steps.begin());
        m_done = m_steps.size();
        if (m_changed)
            m_changed();
    }
    m_last = std::move(now);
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
    m_last = m_doc.SerializeCatalogue();
    if (m_changed)
        m_changed();
}

}  // namespace morvalen
