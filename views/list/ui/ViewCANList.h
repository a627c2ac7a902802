#pragma once

#include <QPointer>
#include <QTableView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/ProfileStore.h"
#include "document/SessionMode.h"
#include "resources/StringIds.h"
#include "views/list/ListSession.h"
#include "views/list/ListViewState.h"
#include "views/list/ui/TransferJob.h"

class QMimeData;

namespace morvalen {

class RowTableModel;
class CShownFileWatcher;
class FrozenNameColumn;

// The right-hand list: shows the selected file's rows through a model over the row table,
// refills on the document's hints, sorts on header clicks and hands selected rows out as
// transfer records (drag, Ctrl+C, Ctrl+Ins). A filter text narrows the rows shown; every row
// number the view hands out (selection, row under a point) is a row of the whole table. The
// files shown are read again when they change on disk. The rows belong to a list session; the
// view shows it, and the selection and the current row follow their records through sorting,
// filtering, reading again and every edit.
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

    // The session that owns the shown rows; an edit made through it is shown with ShowEdit.
    ListSession& Session() { return m_session; }
    const ShownList& Shown() const { return m_session.Shown(); }
    const ListViewState& State() const { return m_state; }
    // A check of a shown DBC file's signals' places arrived (see
    // ListSession::TakeSignalLayoutProblems).
    void TakeSignalLayoutProblems(const std::string& path, const text::FileStamp& stamp,
                                  const ProblemList& checked);

    // Selected table rows in ascending order, and the current one (-1 for none).
    std::vector<int> SelectedRows() const;
    // The table rows the list shows, through the filter, in their order.
    std::vector<std::size_t> ShownTableRows() const;
    int CurrentTableRow() const;

    // The table row under a viewport point, -1 for none.
    int RowAt(const QPoint& viewportPos) const;

    // Shows the rows again after they changed, keeping the column widths.
    void RowsChanged();

    // Shows what an edit, undo or redo of the session did: the rows, the selection and current
    // row it names, and to the user what kept it from being saved (a refusal in refusedMessage,
    // whose "%1" is the file).
    void ShowEdit(const EditOutcome& outcome, int refusedMessage = kIdsChangeNotSaved);

    // Undoes or redoes the shown list file's last step (nothing without one).
    void Undo();
    void Redo();

    // Makes a table row the only selected row and the current one; shown whatever the filter.
    void SelectRow(int row);

    // Why a list without rows has none (a file that cannot be read, is empty, is no text, defines
    // no cluster...); empty while rows are shown or nothing is to be said. Shown in the list.
    const QString& EmptyReason() const { return m_emptyReason; }
    // The line shown in the list while it shows no file at all (how files come in).
    void SetEmptyHint(const QString& hint) { m_emptyHint = hint; }
    const QString& EmptyHint() const { return m_emptyHint; }

    // The filter text: shows only rows holding it in a shown column; the selected rows that
    // stay shown stay selected.
    void SetFilterText(const QString& text);
    // Builds the filter's search copy now, under the wait cursor, when it is out of date.
    void PrepareFilter();
    bool FilterActive() const;
    int ShownRowCount() const;
    int TableRowCount() const { return static_cast<int>(Shown().rows.size()); }

    // Fits a column to its header and contents (at most 400 pixels).
    void FitColumn(int column);

    // Shows or hides a column (never the name column, 0) as the user chose in the header's
    // menu; the choice is kept per category. A column shown again gets its width back.
    void SetColumnShown(int column, bool shown);

    // While an edit of the rows is in progress (a dialog or question open) nothing refills the
    // list: a refill, an emptying or a change on disk seen meanwhile happens when the last scope
    // ends, so the edit meets the list it was opened on.
    class EditScope {
      public:
        explicit EditScope(CViewCANList& list);
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

      private:
        CViewCANList& m_list;
    };

    // Reads the shown files again, keeping the sort column, the column widths, the filter and
    // the selected rows that still exist. Waits while an edit is in progress or a menu is open.
    void RereadShownFiles();

    // The header click: sorts by column under the wait cursor, ascending, or the other way when
    // it is the sort column already (see ListSession::SortBy).
    void SortByColumn(int column);

    // The transfer text of the selected rows: text/plain as UTF-8 and the exact bytes under
    // "application/x-morvalen-transfer"; nullptr when the catalogue selection gives no form.
    QMimeData* CreateTransferMimeData() const;

    // Copies and drags of more selected rows than this (kTransferInSlicesFrom) build their text in
    // slices under a progress dialog that can cancel them (see TransferJob); nothing refills the
    // list meanwhile. The copy or drag in progress, if any.
    void SetTransferInSlicesFrom(std::size_t rows) { m_transferInSlicesFrom = rows; }
    TransferJob* RunningTransfer() const { return m_transferJob; }

  signals:
    // The main window's new caption after a refill.
    void titleChanged(const QString& title);
    // The rows shown or their number changed (fill, edit, filter).
    void shownRowsChanged();
    // A file could not be read; the text is ready to be shown to the user once. Without a
    // receiver the view shows it in a message box itself.
    void fileProblem(const QString& message);
    // The problems of the shown files, or the rows they name, changed (see ListSession::Problems).
    void problemsChanged();
    // What Undo and Redo would do may have changed (a fill, an edit, an undo).
    void historyChanged();

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // What waits for the edit in progress to end.
    enum class Pending { Nothing, Reread, Refill, Clear };

    void Refill();
    // Remembers what to do once the edit in progress ends; false when nothing is in progress.
    bool Defer(Pending pending);
    void ApplyPending();
    void WatchShownFiles();
    void ShowSortIndicator();
    void OpenContextMenuAtCurrentRow();
    std::vector<int> HeaderWidths() const;
    void RestoreHeaderWidths(const std::vector<int>& widths);
    void SelectTableRows(const std::vector<int>& tableRows);
    // Selects the rows and makes current the row given (table rows), scrolled into view.
    void SelectRecords(const std::vector<std::size_t>& rows, std::optional<std::size_t> current);
    void CaptureColumnWidthsOf(Category category);
    // Shows no rows and no columns, with the program's name as the title.
    void Clear();
    void ReportProblem(const FillProblem& problem);
    QString ProblemText(const FillProblem& problem) const;
    // After the rows or their order changed: why an empty list is empty, and the problems anew.
    void NoteProblems(const FillOutcome* outcome = nullptr);
    void ApplyColumnWidths();
    // Gives a column the width the profile keeps for it; fits it with fit or without one.
    void RestoreWidth(int column, bool fit);
    void CopyToClipboard();
    // Starts a copy (drag false) or drag of rows in slices when they are that many; false when
    // they are few enough to be handed out at once. A drag starts once the text is built and only
    // while the mouse button is still down. (ViewCANListTransfer.cpp)
    bool TransferInSlices(const std::vector<int>& rows, bool drag);
    void RunDrag(QMimeData* mime);

    CBrenaDoc& m_doc;
    CProfileStore& m_profile;
    SessionMode m_mode;
    ListViewState m_state;
    ListSession m_session;
    RowTableModel* m_model;
    CShownFileWatcher* m_watcher;
    FrozenNameColumn* m_frozen;
    QString m_emptyReason;
    QString m_emptyHint;
    Pending m_pending = Pending::Nothing;
    int m_editDepth = 0;
    bool m_saved = false;
    std::size_t m_transferInSlicesFrom;
    QPointer<TransferJob> m_transferJob;
    std::unique_ptr<EditScope> m_transferScope;
};

}  // namespace morvalen
