#pragma once

#include <QWidget>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "document/SessionMode.h"

class QLabel;
class QLineEdit;

namespace morvalen {

class CViewCANList;

// The right-hand pane: the filter box with the count of the rows it shows, above the list.
// Ctrl+F goes to the box, Escape in it clears it, Down and Return go back to the list.
class CListPane : public QWidget {
    Q_OBJECT

  public:
    // Creates the list view (see CViewCANList for doc and profile).
    CListPane(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent = nullptr);

    CViewCANList& List() { return *m_list; }
    QLineEdit& FilterBox() { return *m_filter; }
    // "n of m rows" while a filter text is set, empty otherwise.
    QString CountText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowCount();

    SessionMode m_mode;
    QLineEdit* m_filter;
    QLabel* m_count;
    CViewCANList* m_list;
};

}  // namespace morvalen
