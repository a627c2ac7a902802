#include "lists/ui/ListEditCommands.h"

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

CListEditCommands::CListEditCommands(CViewCANList& list, SessionMode mode, QWidget* parent)
    : QObject(parent), m_list(list), m_mode(mode), m_parent(parent), m_menu(new QMenu(parent)) {
    m_edit = m_menu->addAction(Text(mode.language, kIdsMenuEditRow), this, &CListEditCommands::OnEdit);
    m_delete = m_menu->addAction(Text(mode.language, kIdsMenuDeleteRows), this, &CListEditCommands::OnDelete);
    m_new = m_menu->addAction(Text(mode.language, kIdsMenuNewRow), this, &CListEditCommands::OnNew);
    m_menu->addSeparator();
    m_copyAndEdit = m_menu->addAction(Text(mode.language, kIdsMenuCopyAndEditRow), this,
                                      &CListEditCommands::OnCopyAndEdit);
    connect(&m_list, &QWidget::customContextMenuRequested, this, &CListEditCommands::OnContextMenu);
}

CListEditCommands::~CListEditCommands() {
    delete m_menu;
}

bool CListEditCommands::PrepareMenu(const QPoint& viewportPos) {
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

void CListEditCommands::OnContextMenu(const QPoint& viewportPos) {
    if (PrepareMenu(viewportPos))
        m_menu->exec(m_list.viewport()->mapToGlobal(viewportPos));
}

bool CListEditCommands::EditRow(std::size_t row, Category category) {
    ListRow record = m_list.Rows().Row(row);
    if (category == Category::Sensor && UsesSensorDialog(m_list.Shown(), m_mode.vaskrel4)) {
        CSensorDialog dialog(m_mode.language, record, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else {
        FieldEditorModel model = FieldEditorModel::FromRow(m_list.HeaderNames(), record);
        const int title = category == Category::Msl ? kIdsDefineMslRowTitle : kIdsDefineSensorRowTitle;
        CFieldEditorDialog dialog(m_mode.language, Text(m_mode.language, title), model, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        model.StoreInto(record);
    }
    m_list.Rows().SetRow(row, record);
    return true;
}

bool CListEditCommands::Save() {
    const ListSaveResult result = SaveShownList(m_list.Shown(), m_mode.vaskrel4);
    if (result.path.empty())
        return false;  // the menu never offers edits without a file, so nothing was changed on disk
    if (result.file.ok()) {
        m_list.NoteOwnSave();
        return true;
    }
    UserMessages().Warning(m_parent, Text(m_mode.language, kIdsAppName),
                           Text(m_mode.language, kIdsFileWriteFailed)
                               .arg(FromPath(result.path), FromSystemText(result.file.reason)));
    return false;
}

void CListEditCommands::OnEdit() {
    // The rows are not read again from disk while the command edits them.
    const CViewCANList::EditScope editing(m_list);
    if (m_contextRow < 0)
        return;
    const Category category = m_list.ShownCategory();
    EditListRow(
        m_list.Rows(), static_cast<std::size_t>(m_contextRow),
        [&](std::size_t row) { return EditRow(row, category); }, [this] { return Save(); });
    // Saved or taken back after a failed write: either way the row shows what the file holds.
    m_list.viewport()->update();
}

void CListEditCommands::OnDelete() {
    const CViewCANList::EditScope editing(m_list);
    if (!UserMessages().Question(m_parent, Text(m_mode.language, kIdsAppName),
                                 Text(m_mode.language, kIdsDeleteSelectedQuestion)))
        return;
    if (DeleteListRows(m_list.Rows(), m_list.SelectedRows(), [this] { return Save(); }))
        m_list.RowsChanged();
    else
        m_list.viewport()->update();
}

void CListEditCommands::OnNew() {
    const CViewCANList::EditScope editing(m_list);
    const Category category = m_list.ShownCategory();
    RowTable& rows = m_list.Rows();
    // The new row shows in the list while it is edited.
    NewListRow(
        rows,
        [&](std::size_t row) {
            m_list.RowsChanged();
            m_list.SelectRow(static_cast<int>(row));
            return EditRow(row, category);
        },
        [this] { return Save(); });
    m_list.RowsChanged();
}

void CListEditCommands::OnCopyAndEdit() {
    const CViewCANList::EditScope editing(m_list);
    if (m_contextRow < 0)
        return;
    const Category category = m_list.ShownCategory();
    const int copy = m_contextRow + 1;
    const bool copied = CopyAndEditListRow(
        m_list.Rows(), static_cast<std::size_t>(m_contextRow), [this] { return Save(); },
        [this] { m_list.RowsChanged(); },
        [&](std::size_t row) {
            m_list.SelectRow(static_cast<int>(row));
            return EditRow(row, category);
        });
    // Showing the rows again clears the selection; the copy stays marked.
    m_list.RowsChanged();
    m_list.SelectRow(copied ? copy : m_contextRow);
}

}  // namespace morvalen
