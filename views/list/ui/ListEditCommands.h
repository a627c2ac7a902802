#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstddef>
#include <optional>

#include "document/SessionMode.h"
#include "table/Category.h"
#include "table/ListRow.h"

class QAction;
class QWidget;

namespace morvalen {

class CViewCANList;

// The list's context menu for measurement point and sensor lists: Edit, Delete, New and
// Copy & edit, also from the keyboard on the list: Return, F2 or a double-click edits the row, Insert
// adds one, Delete deletes the selected rows (after the question); the menu shows these keys.
// A dialog or question gives a finished row or answer; the list session writes
// the whole list file at once and the list shows what came of it. Rows are table rows
// throughout, also while a filter shows only some of them. While a dialog or question is open,
// nothing refills the list: the edit meets the list it was opened on.
class ListEditCommands : public QObject {
    Q_OBJECT

  public:
    // list must outlive the commands; every command edits the list it shows.
    ListEditCommands(CViewCANList& list, SessionMode mode, QWidget* parent);
    ~ListEditCommands() override;

    // The menu as it would open now (for the widget tests); its actions carry the enable state.
    QMenu* Menu() const { return m_menu; }
    int ContextRow() const { return m_contextRow; }

    // Lets the user edit record with the sensor dialog (sensor rows of a long list in Vaskrel4
    // mode) or the field editor; the edited row, none when cancelled.
    std::optional<ListRow> EditRecord(ListRow record, Category category);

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
    // Edits table row of the shown list in a dialog and saves it when confirmed.
    void EditAndSave(std::size_t row);
    // Gives a menu entry its keys, which act on the list's current row where the list has the focus.
    void BindKeys(QAction* entry, const QList<QKeySequence>& keys, void (ListEditCommands::*command)());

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
