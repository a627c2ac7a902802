#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "text/FileStamp.h"
#include "views/list/FileProblems.h"

namespace morvalen {

// Checks every file of the catalogue for problems, one file after the other on a thread of its
// own, so that the window never waits for a big file. A file is checked again only once it
// changed on disk. Results arrive on the window's thread.
class CatalogueChecker : public QObject {
    Q_OBJECT

  public:
    CatalogueChecker(const CBrenaDoc& doc, bool vaskrel4, QObject* parent = nullptr);
    // Waits for the file being checked; the others are not checked any more.
    ~CatalogueChecker() override;

    // Checks the catalogue's files that were not checked as they are now; forgets files that
    // left it.
    void CheckCatalogue();
    // The problems of every file of the catalogue checked so far, in catalogue order.
    std::vector<FileProblems> Results() const;
    // The problems of the file at path as it was at stamp; null when it was not checked so.
    const ProblemList* CheckedAt(const std::string& path, const text::FileStamp& stamp) const;

  signals:
    // The problems of the file at path are known (or known anew).
    void fileChecked(const std::string& path, std::size_t errors, std::size_t warnings);

  private:
    struct Checked {
        text::FileStamp stamp;
        ProblemList problems;
    };
    void Take(const std::string& path, text::FileStamp stamp, ProblemList problems);

    const CBrenaDoc& m_doc;
    bool m_vaskrel4;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    std::map<std::string, Checked> m_checked;  // by path
    std::map<std::string, text::FileStamp> m_queued;
};

}  // namespace morvalen
