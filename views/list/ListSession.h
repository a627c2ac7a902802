#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/SessionMode.h"
#include "table/ListRow.h"
#include "table/ShownList.h"
#include "text/FileIo.h"
#include "text/FileStamp.h"
#include "views/list/FillRequest.h"
#include "views/list/ListFill.h"
#include "views/list/ListHistory.h"
#include "views/list/ListViewState.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {

// How an edit of a list file ended.
enum class EditStatus {
    Saved,               // written; the list shows what the file holds
    SavedOnChangedFile,  // the file had changed on disk: read again, the edit applied to it, written
    Refused,             // the file had changed on disk and the edited records are not there as they
                         // were, or the history ended there: nothing written, the list shows the file now
    FileGone,            // the file is no longer there: nothing written, the list shows no rows
    WriteFailed,         // the write failed (write says why): the file and the list are as they were
    Stale,               // the list the edit was opened on is no longer shown: nothing happened
};

// What an edit did, for the view to show and the user to hear.
struct EditOutcome {
    EditStatus status = EditStatus::Stale;
    text::FileResult write;              // the failure of a WriteFailed
    std::string path;                    // the list file the edit was for
    bool rowsReplaced = false;           // the rows were read again: show them anew
    std::vector<std::size_t> selection;  // rows to select afterwards, ascending
    std::optional<std::size_t> current;  // the row to make current afterwards

    bool Saved() const { return status == EditStatus::Saved || status == EditStatus::SavedOnChangedFile; }
};

// The one owner of the shown list: the rows, the request they were filled from, the column the
// user sorted them by, and for a measurement point or sensor list the file's stamp and bytes as
// the list last read or wrote them, the edit transactions and the undo history of each file.
//
// Every edit is a transaction on the list it was opened on: it first compares the file on disk
// with the stamp the list last read or wrote. When another program changed it meanwhile, the
// file is read again and the edit is applied to the new rows where the records it edits are
// still there unchanged (found by contents, not by position); otherwise it is refused. Then the
// whole file is written at once; a failed write takes the edit back. Each saved edit leaves an
// undo step; an undo or redo is itself such a transaction, writing the file's earlier bytes.
class ListSession {
  public:
    explicit ListSession(SessionMode mode) : m_mode(mode) {}

    // Replaces the shown list by the request's rows (see FillList). The history of a list file
    // shown again goes on when the file is still as the program left it.
    FillOutcome Fill(const FillRequest& request, ListViewState& state);
    // The same request again: the files changed on disk. A list file keeps the order clicked.
    FillOutcome Reload(ListViewState& state);
    // Shows nothing.
    void Clear();

    const FillRequest& Request() const { return m_request; }
    ShownList& Shown() { return m_shown; }
    const ShownList& Shown() const { return m_shown; }
    // Counts every replacement of the shown list: an edit opened on one list is refused on another.
    std::uint64_t Generation() const { return m_generation; }
    // What reading the shown files gave as problems, rows named as the list shows them now.
    const std::vector<FileProblems>& Problems() const { return m_problems; }
    // A check of the whole DBC file at path as it was at stamp (rows counted in the file) gives a
    // shown file that waits for them the problems of its signals' places (see
    // TakeSignalLayoutProblems); false when no shown file waits for this check.
    bool TakeSignalLayoutProblems(const std::string& path, const text::FileStamp& stamp,
                                  const ProblemList& checked);
    // The column the rows are sorted by; -1 for the order of the file.
    int SortedColumn() const { return m_sortedColumn; }
    // Whether that sort is descending: the ascending order reversed.
    bool SortedDescending() const { return m_descending; }

    // The column click: a column other than the sort column sorts ascending; the sort column
    // turns the other way. Rows still as the last sort left them are reversed exactly (the
    // second click shows the first click's order upside down, the third that order again);
    // rows changed since (an edit) are sorted anew, ascending then reversed for descending.
    // The sort is kept as the shown category's (see SortShownList); the problems follow the
    // rows. Returns the order applied (see SortRows).
    RowOrder SortBy(int column, ListViewState& state);

    // The four edits of a list file. Rows are table rows; generation is Generation() when the
    // dialog or question of the edit opened.
    // Edit: row held before when the dialog opened and is to hold after.
    EditOutcome EditRow(std::uint64_t generation, std::size_t row, const ListRow& before,
                        const ListRow& after);
    // Delete: removes the rows (positions past the table are passed over).
    EditOutcome DeleteRows(std::uint64_t generation, std::vector<std::size_t> rows);
    // New: appends row.
    EditOutcome AppendRow(std::uint64_t generation, const ListRow& row);
    // Copy: puts a copy of the row right after it.
    EditOutcome CopyRow(std::uint64_t generation, std::size_t row);

    // The shown file's history.
    const EditStep* NextUndo() const;
    const EditStep* NextRedo() const;
    EditOutcome Undo();
    EditOutcome Redo();

  private:
    struct Change {
        EditKind kind = EditKind::Edit;
        std::vector<std::size_t> rows;  // ascending: the row edited, copied or deleted
        ListRow before;                 // Edit: the row as the dialog showed it
        ListRow after;                  // Edit and New: the row to write
    };
    struct FileHistory {
        ListHistory steps;
        text::FileStamp stamp;  // the file as the steps left it
    };

    EditOutcome Commit(std::uint64_t generation, Change change);
    EditOutcome Step(bool undo);
    // The shown file was changed by another program: its history ends and the list shows the
    // file as it is now; false (FileGone in outcome) when it cannot be read any more.
    bool ReadAgain(EditOutcome& outcome);
    // Shows a list file's bytes in the order the user sorted by.
    void ShowBytes(std::shared_ptr<const std::string> bytes);
    // Sorts a list file's rows by the column clicked, in its direction, if one was and the columns
    // still have it.
    void SortAsClicked();
    // The shown list file's history; none for rows that are not an editable list file's.
    ListHistory* History();
    const ListHistory* History() const;
    // Writes bytes over the list file; on success they are what the list last wrote.
    text::FileResult Write(std::shared_ptr<const std::string> bytes);

    SessionMode m_mode;
    FillRequest m_request;
    ShownList m_shown;
    std::uint64_t m_generation = 0;
    int m_sortedColumn = -1;
    bool m_descending = false;
    // The rows stand as the last sort (or a deletion from them) left them.
    bool m_rowsAsSorted = false;
    text::FileStamp m_stamp;
    std::shared_ptr<const std::string> m_bytes;
    std::vector<FileProblems> m_problems;
    RowOrder m_fromReading;  // while a shown file waits for checks: see FillOutcome::fromReading
    std::map<std::string, FileHistory> m_histories;  // by path; the shown file's is used in place
};

}  // namespace morvalen
