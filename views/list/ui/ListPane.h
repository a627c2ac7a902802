#pragma once

#include <QWidget>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "document/SessionMode.h"

class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;

namespace morvalen {

class CViewCANList;
class DetailPane;

// The right-hand pane: the filter box with the count of the rows it shows, above the list, and
// under the list (a splitter between them) the details of the current row's signal while they
// are shown. Ctrl+F goes to the box, Escape in it clears it, Down and Return go back to the list.
class CListPane : public QWidget {
    Q_OBJECT

  public:
    // Creates the list view (see CViewCANList for doc and profile).
    CListPane(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent = nullptr);

    CViewCANList& List() { return *m_list; }
    QLineEdit& FilterBox() { return *m_filter; }
    DetailPane& Details() { return *m_detail; }

    // Shows or hides the details under the list; read from the profile at the start.
    void SetDetailsShown(bool shown);
    bool DetailsShown() const { return m_detailsShown; }
    // Writes whether the details are shown and the splitter's place to the profile.
    void SaveLayout();
    // "n of m rows" while a filter text is set, empty otherwise.
    QString CountText() const;
    // "12 problems" of the shown files beside the count; empty without any.
    QString ProblemCountText() const;

  signals:
    // The count of problems was clicked: the problems view is wanted.
    void problemsRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowCount();
    void ShowProblemCount();
    // Shows the current row's signal in the details; nothing while they are hidden.
    void ShowDetails();
    // The list's rows changed: the details index them again when next shown.
    void RowsChanged();

    SessionMode m_mode;
    CProfileStore& m_profile;
    QLineEdit* m_filter;
    QLabel* m_count;
    QToolButton* m_problems;
    QSplitter* m_splitter;
    CViewCANList* m_list;
    DetailPane* m_detail;
    bool m_detailsShown = false;
};

}  // namespace morvalen
