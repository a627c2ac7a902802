/*
 * Holds the list currently shown, together with an edit history for each list-file path, and
 * writes edits of a list file back to disk. Fill and Reload load rows through FillList. SortBy
 * tracks the clicked column, so a second click reverses the rows. Every edit goes through Commit,
 * which checks the caller's generation and the file's stamp, applies the change in memory,
 * serialises the whole list, writes it atomically and either undoes the change or records a byte
 * step. Undo and Redo write a step's bytes back and parse them again. Whenever rows are replaced,
 * m_generation grows, so row indices held by callers are refused.
 */
#include "views/list/ListSession.h"

#include <algorithm>
#include <utility>

#include "lists/ListEdit.h"
#include "lists/ListFile.h"
#include "lists/ListProblems.h"
#include "views/list/RecordIdentity.h"
#include "views/list/RowSorter.h"

namespace morvalen {
namespace {

bool IsListFile(FillKind kind) {
    return kind == FillKind::Msl || kind == FillKind::Sensor;
}

}  // namespace

FillOutcome ListSession::Fill(const FillRequest& request, ListViewState& state) {
    m_request = request;
    FillOutcome outcome = FillList(request, m_mode, state, m_shown);
    if (!outcome.contentChanged)
        return outcome;
    // A new generation makes edits prepared against the previous rows fail in Commit.
    ++m_generation;
    m_problems = outcome.problems;
    m_fromReading = std::move(outcome.fromReading);
    // CAN and FIBEX rows come sorted; list files come in file order until a header click.
    const bool sorted = !IsListFile(request.kind) && !m_shown.columns.empty();
    const SortChoice sort = state.Sort(m_shown.category);
    m_sortedColumn = sorted ? sort.column : -1;
    m_descending = sorted && sort.descending;
    m_rowsAsSorted = sorted;
    m_stamp = outcome.listFileStamp;
    m_bytes = outcome.listFileBytes;
    // A history survives a refill only when it was last in step with the same file stamp. If the
    // file changed since the last write, its undo steps no longer match the bytes and are dropped.
    if (ListHistory* history = History();
        history != nullptr && m_histories[m_shown.listPath].stamp != m_stamp)
        history->Clear();
    return outcome;
}

FillOutcome ListSession::Reload(ListViewState& state) {
    // Fill resets a list file's sort to none, so the clicked column and direction are saved first
    // and applied again afterwards.
    const int sortedColumn = m_sortedColumn;
    const bool descending = m_descending;
    FillOutcome outcome = Fill(m_request, state);
    if (outcome.contentChanged && IsListFile(m_request.kind)) {
        m_sortedColumn = sortedColumn;
        m_descending = descending;
        SortAsClicked();
    }
    return outcome;
}

void ListSession::Clear() {
    m_request = FillRequest();
    m_shown = ShownList();
    m_sortedColumn = -1;
    m_descending = false;
    m_rowsAsSorted = false;
    m_stamp = {};
    m_bytes.reset();
    m_problems.clear();
    m_fromReading.clear();
    // The per-path histories stay, so a later Fill of an unchanged file keeps its undo steps.
    ++m_generation;
}

RowOrder ListSession::SortBy(int column, ListViewState& state) {
    if (column < 0 || column >= static_cast<int>(m_shown.columns.size()))
        return {};
    // A first click on a column sorts it ascending. Each further click on the same column flips
    // the direction: ascending, then descending, then ascending again.
    const bool again = column == m_sortedColumn;
    const bool descending = again && !m_descending;
    const SortDirection direction = descending ? SortDirection::Descending : SortDirection::Ascending;
    RowOrder order;
    // The reverse is used only while the rows are still in the order the last sort gave; after an
    // edit has moved rows, a full sort is needed. Since SortShownList is not called on this path,
    // the state is updated here.
    if (again && m_rowsAsSorted) {
        // Turned the other way exactly: equal keys stay where the user saw them, upside down.
        order = ReverseRows(m_shown.rows);
        state.SetSort(m_shown.category, SortChoice{column, descending});
    } else {
        order = SortShownList(m_shown, state, column, direction);
    }
    m_sortedColumn = column;
    m_descending = descending;
    m_rowsAsSorted = true;
    // Problems follow their rows to the new positions; fromReading composes the new order so
    // pending checks still map to reading order.
    FollowOrder(m_problems, order);
    if (AnyPending(m_problems))
        m_fromReading = Compose(m_fromReading, order);
    return order;
}

bool ListSession::TakeSignalLayoutProblems(const std::string& path, const text::FileStamp& stamp,
                                           const ProblemList& checked) {
    if (!morvalen::TakeSignalLayoutProblems(m_problems, m_fromReading, path, stamp, checked))
        return false;
    // Once no check is pending, the reading-order map is no longer needed.
    if (!AnyPending(m_problems))
        m_fromReading.clear();
    return true;
}

EditOutcome ListSession::EditRow(std::uint64_t generation, std::size_t row, const ListRow& before,
                                 const ListRow& after) {
    return Commit(generation, Change{EditKind::Edit, {row}, before, after});
}

EditOutcome ListSession::DeleteRows(std::uint64_t generation, std::vector<std::size_t> rows) {
    // The rows are sorted ascending and made unique, which Commit relies on when it puts deleted
    // rows back after a failed write. Indices past the end are dropped; if none are left, nothing
    // is committed.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [this](std::size_t r) { return r >= m_shown.rows.size(); }),
        rows.end());
    if (rows.empty())
        return EditOutcome{};
    return Commit(generation, Change{EditKind::Delete, std::move(rows), {}, {}});
}

EditOutcome ListSession::AppendRow(std::uint64_t generation, const ListRow& row) {
    return Commit(generation, Change{EditKind::New, {}, {}, row});
}

EditOutcome ListSession::CopyRow(std::uint64_t generation, std::size_t row) {
    return Commit(generation, Change{EditKind::Copy, {row}, {}, {}});
}

const EditStep* ListSession::NextUndo() const {
    const ListHistory* history = History();
    return history != nullptr ? history->NextUndo() : nullptr;
}

const EditStep* ListSession::NextRedo() const {
    const ListHistory* history = History();
    return history != nullptr ? history->NextRedo() : nullptr;
}

EditOutcome ListSession::Undo() {
    return Step(true);
}

EditOutcome ListSession::Redo() {
    return Step(false);
}

ListHistory* ListSession::History() {
    // Only an editable list file has a history. The non-const form creates the path's entry on
    // first use.
    return m_shown.IsEditableListFile() ? &m_histories[m_shown.listPath].steps : nullptr;
}

const ListHistory* ListSession::History() const {
    const auto found = m_histories.find(m_shown.listPath);
    return m_shown.IsEditableListFile() && found != m_histories.end() ? &found->second.steps : nullptr;
}

EditOutcome ListSession::Commit(std::uint64_t generation, Change change) {
    EditOutcome outcome;
    outcome.path = m_shown.listPath;
    RowTable& rows = m_shown.rows;
    // The edit is refused, with the outcome's default status, for a stale generation, a list that
    // is not an editable list file, or a row index out of range. An Edit is also refused when the
    // row no longer equals the row the caller saw.
    const bool known =
        std::all_of(change.rows.begin(), change.rows.end(), [&](std::size_t r) { return r < rows.size(); });
    if (generation != m_generation || !m_shown.IsEditableListFile() || !known ||
        (change.kind == EditKind::Edit && !(rows[change.rows.front()] == change.before)))
        return outcome;

    // The file changed on disk since it was read or written. The targeted records are identified
    // before the re-read, then found again in the new rows, and the change is applied to the new
    // file's content.
    if (text::StampOf(m_shown.listPath) != m_stamp) {
        const std::vector<RecordRef> refs = RecordRefsOf(rows, change.rows);
        if (!ReadAgain(outcome))
            return outcome;
        const std::vector<std::optional<std::size_t>> found = FindRecords(rows, refs);
        if (std::any_of(found.begin(), found.end(), [](const auto& r) { return !r; }))
            return outcome;  // refused: ReadAgain said so
        change.rows.clear();
        for (const auto& r : found)
            change.rows.push_back(*r);
        std::sort(change.rows.begin(), change.rows.end());
        outcome.status = EditStatus::SavedOnChangedFile;
    } else {
        outcome.status = EditStatus::Saved;
    }

    // Apply, keeping what takes the change back should the write fail.
    std::vector<ListRow> removed;
    // Deleting rows keeps the remaining rows in their sorted order, so only Edit, New and Copy
    // clear the sorted flag; the old value is restored if the write fails.
    const bool rowsWereAsSorted = m_rowsAsSorted;
    switch (change.kind) {
        case EditKind::Edit:
            rows.SetRow(change.rows.front(), change.after);
            outcome.selection = {change.rows.front()};
            m_rowsAsSorted = false;
            break;
        case EditKind::Delete: {
            std::vector<bool> keep(rows.size(), true);
            for (const std::size_t r : change.rows) {
                keep[r] = false;
                removed.push_back(rows.Row(r));
            }
            rows.KeepRows(keep);
            // The row that followed the first deleted one takes the cursor.
            if (!rows.empty())
                outcome.selection = {std::min(change.rows.front(), rows.size() - 1)};
            break;
        }
        case EditKind::New:
            outcome.selection = {rows.AppendRow(change.after)};
            m_rowsAsSorted = false;
            break;
        case EditKind::Copy:
            rows.InsertRow(change.rows.front() + 1, rows.Row(change.rows.front()));
            outcome.selection = {change.rows.front() + 1};
            m_rowsAsSorted = false;
            break;
    }
    const ListHeader header{m_shown.headerNames, m_shown.longVariant, m_shown.byteOrderMark};
    auto bytes = std::make_shared<const std::string>(
        SerializeListFile(header, rows, WritesTagLine(m_shown, m_mode.vaskrel4)));
    // The old bytes are taken before Write, because a successful Write replaces m_bytes with the
    // new ones.
    const std::shared_ptr<const std::string> before = m_bytes;
    outcome.write = Write(bytes);
    if (!outcome.write.ok()) {
        switch (change.kind) {
            case EditKind::Edit:
                rows.SetRow(change.rows.front(), change.before);
                break;
            case EditKind::Delete:
                // Ascending, each row goes back before the rows that followed it.
                for (std::size_t k = 0; k < change.rows.size(); ++k)
                    rows.InsertRow(change.rows[k], removed[k]);
                break;
            case EditKind::New:
                rows.pop_back();
                break;
            case EditKind::Copy:
                rows.EraseRow(change.rows.front() + 1);
                break;
        }
        outcome.status = EditStatus::WriteFailed;
        outcome.selection = change.rows;
        m_rowsAsSorted = rowsWereAsSorted;
    } else {
        const std::size_t touched = change.kind == EditKind::Delete ? change.rows.size() : 1;
        // With no earlier bytes, the step is taken from empty bytes. A delete counts all of its
        // rows; every other kind counts one.
        History()->Push(StepBetween(change.kind, touched, before ? *before : std::string_view(), *m_bytes));
        // The rows are written in the order shown: the written file's rows are the list's.
        m_problems = {FileProblems{m_shown.listPath, {}}};
        CheckListFileBytes(*m_bytes, m_shown.category, m_mode.vaskrel4, m_problems.back().problems);
    }
    if (!outcome.selection.empty())
        outcome.current = outcome.selection.front();
    return outcome;
}

EditOutcome ListSession::Step(bool undo) {
    EditOutcome outcome;
    outcome.path = m_shown.listPath;
    ListHistory* history = History();
    const EditStep* step = history == nullptr ? nullptr : undo ? history->NextUndo() : history->NextRedo();
    // Without a step, or without the file's bytes to splice into, the outcome keeps its default
    // status.
    if (step == nullptr || m_bytes == nullptr)
        return outcome;
    if (text::StampOf(m_shown.listPath) != m_stamp) {
        // The history ends where the file changed outside the program: refused, or the file is gone.
        ReadAgain(outcome);
        return outcome;
    }
    auto bytes = std::make_shared<const std::string>(undo ? BytesBefore(*step, *m_bytes)
                                                          : BytesAfter(*step, *m_bytes));
    // If the write fails, the history pointer is not moved, so the same step can be tried again.
    outcome.write = Write(bytes);
    if (!outcome.write.ok()) {
        outcome.status = EditStatus::WriteFailed;
        return outcome;
    }
    undo ? history->Undone() : history->Redone();
    // The old rows are kept only to find which rows the step brought back.
    const RowTable previous = std::exchange(m_shown.rows, RowTable());
    ShowBytes(std::move(bytes));
    // The rows were replaced, so edits prepared against the old generation are refused.
    ++m_generation;
    outcome.status = EditStatus::Saved;
    outcome.rowsReplaced = true;
    // What the step brought back is what the user looks for.
    outcome.selection = RowsNotIn(m_shown.rows, previous);
    if (!outcome.selection.empty())
        outcome.current = outcome.selection.front();
    return outcome;
}

bool ListSession::ReadAgain(EditOutcome& outcome) {
    // The history is cleared because its steps were made against bytes the file no longer holds.
    // The generation grows because the rows are about to be replaced.
    if (ListHistory* history = History())
        history->Clear();
    outcome.rowsReplaced = true;
    ++m_generation;
    auto bytes = std::make_shared<std::string>();
    const text::FileResult read = ReadListFileBytes(m_shown.listPath, *bytes, m_stamp);
    if (!read.ok()) {
        // Gone, or no longer readable: nothing of it is shown, and nothing can be written to it.
        m_histories.erase(m_shown.listPath);
        m_shown.rows.clear();
        m_shown.listPath.clear();
        m_bytes.reset();
        outcome.status = EditStatus::FileGone;
        return false;
    }
    ShowBytes(std::move(bytes));
    // The history's stamp is brought up to date, so a later Fill of this same file keeps the (now
    // empty) history instead of clearing it again.
    m_histories[m_shown.listPath].stamp = m_stamp;
    outcome.status = EditStatus::Refused;
    return true;
}

void ListSession::ShowBytes(std::shared_ptr<const std::string> bytes) {
    m_problems = {FileProblems{m_shown.listPath, {}}};
    ShowListFileBytes(m_shown.category, *bytes, m_mode, m_shown, &m_problems.back().problems);
    // The re-read rows get the user's clicked sort again, and the problems found while parsing
    // follow them.
    SortAsClicked();
    m_bytes = std::move(bytes);
}

void ListSession::SortAsClicked() {
    // A column that the new header no longer has falls back to no sort.
    if (m_sortedColumn >= static_cast<int>(m_shown.columns.size())) {
        m_sortedColumn = -1;
        m_descending = false;
    }
    FollowOrder(m_problems,
                SortByColumn(m_shown.rows, m_shown.columns, m_sortedColumn,
                             m_descending ? SortDirection::Descending : SortDirection::Ascending));
    // Column -1 means no sort, so the rows count as sorted only for a real column.
    m_rowsAsSorted = m_sortedColumn >= 0;
}

text::FileResult ListSession::Write(std::shared_ptr<const std::string> bytes) {
    // On failure the stamp, bytes and history stamp all stay as they were, so the session still
    // describes the file as it was before the write.
    text::FileResult result = text::WriteFileAtomically(m_shown.listPath, *bytes);
    if (result.ok()) {
        // The stamp after the write becomes the reference both for the next edit and for the
        // path's history, so the program's own write is not seen as an outside change.
        m_stamp = text::StampOf(m_shown.listPath);
        m_bytes = std::move(bytes);
        m_histories[m_shown.listPath].stamp = m_stamp;
    }
    return result;
}

}  // namespace morvalen
