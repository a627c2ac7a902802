#include "views/list/ui/ListEditCommands.h"

#include <QAction>
#include <QMenu>

#include "lists/FieldEditorModel.h"
#include "lists/ListEdit.h"
#include "lists/ui/FieldEditorDialog.h"
#include "lists/ui/SensorDialog.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {

ListEditCommands::ListEditCommands(CViewCANList& list, SessionMode mode, QWidget* parent)
    : QObject(parent), m_list(list), m_mode(mode), m_parent(parent), m_menu(new QMenu(parent)) {
    m_edit = m_menu->addAction(Text(mode.language, kIdsMenuEditRow), this, &ListEditCommands::OnEdit);
    m_delete = m_menu->addAction(Text(mode.language, kIdsMenuDeleteRows), this, &ListEditCommands::OnDelete);
    m_new = m_menu->addAction(Text(mode.language, kIdsMenuNewRow), this, &ListEditCommands::OnNew);
    m_menu->addSeparator();
    m_copyAndEdit = m_menu->addAction(Text(mode.language, kIdsMenuCopyAndEditRow), this,
                                      &ListEditCommands::OnCopyAndEdit);
    connect(&m_list, &QWidget::customContextMenuRequested, this, &ListEditCommands::OnContextMenu);
    BindKeys(m_edit, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)},
             &ListEditCommands::OnEdit);
    BindKeys(m_delete, {QKeySequence(QKeySequence::Delete)}, &ListEditCommands::OnDelete);
    BindKeys(m_new, {QKeySequence(Qt::Key_Insert)}, &ListEditCommands::OnNew);
    // A double-click on a row edits it, as Return does.
    connect(&m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!m_list.Shown().IsEditableListFile())
            return;
        m_contextRow = m_list.RowAt(m_list.visualRect(index).center());
        OnEdit();
    });
}

void ListEditCommands::BindKeys(QAction* entry, const QList<QKeySequence>& keys,
                                void (ListEditCommands::*command)()) {
    // The menu's entry shows the first key beside its text; the key itself belongs to one action
    // on the list, which acts on the current row while the list has the focus.
    entry->setText(entry->text() + QLatin1Char('\t') + keys.constFirst().toString(QKeySequence::NativeText));
    auto* onList = new QAction(&m_list);
    onList->setShortcuts(keys);
    onList->setShortcutContext(Qt::WidgetShortcut);
    connect(onList, &QAction::triggered, this, [this, command] {
        if (!m_list.Shown().IsEditableListFile())
            return;
        m_contextRow = m_list.CurrentTableRow();
        (this->*command)();
    });
    m_list.addAction(onList);
}

ListEditCommands::~ListEditCommands() {
    delete m_menu;
}

bool ListEditCommands::PrepareMenu(const QPoint& viewportPos) {
    // CAN and FIBEX rows are read-only, and a list file that was not read completely is never
    // written: only the rows of a list file read whole can be edited.
    if (!m_list.Shown().IsEditableListFile())
        return false;
    m_contextRow = m_list.RowAt(viewportPos);
    const bool onRow = m_contextRow >= 0;
    m_edit->setEnabled(onRow);
    m_delete->setEnabled(onRow);
    m_copyAndEdit->setEnabled(onRow);
    m_new->setEnabled(true);
    return true;
}

void ListEditCommands::OnContextMenu(const QPoint& viewportPos) {
    if (PrepareMenu(viewportPos))
        m_menu->exec(m_list.viewport()->mapToGlobal(viewportPos));
}

std::optional<ListRow> ListEditCommands::EditRecord(ListRow record, Category category) {
    if (category == Category::Sensor && UsesSensorDialog(m_list.Shown(), m_mode.vaskrel4)) {
        CSensorDialog dialog(m_mode.language, record, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return record;
    }
    FieldEditorModel model =
        FieldEditorModel::FromRow(m_list.Shown().headerNames, record, m_list.Shown().columns);
    const int title = category == Category::Msl ? kIdsDefineMslRowTitle : kIdsDefineSensorRowTitle;
    CFieldEditorDialog dialog(m_mode.language, Text(m_mode.language, title), model, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    model.StoreInto(record);
    return record;
}

void ListEditCommands::EditAndSave(std::size_t row) {
    ListSession& session = m_list.Session();
    const std::uint64_t ticket = session.Generation();
    const ListRow before = session.Shown().rows.Row(row);
    const std::optional<ListRow> after = EditRecord(before, session.Shown().category);
    if (after)
        m_list.ShowEdit(session.EditRow(ticket, row, before, *after));
}

void ListEditCommands::OnEdit() {
    const CViewCANList::EditScope editing(m_list);
    if (m_contextRow >= 0)
        EditAndSave(static_cast<std::size_t>(m_contextRow));
}

void ListEditCommands::OnDelete() {
    const CViewCANList::EditScope editing(m_list);
    ListSession& session = m_list.Session();
    const std::uint64_t ticket = session.Generation();
    std::vector<std::size_t> rows;
    for (const int row : m_list.SelectedRows())
        rows.push_back(static_cast<std::size_t>(row));
    if (rows.empty() || !UserMessages().Question(m_parent, Text(m_mode.language, kIdsAppName),
                                                 Text(m_mode.language, kIdsDeleteSelectedQuestion)))
        return;
    m_list.ShowEdit(session.DeleteRows(ticket, std::move(rows)));
}

void ListEditCommands::OnNew() {
    const CViewCANList::EditScope editing(m_list);
    ListSession& session = m_list.Session();
    const std::uint64_t ticket = session.Generation();
    // The new row holds only what the editor puts in: empty fields past the columns would be
    // written to the file as fields of their own.
    const std::optional<ListRow> row = EditRecord(ListRow(), session.Shown().category);
    if (row)
        m_list.ShowEdit(session.AppendRow(ticket, *row));
}

void ListEditCommands::OnCopyAndEdit() {
    const CViewCANList::EditScope editing(m_list);
    if (m_contextRow < 0)
        return;
    ListSession& session = m_list.Session();
    const EditOutcome copied = session.CopyRow(session.Generation(), static_cast<std::size_t>(m_contextRow));
    m_list.ShowEdit(copied);
    // The copy is in the file now; a cancelled edit leaves it there.
    if (copied.Saved() && copied.current)
        EditAndSave(*copied.current);
}

}  // namespace morvalen
