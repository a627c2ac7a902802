#pragma once

#include <QObject>
#include <cstddef>
#include <string>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "document/SessionMode.h"

class QAction;
class QSplitter;

namespace morvalen {

class CatalogueChecker;
class CListPane;
class CViewCANTree;
class ProblemsPane;

// The problems of the catalogue's files in the window: marks on the tree's file nodes from a
// check of every file, the problems view under tree and list (shown with the action, which the
// list pane's count of problems also triggers; shown or not and its height kept between runs),
// and the row of a chosen problem selected in the list.
class ProblemsView : public QObject, public CDocumentObserver {
    Q_OBJECT

  public:
    // Adds the problems view to host, under what host holds; toggle shows and hides it.
    ProblemsView(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, CViewCANTree& tree,
                 CListPane& listPane, QSplitter& host, QAction& toggle, QObject* parent = nullptr);
    ~ProblemsView() override;

    // The catalogue's file lists changed: their files are checked.
    void OnUpdate(int hint) override;

    ProblemsPane& Pane() { return *m_pane; }
    // Writes whether the view is shown, its height and what it lists to the profile.
    void SaveLayout();

  private:
    void SetShown(bool shown);
    // Hands the shown DBC files that wait for the checks of their signals' places the checks
    // made of them as they were read.
    void PassChecksToList();
    void ShowRow(std::size_t row);
    void ShowFile(const std::string& file, std::size_t line, std::size_t column);

    CBrenaDoc& m_doc;
    CProfileStore& m_profile;
    CViewCANTree& m_tree;
    CListPane& m_listPane;
    QSplitter& m_host;
    QAction& m_toggle;
    ProblemsPane* m_pane;
    CatalogueChecker* m_checker;
};

}  // namespace morvalen
