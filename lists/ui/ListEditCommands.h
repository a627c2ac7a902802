#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstddef>

#include "document/BrenaDoc.h"
#include "document/SessionMode.h"

class QAction;
class QWidget;

namespace morvalen {

class CViewCANList;

// The list's context menu for measurement point and sensor lists: Edit, Delete, New and
// Copy & edit. Every command writes the whole list file at once, also while a filter shows only
// some of its rows (rows are table rows throughout); a failed write is reported and the rows
// stay as they are.
class CListEditCommands : public QObject {
    Q_OBJECT

  public:
    // list must outlive the commands; every command edits and saves the list it shows.
    CListEditCommands(CViewCANList& list, SessionMode mode, QWidget* parent);
    ~CListEditCommands() override;

    // The menu as it would open now (for the widget tests); its actions carry the enable state.
    QMenu* Menu() const { return m_menu; }
    int ContextRow() const { return m_contextRow; }

    // Edits row with the sensor dialog (sensor rows in Vaskrel4 mode) or the field editor;
    // true when the user confirmed.
    bool EditRow(std::size_t row, Category category);

  public slots:
    // Right click at a viewport point: stores the row there and opens the menu, for MSL and
    // sensor lists only. PrepareMenu does the same without opening it.
    void OnContextMenu(const QPoint& viewportPos);
    bool PrepareMenu(const QPoint& viewportPos);
    void OnEdit();
    void OnDelete();
    void OnNew();
    void OnCopyAndEdit();

  private:
    bool Save();

    CViewCANList& m_list;
    SessionMode m_mode;
    QWidget* m_parent;
    QPointer<QMenu> m_menu;  // owned here too: without a parent nothing else deletes it
    QAction* m_edit;
    QAction* m_delete;
    QAction* m_new;
    QAction* m_copyAndEdit;
    int m_contextRow = -1;
};

}  // namespace morvalen
