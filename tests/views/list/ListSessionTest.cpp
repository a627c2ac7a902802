/*
 * Checks ListSession on a real file in a temporary folder. Each edit carries the generation ticket
 * from when its dialog opened, together with the row as shown, and is written at once. Each write
 * pushes a step that Undo and Redo give back byte for byte. A change made to the file by another
 * program is detected: an edit whose record is still found is applied to the file as it is now,
 * otherwise it is refused, and the history ends where the file changed. Further tests cover
 * sorting through edits and reloads, and problems from file checks that follow their rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/views/list/ListTestFiles.h"
#include "views/list/FileCheck.h"
#include "views/list/ListSession.h"

namespace morvalen {
namespace {

// Untouched by the program, the file keeps LF line ends and unquoted names: an undo must give
// back exactly these bytes, not the program's way of writing them.
constexpr std::string_view kList =
    "MNr\tMessstelle\tEinheit\n"
    "1\tDruck\tbar\n"
    "2\tTemp\tC\n"
    "3\tDrehzahl\t1/min\n"
    "2\tTemp\tC\n";

std::string FileBytes(const std::string& path) {
    std::string bytes;
    text::ReadWholeFile(path, bytes);
    return bytes;
}

// Column 1 holds the names.
std::vector<std::string> Names(const ShownList& shown) {
    std::vector<std::string> names;
    for (const RowView row : shown.rows)
        names.emplace_back(row[1]);
    return names;
}

// Another program replaces the file the way safe writers do: a new file renamed over it.
void ReplaceFromOutside(const test::TempFolder& folder, const std::string& path, std::string_view bytes) {
    // The new bytes are written to a separate file and renamed over the path, so the file is
    // replaced rather than written in place.
    const std::string other = folder.Write("other.tmp", bytes);
    std::filesystem::rename(other, path);
}

class ListSessionTest : public testing::Test {
  protected:
    // m_folder is declared before m_path, so it exists when the initializer writes the file;
    // m_session is built from its default initializer before the body shows the file.
    ListSessionTest() : m_path(m_folder.Write("Sample.msl", kList)) { Show(m_path); }

    void Show(const std::string& path) { m_session.Fill(FillRequestForFile(Category::Msl, path), m_state); }
    // Holding an old ticket lets a test act as a dialog opened before the list was filled again.
    std::uint64_t Ticket() const { return m_session.Generation(); }
    ListRow Row(std::size_t r) const { return m_session.Shown().rows.Row(r); }

    test::TempFolder m_folder;
    std::string m_path;
    ListViewState m_state;
    ListSession m_session{SessionMode()};
};

TEST_F(ListSessionTest, EditWritesTheRowAndUndoGivesBackTheFileByteForByte) {
    ListRow edited = Row(2);
    edited[2] = "U/min";
    // The edited row is written with CRLF, although the file itself uses LF.
    const EditOutcome outcome = m_session.EditRow(Ticket(), 2, Row(2), edited);
    EXPECT_EQ(outcome.status, EditStatus::Saved);
    EXPECT_EQ(outcome.selection, (std::vector<std::size_t>{2}));
    const std::string afterEdit = FileBytes(m_path);
    EXPECT_NE(afterEdit.find("3\tDrehzahl\tU/min\r\n"), std::string::npos);
    ASSERT_NE(m_session.NextUndo(), nullptr);
    EXPECT_EQ(m_session.NextUndo()->kind, EditKind::Edit);

    // Undo gives back the LF bytes of kList exactly, not a rewrite in the program's own form.
    EXPECT_EQ(m_session.Undo().status, EditStatus::Saved);
    EXPECT_EQ(FileBytes(m_path), kList);
    EXPECT_EQ(m_session.Shown().rows.Cell(2, 2), "1/min");
    EXPECT_EQ(m_session.NextUndo(), nullptr);

    // Redo gives back exactly the bytes written by the edit.
    EXPECT_EQ(m_session.Redo().status, EditStatus::Saved);
    EXPECT_EQ(FileBytes(m_path), afterEdit);
    EXPECT_EQ(m_session.NextRedo(), nullptr);
}

TEST_F(ListSessionTest, DeleteUndoRedoRestoresEachVersionAndSelectsWhatCameBack) {
    // The positions are given out of order; rows 0, 1 and 3 go, and only Drehzahl stays.
    const EditOutcome deleted = m_session.DeleteRows(Ticket(), {3, 0, 1});
    ASSERT_EQ(deleted.status, EditStatus::Saved);
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Drehzahl"}));
    EXPECT_EQ(deleted.current, 0u);  // the row after the first one deleted
    EXPECT_EQ(m_session.NextUndo()->rowCount, 3u);
    const std::string afterDelete = FileBytes(m_path);

    const EditOutcome undone = m_session.Undo();
    EXPECT_EQ(FileBytes(m_path), kList);
    EXPECT_TRUE(undone.rowsReplaced);
    // The selection names the restored rows in ascending order.
    EXPECT_EQ(undone.selection, (std::vector<std::size_t>{0, 1, 3}));
    m_session.Redo();
    EXPECT_EQ(FileBytes(m_path), afterDelete);
    // A new edit ends the redo steps.
    m_session.Undo();
    // A new edit after an undo drops the redo step.
    m_session.AppendRow(Ticket(), {"9", "Neu", "V"});
    EXPECT_EQ(m_session.NextRedo(), nullptr);
    EXPECT_EQ(m_session.NextUndo()->kind, EditKind::New);
}

TEST_F(ListSessionTest, AnEditOnAFileChangedOnDiskIsAppliedToTheFileAsItIsNow) {
    // The dialog opened on row 2; meanwhile another program appended a line.
    const ListRow before = Row(2);
    ListRow edited = before;
    edited[1] = "Drehzahl Motor";
    // The ticket is taken before the outside append, as a dialog opened earlier would hold it.
    const std::uint64_t ticket = Ticket();
    std::ofstream(m_path, std::ios::binary | std::ios::app) << "4\tAppended\tV\n";

    // The record is still found, so the edit goes into the file as it is now and the shown rows
    // are replaced, Appended included.
    const EditOutcome outcome = m_session.EditRow(ticket, 2, before, edited);
    EXPECT_EQ(outcome.status, EditStatus::SavedOnChangedFile);
    EXPECT_TRUE(outcome.rowsReplaced);
    EXPECT_EQ(Names(m_session.Shown()),
              (std::vector<std::string>{"Druck", "Temp", "Drehzahl Motor", "Temp", "Appended"}));
    const std::string bytes = FileBytes(m_path);
    EXPECT_NE(bytes.find("Appended"), std::string::npos);
    EXPECT_NE(bytes.find("Drehzahl Motor"), std::string::npos);
    // The history ended where the other program changed the file.
    ASSERT_NE(m_session.NextUndo(), nullptr);
    // Only this edit can be undone, and the appended line stays.
    m_session.Undo();
    EXPECT_EQ(m_session.NextUndo(), nullptr);
    EXPECT_NE(FileBytes(m_path).find("Appended"), std::string::npos);
}

TEST_F(ListSessionTest, EditedRecordsAreFoundByContentsNotPosition) {
    // Twins: the second "Temp" row is deleted after another program put a row in front of both.
    const std::uint64_t ticket = Ticket();
    // A row is put in front, so both Temp rows move down one line in the file.
    ReplaceFromOutside(
        m_folder, m_path,
        "MNr\tMessstelle\tEinheit\n0\tFirst\tV\n1\tDruck\tbar\n2\tTemp\tC\n3\tDrehzahl\t1/min\n2\tTemp\tC\n");
    // Shown row 3 is the second Temp. It is matched by content in the new file, so the last Temp
    // goes and the first stays.
    const EditOutcome outcome = m_session.DeleteRows(ticket, {3});
    EXPECT_EQ(outcome.status, EditStatus::SavedOnChangedFile);
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"First", "Druck", "Temp", "Drehzahl"}));
}

TEST_F(ListSessionTest, AnEditWhoseRecordChangedOnDiskIsRefusedAndTheFileShownAsItIs) {
    // Drehzahl's unit differs from the shown row, so the record the dialog opened on is gone.
    const std::string changed = "MNr\tMessstelle\tEinheit\n1\tDruck\tbar\n2\tTemp\tC\n3\tDrehzahl\trpm\n";
    const std::uint64_t ticket = Ticket();
    const ListRow before = Row(2);
    ReplaceFromOutside(m_folder, m_path, changed);
    ListRow edited = before;
    edited[1] = "mine";
    // The edit is refused, the file keeps the other program's bytes, and the list shows the file
    // as it is now, still editable.
    const EditOutcome outcome = m_session.EditRow(ticket, 2, before, edited);
    EXPECT_EQ(outcome.status, EditStatus::Refused);
    EXPECT_EQ(outcome.path, m_path);
    EXPECT_EQ(FileBytes(m_path), changed);
    EXPECT_EQ(m_session.Shown().rows.Cell(2, 2), "rpm");
    EXPECT_TRUE(m_session.Shown().IsEditableListFile());
}

TEST_F(ListSessionTest, AFileDeletedUnderAnEditIsNotWrittenAgain) {
    const std::uint64_t ticket = Ticket();
    std::filesystem::remove(m_path);
    // A removed file is not created again; the list is emptied and is no longer editable.
    const EditOutcome outcome = m_session.EditRow(ticket, 0, Row(0), {"1", "x", "bar"});
    EXPECT_EQ(outcome.status, EditStatus::FileGone);
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_FALSE(m_session.Shown().IsEditableListFile());
    EXPECT_TRUE(m_session.Shown().rows.empty());
}

TEST_F(ListSessionTest, AnEditOfAListNoLongerShownOrOfARowNotThereDoesNothing) {
    const std::uint64_t ticket = Ticket();
    const ListRow before = Row(2);
    // Showing another file makes the ticket taken above stale.
    const std::string other = m_folder.Write("Other.msl", "MNr\tMessstelle\n1\tOnly\n");
    Show(other);
    struct Case {
        const char* name;
        EditOutcome outcome;
    } const cases[] = {
        {"opened on the list shown before", m_session.EditRow(ticket, 0, Row(0), {"1", "Sample's record"})},
        {"a row past the end", m_session.EditRow(Ticket(), 7, Row(7), {"8", "x"})},
        {"a row that is not what the dialog showed", m_session.EditRow(Ticket(), 0, before, {"8", "x"})},
        {"delete past the end", m_session.DeleteRows(Ticket(), {5})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.outcome.status, EditStatus::Stale) << c.name;
    EXPECT_EQ(FileBytes(other), "MNr\tMessstelle\n1\tOnly\n");
    EXPECT_EQ(FileBytes(m_path), kList);
}

TEST_F(ListSessionTest, AFailedWriteLeavesFileAndRowsAsTheyWere) {
    // Read-only for owner and group.
    std::filesystem::permissions(m_path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // Each kind of edit must fail with a reason, keep the shown rows, and leave no undo step and
    // the file bytes unchanged.
    for (const EditKind kind : {EditKind::Edit, EditKind::Delete, EditKind::New, EditKind::Copy}) {
        EditOutcome outcome;
        switch (kind) {
            case EditKind::Edit:
                outcome = m_session.EditRow(Ticket(), 1, Row(1), {"2", "x", "y"});
                break;
            case EditKind::Delete:
                outcome = m_session.DeleteRows(Ticket(), {0, 2});
                break;
            case EditKind::New:
                outcome = m_session.AppendRow(Ticket(), {"5", "x"});
                break;
            case EditKind::Copy:
                outcome = m_session.CopyRow(Ticket(), 1);
                break;
        }
        EXPECT_EQ(outcome.status, EditStatus::WriteFailed) << static_cast<int>(kind);
        EXPECT_FALSE(outcome.write.reason.empty());
        EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Druck", "Temp", "Drehzahl", "Temp"}));
    }
    EXPECT_EQ(FileBytes(m_path), kList);
    EXPECT_EQ(m_session.NextUndo(), nullptr);
}

TEST_F(ListSessionTest, HistoryBelongsToItsFileAndEndsWhereTheFileChangedOutside) {
    // The Copy step is kept for this file and hidden while the other file is shown.
    m_session.CopyRow(Ticket(), 0);
    const std::string other = m_folder.Write("Other.msl", "MNr\tMessstelle\n1\tOnly\n");
    Show(other);
    EXPECT_EQ(m_session.NextUndo(), nullptr);
    Show(m_path);
    ASSERT_NE(m_session.NextUndo(), nullptr);
    EXPECT_EQ(m_session.NextUndo()->kind, EditKind::Copy);

    Show(other);
    // Changed while another file is shown, the file no longer matches its history, so showing it
    // again brings no undo step back.
    std::ofstream(m_path, std::ios::binary | std::ios::app) << "4\tAppended\tV\n";
    Show(m_path);
    EXPECT_EQ(m_session.NextUndo(), nullptr);
}

TEST_F(ListSessionTest, AnUndoAfterAChangeOutsideIsRefusedAndWritesNothing) {
    m_session.DeleteRows(Ticket(), {0});
    const std::string outside = "MNr\tMessstelle\tEinheit\n7\tOutside\tV\n";
    // The other program's version replaces the file after the delete.
    ReplaceFromOutside(m_folder, m_path, outside);
    // The undo is refused and writes nothing; the list shows the outside version and the history
    // is gone.
    const EditOutcome outcome = m_session.Undo();
    EXPECT_EQ(outcome.status, EditStatus::Refused);
    EXPECT_EQ(FileBytes(m_path), outside);
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Outside"}));
    EXPECT_EQ(m_session.NextUndo(), nullptr);
}

TEST_F(ListSessionTest, ASortedListStaysSortedThroughEditsReloadsAndUndo) {
    // Sorting by name puts Drehzahl before Druck.
    m_session.SortBy(1, m_state);
    EXPECT_EQ(m_session.SortedColumn(), 1);
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Drehzahl", "Druck", "Temp", "Temp"}));
    m_session.DeleteRows(Ticket(), {1});
    // The restored row goes back to its sorted place.
    m_session.Undo();
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Drehzahl", "Druck", "Temp", "Temp"}));
    std::ofstream(m_path, std::ios::binary | std::ios::app) << "0\tAchse\tV\n";
    // A reload of the appended file keeps the sort, so Achse comes first.
    m_session.Reload(m_state);
    EXPECT_EQ(Names(m_session.Shown()),
              (std::vector<std::string>{"Achse", "Drehzahl", "Druck", "Temp", "Temp"}));
}

// The second click on the sort column shows the first click's order upside down, equal rows
// included; the third the first click's order again. Each click keeps column and direction as
// the category's sort.
TEST_F(ListSessionTest, ClicksOnTheSortColumnTurnItExactly) {
    // The first click on column 1 is ascending; numbers records column 0 of each shown row, so the
    // later checks can tell the two Temp rows apart.
    const RowOrder first = m_session.SortBy(1, m_state);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_FALSE(m_session.SortedDescending());
    const std::vector<std::string> ascending = Names(m_session.Shown());
    std::vector<std::string> numbers;
    for (const RowView row : m_session.Shown().rows)
        numbers.emplace_back(row[0]);
    EXPECT_EQ(ascending, (std::vector<std::string>{"Drehzahl", "Druck", "Temp", "Temp"}));
    EXPECT_EQ(m_state.Sort(Category::Msl), (SortChoice{1, false}));

    // The second click reverses the whole order, and the category keeps {1, true}.
    const RowOrder second = m_session.SortBy(1, m_state);
    EXPECT_TRUE(m_session.SortedDescending());
    EXPECT_EQ(m_state.Sort(Category::Msl), (SortChoice{1, true}));
    EXPECT_EQ(second.size(), 4u);
    std::vector<std::string> reversed(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(Names(m_session.Shown()), reversed);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(m_session.Shown().rows[r][0], numbers[3 - r]);  // the two Temp rows swapped too

    // The third click gives back the first order exactly, the two Temp rows included.
    m_session.SortBy(1, m_state);
    EXPECT_FALSE(m_session.SortedDescending());
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(m_session.Shown().rows[r][0], numbers[r]);

    // Another column starts ascending; the other categories keep theirs.
    m_session.SortBy(0, m_state);
    // Column 0 starts ascending.
    EXPECT_EQ(m_session.SortedColumn(), 0);
    EXPECT_FALSE(m_session.SortedDescending());
    // The CAN category still has the default choice.
    EXPECT_EQ(m_state.Sort(Category::Can), SortChoice{});
}

TEST_F(ListSessionTest, AfterAnEditTheOtherWayIsSortedAnewAndKeptThroughUndoAndReload) {
    // The first click on the number column gives 1 Druck, 2 Temp, 2 Temp, 3 Drehzahl.
    m_session.SortBy(0, m_state);  // 1 Druck, 2 Temp, 2 Temp, 3 Drehzahl
    ListRow edited = Row(0);
    edited[0] = "9";
    m_session.EditRow(Ticket(), 0, Row(0), edited);  // Druck is now 9, still first
    // After the edit, the second click sorts anew rather than reversing the shown rows: 9 Druck, 3
    // Drehzahl, then both Temp rows.
    m_session.SortBy(0, m_state);
    EXPECT_TRUE(m_session.SortedDescending());
    EXPECT_EQ(Names(m_session.Shown()).front(), "Druck");
    EXPECT_EQ(Names(m_session.Shown()).back(), "Temp");
    EXPECT_EQ(m_session.Shown().rows[1][0], "3");
    m_session.Undo();  // the file as before the edit, sorted the same way
    EXPECT_EQ(Names(m_session.Shown()), (std::vector<std::string>{"Drehzahl", "Temp", "Temp", "Druck"}));
    std::ofstream(m_path, std::ios::binary | std::ios::app) << "0\tAchse\tV\n";
    // The reload keeps the descending order, so the appended 0 Achse comes last.
    m_session.Reload(m_state);
    EXPECT_TRUE(m_session.SortedDescending());
    EXPECT_EQ(Names(m_session.Shown()).back(), "Achse");
}

// The fill leaves the checks of the signals' places to a check of each file, which may arrive
// after any sorts: its problems name the rows the list shows them in, and follow later sorts;
// the files of all CAN files at once each have their own.
TEST(ListSessionProblems, FollowTheirRowsThroughEverySort) {
    test::TempFolder folder;
    // One message per file. In a.dbc, message 1 has length 1, and Alpha starts at bit 4 with 8
    // bits.
    const std::string first = folder.Write("b.dbc", "BO_ 2 N: 8 X\n SG_ Mid : 0|8@1+ (1,0) [0|0] \"\" X\n");
    const std::string second = folder.Write("a.dbc",
                                            "BO_ 1 M: 1 X\n SG_ Zeta : 0|8@1+ (1,0) [0|0] \"\" X\n"
                                            " SG_ Alpha : 4|8@1+ (1,0) [0|0] \"\" X\n");
    FillRequest request;
    request.kind = FillKind::Can;
    request.allFiles = true;
    request.paths = {first, second};
    ListViewState state;
    ListSession session{SessionMode()};
    // The fill of all CAN files gives one entry per file in path order. Each entry is still
    // waiting for its signal layout check and has no problems yet.
    session.Fill(request, state);
    ASSERT_EQ(session.Problems().size(), 2u);
    EXPECT_EQ(session.Problems()[1].path, second);
    for (const FileProblems& file : session.Problems()) {
        EXPECT_TRUE(file.signalLayoutPending);
        EXPECT_TRUE(file.problems.empty());
    }
    session.SortBy(1, state);
    session.SortBy(7, state);

    const auto checkOf = [](const std::string& path) {
        ProblemList checked;
        CheckFile(path, Category::Can, false, checked);
        return checked;
    };
    const ProblemList checked = checkOf(second);
    ASSERT_EQ(checked.size(), 2u);
    // Problems are taken only for a matching path and stamp, and only once; a default FileStamp
    // does not match.
    EXPECT_FALSE(session.TakeSignalLayoutProblems(second, text::FileStamp{}, checked)) << "another stamp";
    EXPECT_FALSE(session.TakeSignalLayoutProblems(first, text::StampOf(second), checked)) << "another file";
    EXPECT_TRUE(session.TakeSignalLayoutProblems(second, text::StampOf(second), checked));
    EXPECT_FALSE(session.TakeSignalLayoutProblems(second, text::StampOf(second), checked)) << "taken already";
    EXPECT_FALSE(session.Problems()[1].signalLayoutPending);
    EXPECT_TRUE(session.Problems()[0].signalLayoutPending);

    // Maps each problem of the second file to the name in the shown row it points at.
    const auto namesOfProblemRows = [&session]() {
        std::vector<std::string> names;
        for (const Problem& problem : session.Problems()[1].problems.Items())
            names.emplace_back(session.Shown().rows[problem.row][0]);
        return names;
    };
    const std::vector<std::string> alpha = {"Alpha", "Alpha"};  // outside its message, on Zeta's bits
    EXPECT_EQ(namesOfProblemRows(), alpha);
    // Repeated clicks on one column also flip the direction, and the problems must still point at
    // Alpha's row after each one.
    for (const int column : {0, 1, 1, 7, 7, 7, 3, 0}) {
        session.SortBy(column, state);
        EXPECT_EQ(namesOfProblemRows(), alpha) << "sorted by " << column;
    }
    // The first file's check finds no problems, and its entry takes that empty list.
    EXPECT_TRUE(session.TakeSignalLayoutProblems(first, text::StampOf(first), checkOf(first)));
    EXPECT_TRUE(session.Problems()[0].problems.empty());
    // Clear empties the problems along with the list.
    session.Clear();
    EXPECT_TRUE(session.Problems().empty());
}

// A list file's problems name the rows the list shows, through sorting and every edit.
TEST(ListSessionProblems, OfAListFileFollowSortsAndEdits) {
    test::TempFolder folder;
    // The second line has one field more than the header, so it gives the only problem, on row 1,
    // the A row.
    const std::string path = folder.Write("p.msl", "MNr\tMessstelle\tEinheit\n7\tB\tbar\n1\tA\tbar\textra\n");
    ListViewState state;
    ListSession session{SessionMode()};
    session.Fill(FillRequestForFile(Category::Msl, path), state);
    const auto problemRow = [&session]() {
        EXPECT_EQ(session.Problems().size(), 1u);
        EXPECT_EQ(session.Problems()[0].problems.size(), 1u);
        return session.Problems()[0].problems.Items()[0].row;
    };
    EXPECT_EQ(problemRow(), 1u);
    session.SortBy(0, state);  // A's line comes first
    EXPECT_EQ(problemRow(), 0u);
    session.SortBy(0, state);  // descending: last
    EXPECT_EQ(problemRow(), 1u);
    session.SortBy(0, state);
    // The third click on column 0 is ascending again, so A is row 0 and B, at row 1, is the one
    // deleted.
    session.DeleteRows(session.Generation(), {1});
    EXPECT_EQ(problemRow(), 0u);
    // The undo brings B back, and the problem still points at A.
    session.Undo();
    EXPECT_EQ(session.Shown().rows[problemRow()][1], "A");
    ListRow fixed = session.Shown().rows.Row(problemRow());
    // Cutting the row to the three header fields removes the extra field, and the problem with it.
    fixed.resize(3);
    const std::size_t row = problemRow();
    session.EditRow(session.Generation(), row, session.Shown().rows.Row(row), fixed);
    EXPECT_TRUE(session.Problems()[0].problems.empty());
}

}  // namespace
}  // namespace morvalen
