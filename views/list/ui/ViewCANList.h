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
class CShownFileWatcher;

// The right-hand list: shows the selected file's rows through a model over the row table,
// refills on the document's hints, sorts on header clicks and hands selected rows out as
// transfer records (drag, Ctrl+C, Ctrl+Ins). A filter text narrows the rows shown; every row
// number the view hands out (selection, row under a point) is a row of the whole table. The
// files shown are read again when they change on disk.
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

    // Selected table rows in ascending order.
    std::vector<int> SelectedRows() const;

    // The table row under a viewport point, -1 for none.
    int RowAt(const QPoint& viewportPos) const;

    // Shows the rows again after an edit, keeping the column widths.
    void RowsChanged();

    // Makes a table row the only selected row and the current one; shown whatever the filter.
    void SelectRow(int row);

    // The filter text: shows only rows holding it in a shown column; the selected rows that
    // stay shown stay selected.
    void SetFilterText(const QString& text);
    // Builds the filter's search copy now, under the wait cursor, when it is out of date.
    void PrepareFilter();
    bool FilterActive() const;
    int ShownRowCount() const;
    int TableRowCount() const { return static_cast<int>(m_shown.rows.size()); }

    // Fits a column to its header and contents (at most 400 pixels).
    void FitColumn(int column);

    // While an edit of the rows is in progress (a dialog open) the files shown are not read
    // again; a change seen meanwhile is read when the last scope ends.
    class EditScope {
      public:
        explicit EditScope(CViewCANList& list);
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

      private:
        CViewCANList& m_list;
    };

    // The shown list file was just written by the program: no reason to read it again.
    void NoteOwnSave();

    // Reads the shown files again, keeping the sort column, the column widths, the filter and
    // the selected rows that still exist. Waits while an edit is in progress or a menu is open.
    void RereadShownFiles();

    // The header click: sorts by column under the wait cursor.
    void SortByColumn(int column);

    // The transfer text of the selected rows: text/plain as UTF-8 and the exact bytes under
    // "application/x-morvalen-transfer"; nullptr when the catalogue selection gives no form.
    QMimeData* CreateTransferMimeData() const;

  signals:
    // The main window's new caption after a refill.
    void titleChanged(const QString& title);
    // The rows shown or their number changed (fill, edit, filter).
    void shownRowsChanged();
    // A file could not be read; the text is ready to be shown to the user once. Without a
    // receiver the view shows it in a message box itself.
    void fileProblem(const QString& message);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Refill();
    void WatchShownFiles(FillKind kind);
    void ShowSortIndicator();
    void OpenContextMenuAtCurrentRow();
    std::vector<int> HeaderWidths() const;
    void RestoreHeaderWidths(const std::vector<int>& widths);
    void SelectTableRows(const std::vector<int>& tableRows);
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
    CShownFileWatcher* m_watcher;
    FillKind m_shownKind = FillKind::None;
    int m_sortedColumn = -1;  // the column the rows are sorted by; -1 for file order
    int m_editDepth = 0;
    bool m_rereadPending = false;
    bool m_saved = false;
};

}  // namespace morvalen
