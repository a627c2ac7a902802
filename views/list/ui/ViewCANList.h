#pragma once

#include <QTableView>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "document/SessionMode.h"
#include "views/list/ListFill.h"
#include "views/list/ListViewState.h"

class QMimeData;

namespace morvalen {

class RowTableModel;

// The right-hand list: shows the selected file's rows through a model over the row table,
// refills on the document's hints, sorts on header clicks and hands selected rows out as
// transfer records (drag, Ctrl+C, Ctrl+Ins).
class CViewCANList : public QTableView, public CDocumentObserver {
    Q_OBJECT

  public:
    // Reads widths and sort column from the profile and registers with the document; doc
    // and profile must outlive the view.
    CViewCANList(CBrenaDoc& doc, CProfileStore& profile, SessionMode mode, QWidget* parent = nullptr);

    // Captures the widths and writes the profile values unless SaveSettings already did.
    ~CViewCANList() override;

    // 0 repaints, 2 refills and sets the title, 3 empties the list, 6 captures the widths;
    // others do nothing.
    void OnUpdate(int hint) override;

    // Captures the widths and writes widths and sort columns to the profile now.
    void SaveSettings();

    // Stores the header's widths into the array of the document's shown category.
    void CaptureColumnWidths();

    // For the list editing commands: the rows (call RowsChanged after changing them), the
    // list file's header names, its long-variant flag and the category the rows belong to.
    RowTable& Rows() { return m_shown.rows; }
    const std::vector<std::string>& HeaderNames() const { return m_shown.headerNames; }
    bool LongVariant() const { return m_shown.longVariant; }
    Category ShownCategory() const { return m_shown.category; }
    const ShownList& Shown() const { return m_shown; }
    const ListViewState& State() const { return m_state; }

    // Selected rows in ascending order.
    std::vector<int> SelectedRows() const;

    // The row under a viewport point, -1 for none.
    int RowAt(const QPoint& viewportPos) const;

    // Shows the rows again after an edit, keeping the column widths.
    void RowsChanged();

    // Makes row the only selected row and the current one.
    void SelectRow(int row);

    // The header click: sorts by column under the wait cursor.
    void SortByColumn(int column);

    // The transfer text of the selected rows: text/plain as UTF-8 and the exact bytes under
    // "application/x-morvalen-transfer"; nullptr when the catalogue selection gives no form.
    QMimeData* CreateTransferMimeData() const;

  signals:
    // The main window's new caption after a refill.
    void titleChanged(const QString& title);
    // A file could not be read; the text is ready to be shown to the user once. Without a
    // receiver the view shows it in a message box itself.
    void fileProblem(const QString& message);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Refill();
    void CaptureColumnWidthsOf(Category category);
    // Shows no rows and no columns, with the program's name as the title.
    void Clear();
    void ReportProblem(const FillProblem& problem);
    void ApplyColumnWidths();
    void CopyToClipboard();

    CBrenaDoc& m_doc;
    CProfileStore& m_profile;
    SessionMode m_mode;
    ListViewState m_state;
    ShownList m_shown;
    RowTableModel* m_model;
    bool m_saved = false;
};

}  // namespace morvalen
