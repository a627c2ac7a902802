/*
 * Builds the problems pane into the splitter under tree and list and keeps three views in step:
 * the list's own problems, the catalogue checker's results per file, and the tree's file marks.
 * Work enters through the list's signals, the checker's fileChecked, the pane's row and file
 * requests, and document updates. Each result goes to the tree and pane, then PassChecksToList
 * gives matching checks to list files that wait for them. Layout is read from the profile on
 * construction and written back by SaveLayout.
 */
#include "app/ProblemsView.h"

#include <QAction>
#include <QSplitter>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "views/list/ui/CatalogueChecker.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ProblemsPane.h"
#include "views/list/ui/ViewCANList.h"
#include "views/tree/ui/ViewCANTree.h"

namespace morvalen {
namespace {

constexpr const char* kLayoutSection = "Einstellung";
constexpr const char* kShownKey = "ProblemsShown";
constexpr const char* kHeightKey = "ProblemsHeight";
constexpr const char* kCatalogueKey = "ProblemsOfCatalogue";
constexpr int kFirstHeight = 160;

}  // namespace

ProblemsView::ProblemsView(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, CViewCANTree& tree,
                           CListPane& listPane, QSplitter& host, QAction& toggle, QObject* parent)
    : QObject(parent),
      m_doc(doc),
      m_profile(profile),
      m_tree(tree),
      m_listPane(listPane),
      m_host(host),
      m_toggle(toggle),
      m_pane(new ProblemsPane(mode.language, &host)),
      m_checker(new CatalogueChecker(doc, mode.vaskrel4, this)) {
    // The first widget takes any growth of the splitter, so the pane keeps its height when the
    // window is resized.
    m_host.addWidget(m_pane);
    m_host.setStretchFactor(0, 1);
    m_host.setStretchFactor(m_host.indexOf(m_pane), 0);
    // The height is at least 1 and sets a 4:1 ratio: a stored 160 gives {640, 160}, which the
    // splitter scales to its real size.
    const int height = std::max(profile.GetInt(kLayoutSection, kHeightKey, kFirstHeight), 1);
    m_host.setSizes({height * 4, height});
    m_pane->SetShowsCatalogue(profile.GetInt(kLayoutSection, kCatalogueKey, 0) != 0);

    m_toggle.setCheckable(true);
    connect(&m_toggle, &QAction::toggled, this, &ProblemsView::SetShown);
    // setChecked emits toggled only on a change, so SetShown is called directly to match the pane
    // to the stored state.
    m_toggle.setChecked(profile.GetInt(kLayoutSection, kShownKey, 0) != 0);
    SetShown(m_toggle.isChecked());

    CViewCANList& list = listPane.List();
    // Checking the action shows the pane through toggled before focus moves to it.
    connect(&listPane, &CListPane::problemsRequested, this, [this] {
        m_toggle.setChecked(true);
        m_pane->setFocus(Qt::OtherFocusReason);
    });
    connect(&list, &CViewCANList::problemsChanged, this, [this, &list] {
        m_pane->SetShownFiles(list.Session().Problems());
        // A file read again may have changed on disk: its check is out of date too.
        m_checker->CheckCatalogue();
        PassChecksToList();
    });
    // The pane gets every result so far, not just this file's, and waiting list files may now find
    // their check.
    connect(m_checker, &CatalogueChecker::fileChecked, this,
            [this](const std::string& path, std::size_t errors, std::size_t warnings) {
                m_tree.SetFileProblems(path, errors, warnings);
                m_pane->SetCatalogue(m_checker->Results());
                PassChecksToList();
            });
    connect(m_pane, &ProblemsPane::rowRequested, this, &ProblemsView::ShowRow);
    connect(m_pane, &ProblemsPane::fileRequested, this, &ProblemsView::ShowFile);
    // Registered before the first check so later file changes also start a check.
    doc.AddObserver(this);
    m_checker->CheckCatalogue();
}

ProblemsView::~ProblemsView() {
    m_doc.RemoveObserver(this);
}

// Other hints leave the checks as they are.
void ProblemsView::OnUpdate(int hint) {
    if (hint == kHintFilesChanged || hint == kHintSelection)
        m_checker->CheckCatalogue();
}

void ProblemsView::SaveLayout() {
    m_profile.SetInt(kLayoutSection, kShownKey, m_toggle.isChecked() ? 1 : 0);
    m_profile.SetInt(kLayoutSection, kCatalogueKey, m_pane->ShowsCatalogue() ? 1 : 0);
    // Saved only while shown, since a hidden splitter widget reports a size of 0; the pane is
    // taken to be the last widget.
    if (m_toggle.isChecked())
        m_profile.SetInt(kLayoutSection, kHeightKey, m_host.sizes().constLast());
}

void ProblemsView::SetShown(bool shown) {
    m_pane->setVisible(shown);
}

void ProblemsView::PassChecksToList() {
    CViewCANList& list = m_listPane.List();
    // Taking a check changes the session's problems: the waiting files are listed first.
    std::vector<std::pair<std::string, text::FileStamp>> waiting;
    for (const FileProblems& file : list.Session().Problems())
        if (file.signalLayoutPending)
            waiting.emplace_back(file.path, file.stamp);
    for (const auto& [path, stamp] : waiting)
        if (const ProblemList* checked = m_checker->CheckedAt(path, stamp))
            list.TakeSignalLayoutProblems(path, stamp, *checked);
}

void ProblemsView::ShowRow(std::size_t row) {
    CViewCANList& list = m_listPane.List();
    // The problem's row may no longer exist in what the list shows.
    if (row >= list.Shown().rows.size())
        return;
    list.SelectRow(static_cast<int>(row));
    list.setFocus(Qt::OtherFocusReason);
}

// A problem of the whole catalogue: its file is shown, and where the fill found the same
// problem on a row, that row is selected.
void ProblemsView::ShowFile(const std::string& file, std::size_t line, std::size_t column) {
    // Nothing happens when the tree has no node for the file; the row is matched by line and
    // column, and problems without a row are skipped.
    if (!m_tree.SelectFile(file))
        return;
    for (const FileProblems& shown : m_listPane.List().Session().Problems()) {
        if (shown.path != file)
            continue;
        for (const Problem& problem : shown.problems.Items()) {
            if (problem.line == line && problem.column == column && problem.row != Problem::kNoRow) {
                ShowRow(problem.row);
                return;
            }
        }
    }
}

}  // namespace morvalen
