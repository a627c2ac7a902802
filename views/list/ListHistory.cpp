#include "views/list/ListHistory.h"

#include <set>

#include "document/CatalogueHistory.h"

namespace morvalen {

void ListHistory::Push(EditStep step) {
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
    step.order = NextUndoOrder();
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    // The newest step always stays, however big: without it the edit just made could not be undone.
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || Bytes() > kMaxBytes)) {
        m_steps.erase(m_steps.begin());
        --m_done;
    }
}

void ListHistory::Clear() {
    m_steps.clear();
    m_done = 0;
}

const EditStep* ListHistory::NextUndo() const {
    return m_done > 0 ? &m_steps[m_done - 1] : nullptr;
}

const EditStep* ListHistory::NextRedo() const {
    return m_done < m_steps.size() ? &m_steps[m_done] : nullptr;
}

void ListHistory::Undone() {
    if (m_done > 0)
        --m_done;
}

void ListHistory::Redone() {
    if (m_done < m_steps.size())
        ++m_done;
}

// Neighbouring steps share the file version between them: each version counts once.
std::size_t ListHistory::Bytes() const {
    std::set<const std::string*> counted;
    std::size_t bytes = 0;
    for (const EditStep& step : m_steps) {
        for (const auto* version : {step.before.get(), step.after.get()}) {
            if (version != nullptr && counted.insert(version).second)
                bytes += version->size();
        }
    }
    return bytes;
}

}  // namespace morvalen
