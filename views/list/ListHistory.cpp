/*
 * Keeps a bounded undo/redo history for one list file as byte-level steps, and rebuilds a file
 * version from its neighbour. StepBetween keeps only the stretch between the shared head and tail
 * of the two versions. BytesBefore and BytesAfter splice that stretch back into the other version.
 * ListHistory holds these steps oldest first, with m_done marking where undone steps begin.
 */
#include "views/list/ListHistory.h"

#include <algorithm>

#include "document/CatalogueHistory.h"

namespace morvalen {

void ListHistory::Push(EditStep step) {
    // Pushing a new step drops every step that was undone, so redo is no longer possible past a
    // new edit.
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

std::size_t ListHistory::Bytes() const {
    std::size_t bytes = 0;
    for (const EditStep& step : m_steps)
        bytes += step.before.size() + step.after.size();
    return bytes;
}

EditStep StepBetween(EditKind kind, std::size_t rowCount, std::string_view before, std::string_view after) {
    EditStep step;
    step.kind = kind;
    step.rowCount = rowCount;
    const std::size_t shorter = std::min(before.size(), after.size());
    const auto head =
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter), after.begin());
    step.head = static_cast<std::size_t>(head.first - before.begin());
    // The tail is searched only within the bytes after the head, so head and tail never overlap.
    // For example, before "abcXdef" and after "abcYYdef" give head 3 and rest 4. The tail is then
    // 3, so before keeps "X" and after keeps "YY".
    const std::size_t rest = shorter - step.head;
    const auto tail =
        std::mismatch(before.rbegin(), before.rbegin() + static_cast<std::ptrdiff_t>(rest), after.rbegin());
    step.tail = static_cast<std::size_t>(tail.first - before.rbegin());
    step.before = before.substr(step.head, before.size() - step.head - step.tail);
    step.after = after.substr(step.head, after.size() - step.head - step.tail);
    return step;
}

namespace {

// The first head bytes and the last tail bytes of from must be the ones the step was made with;
// only the middle is replaced. For "abcYYdef" with middle "X", the result is "abcXdef".
std::string Replace(const EditStep& step, std::string_view from, std::string_view middle) {
    std::string out;
    out.reserve(step.head + middle.size() + step.tail);
    out.append(from.substr(0, step.head));
    out.append(middle);
    out.append(from.substr(from.size() - step.tail));
    return out;
}

}  // namespace

std::string BytesBefore(const EditStep& step, std::string_view after) {
    return Replace(step, after, step.before);
}

std::string BytesAfter(const EditStep& step, std::string_view before) {
    return Replace(step, before, step.after);
}

}  // namespace morvalen
