/*
 * Runs the catalogue's file checks on a one-thread pool and brings each result back to the
 * checker's thread. CheckCatalogue queues one task for each file whose disk stamp matches neither
 * its stored result nor a check already queued. Each task checks the file off the window's thread
 * and posts Take through a queued call, guarded by a QPointer. Take stores the problems by path
 * and emits fileChecked, and CheckedAt and Results read that store. The stop flag is shared with
 * every task, so a task that starts after the destructor set it returns without checking.
 */
#include "views/list/ui/CatalogueChecker.h"

#include <QPointer>
#include <set>
#include <utility>

#include "views/list/FileCheck.h"

namespace morvalen {

CatalogueChecker::CatalogueChecker(const CBrenaDoc& doc, bool vaskrel4, QObject* parent)
    : QObject(parent), m_doc(doc), m_vaskrel4(vaskrel4) {
    // One file at a time: the checks keep one core busy at most, never the window's.
    m_pool.setMaxThreadCount(1);
}

CatalogueChecker::~CatalogueChecker() {
    // The flag is set first, so a task the pool starts before clear() returns at once; clear()
    // drops the tasks not yet started, and waitForDone() blocks until the running one ends.
    m_stopped->store(true);
    m_pool.clear();
    m_pool.waitForDone();
}

void CatalogueChecker::CheckCatalogue() {
    std::set<std::string> present;
    for (int k = 0; k < kCategoryCount; ++k) {
        const auto category = static_cast<Category>(k);
        for (const std::string& path : m_doc.List(category).files) {
            present.insert(path);
            const text::FileStamp stamp = text::StampOf(path);
            const auto checked = m_checked.find(path);
            const auto queued = m_queued.find(path);
            // The file is skipped when its stored result or its queued check has the current
            // stamp; a file that changed since either is queued again.
            if ((checked != m_checked.end() && checked->second.stamp == stamp) ||
                (queued != m_queued.end() && queued->second == stamp))
                continue;
            m_queued[path] = stamp;
            QPointer<CatalogueChecker> self(this);
            std::shared_ptr<std::atomic<bool>> stopped = m_stopped;
            const bool vaskrel4 = m_vaskrel4;
            // The task captures by value only what it needs, and reaches the document only through
            // the path it was given.
            m_pool.start([self, stopped, path, category, stamp, vaskrel4] {
                if (stopped->load())
                    return;
                ProblemList problems;
                CheckCatalogueFile(path, category, vaskrel4, problems);
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, path, stamp, problems = std::move(problems)]() mutable {
                        if (self)
                            self->Take(path, stamp, std::move(problems));
                    },
                    Qt::QueuedConnection);
            });
        }
    }
    // Results of files no longer in any category are dropped, and fileChecked with zero counts
    // tells listeners about each one.
    for (auto it = m_checked.begin(); it != m_checked.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        const std::string gone = it->first;
        it = m_checked.erase(it);
        emit fileChecked(gone, 0, 0);
    }
}

void CatalogueChecker::Take(const std::string& path, text::FileStamp stamp, ProblemList problems) {
    // The queued entry is removed only when it is for this stamp; an entry for a newer stamp
    // stays, so that newer check is not queued a second time.
    if (const auto queued = m_queued.find(path); queued != m_queued.end() && queued->second == stamp)
        m_queued.erase(queued);
    const ProblemCounts counts = CountProblems(problems);
    m_checked[path] = Checked{stamp, std::move(problems)};
    emit fileChecked(path, counts.errors, counts.warnings);
}

const ProblemList* CatalogueChecker::CheckedAt(const std::string& path, const text::FileStamp& stamp) const {
    const auto checked = m_checked.find(path);
    // A result taken at another stamp counts as not checked.
    return checked != m_checked.end() && checked->second.stamp == stamp ? &checked->second.problems : nullptr;
}

std::vector<FileProblems> CatalogueChecker::Results() const {
    std::vector<FileProblems> results;
    for (int k = 0; k < kCategoryCount; ++k) {
        for (const std::string& path : m_doc.List(static_cast<Category>(k)).files) {
            const auto checked = m_checked.find(path);
            // Unchecked files and files without problems are left out, and the order follows the
            // categories, then each list.
            if (checked != m_checked.end() && !checked->second.problems.empty())
                results.push_back({path, checked->second.problems});
        }
    }
    return results;
}

}  // namespace morvalen
