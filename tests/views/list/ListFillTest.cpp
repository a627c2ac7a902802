/*
 * Checks FillList and SortShownList. FillList turns a fill request taken from a document's
 * selection into a ShownList and a FillOutcome. The outcome tells which kind was filled, whether
 * the content and the title changed, the title (the prefix "Morvalen" plus the file path or "All")
 * and any read problem. ListViewState keeps one sort choice per category. A fill applies that
 * choice, and resets it when its column lies past the filled columns. SomethingShown provides an
 * earlier list, so a test can see whether a fill left it alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/views/list/ListTestFiles.h"
#include "views/list/ListFill.h"

namespace morvalen {
namespace {

// Maps the column to its slot and joins that slot's cells with a "|" after each; rows 10, 2 and 7
// give "10|2|7|".
std::string Column(const ShownList& shown, std::size_t column) {
    std::string cells;
    for (const auto& row : shown.rows)
        cells += std::string(SlotText(row, SlotOfColumn(shown.columns, column))) + "|";
    return cells;
}

// One column and one row "kept", standing for whatever was shown before the fill.
ShownList SomethingShown() {
    ShownList shown;
    shown.category = Category::Msl;
    shown.columns = {{"old", SortKind::Text}};
    shown.rows = {{"kept"}};
    return shown;
}

// CAN files are catalogued but none is selected, so the fill reports kind None and leaves list and
// title as they were.
TEST(ListFillTest, NothingSelectedChangesNothing) {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"a.dbc"};
    ListViewState state;
    ShownList shown = SomethingShown();
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(outcome.kind, FillKind::None);
    EXPECT_FALSE(outcome.contentChanged);
    EXPECT_FALSE(outcome.titleChanged);
    EXPECT_EQ(Column(shown, 0), "kept|");
}

// Rows stay in file order, not sorted. The column title is converted to UTF-8 while headerNames
// keep the file's Cp1252 byte, and the first column sorts as integers.
TEST(ListFillTest, MeasurementPointListInFileOrder) {
    test::TempFolder folder;
    CBrenaDoc doc;
    doc.List(Category::Msl).files = {folder.Write("m.msl", test::kMeasurementPointList)};
    doc.SelectMslFile(0);
    ListViewState state;
    ShownList shown;
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(outcome.kind, FillKind::Msl);
    EXPECT_TRUE(outcome.contentChanged);
    EXPECT_EQ(outcome.title, "Morvalen " + doc.List(Category::Msl).files[0]);
    EXPECT_FALSE(outcome.problem);
    EXPECT_EQ(shown.category, Category::Msl);
    EXPECT_EQ(shown.encoding, CellEncoding::Cp1252);
    ASSERT_EQ(shown.columns.size(), 6u);
    EXPECT_EQ(shown.columns[3].title, "Polarit\xC3\xA4t");
    EXPECT_EQ(shown.columns[0].sortKind, SortKind::Integer);
    EXPECT_EQ(shown.headerNames[3], "Polarit\xE4t");
    EXPECT_EQ(Column(shown, 0), "10|2|7|");
}

TEST(ListFillTest, ListFileSelectionsThatNameNoFile) {
    test::TempFolder folder;
    {
        // Index -1 with files in the category: no columns, no rows, the title prefix alone.
        CBrenaDoc doc;
        doc.List(Category::Msl).files = {folder.Write("m.msl", test::kMeasurementPointList)};
        doc.SelectMslFile(-1);
        ListViewState state;
        ShownList shown = SomethingShown();
        const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
        EXPECT_TRUE(outcome.contentChanged);
        EXPECT_EQ(outcome.title, "Morvalen");
        EXPECT_TRUE(shown.columns.empty());
        EXPECT_TRUE(shown.rows.empty());
    }
    {
        // No sensor list catalogued: the list stays as it was, the title changes.
        CBrenaDoc doc;
        // Unlike -1 with files present, this changes only the title.
        doc.SelectSensorFile(-1);
        ListViewState state;
        ShownList shown = SomethingShown();
        const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
        EXPECT_EQ(outcome.kind, FillKind::Sensor);
        EXPECT_FALSE(outcome.contentChanged);
        EXPECT_TRUE(outcome.titleChanged);
        EXPECT_EQ(outcome.title, "Morvalen");
        EXPECT_EQ(Column(shown, 0), "kept|");
    }
    {
        // A file that cannot be opened: no columns, no rows, no message.
        CBrenaDoc doc;
        // The path names no file, yet the outcome carries no problem and the list is cleared.
        doc.List(Category::Msl).files = {folder.Path("missing.msl")};
        doc.SelectMslFile(0);
        ListViewState state;
        ShownList shown = SomethingShown();
        const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
        EXPECT_FALSE(outcome.problem);
        EXPECT_TRUE(shown.columns.empty());
        EXPECT_TRUE(shown.rows.empty());
    }
}

TEST(ListFillTest, SensorListGetsItsOffsetColumn) {
    test::TempFolder folder;
    CBrenaDoc doc;
    // The file has 12 columns. The shown list has 13: "Offset mV" is put in at position 7 with 0
    // in each row, so the file's eighth field "8" moves to column 8.
    doc.List(Category::Sensor).files = {folder.Write(
        "s.snl", "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\r\nT\t1\tS\tD\t2\t3\tU\t8\t9\t10\t11\t12\r\n")};
    doc.SelectSensorFile(0);
    ListViewState state;
    ShownList shown;
    FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(shown.category, Category::Sensor);
    ASSERT_EQ(shown.columns.size(), 13u);
    EXPECT_EQ(shown.columns[7].title, "Offset mV");
    EXPECT_EQ(Column(shown, 7), "0|");
    EXPECT_EQ(Column(shown, 8), "8|");
}

TEST(ListFillTest, CanListIsSortedWithTheSortColumnReset) {
    test::TempFolder folder;
    CBrenaDoc doc;
    doc.List(Category::Can).files = {folder.Write("a.dbc", test::kTwoMessageDbc)};
    doc.SelectCanFile(0);
    ListViewState state;
    // Column 21 equals the column count, one past the last index 20, so the fill must reset it to
    // the default SortChoice.
    state.SetSort(Category::Can, SortChoice{21, true});  // past the 21 columns of one CAN file
    ShownList shown;
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(outcome.kind, FillKind::Can);
    EXPECT_EQ(outcome.title, "Morvalen " + doc.List(Category::Can).files[0]);
    EXPECT_EQ(state.Sort(Category::Can), SortChoice{});
    EXPECT_EQ(shown.category, Category::Can);
    EXPECT_EQ(shown.encoding, CellEncoding::Utf8OrCp1252);
    ASSERT_EQ(shown.columns.size(), 21u);
    EXPECT_EQ(shown.columns[4].sortKind, SortKind::IdAndStartBit);
    EXPECT_EQ(Column(shown, 0), "Speed|Zeta|alpha|");
    EXPECT_EQ(Column(shown, 5), "11|29|11|");

    // The column click sorts by id and start bit.
    SortShownList(shown, state, 4);
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{4, false}));
    EXPECT_EQ(Column(shown, 0), "Speed|alpha|Zeta|");
    SortShownList(shown, state, 21);  // outside the set: nothing happens
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{4, false}));
    EXPECT_EQ(Column(shown, 0), "Speed|alpha|Zeta|");
    // An explicit direction sorts descending and is kept as {4, true}.
    SortShownList(shown, state, 4, SortDirection::Descending);
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{4, true}));
    EXPECT_EQ(Column(shown, 0), "Zeta|alpha|Speed|");

    // The next fill of the category sorts as kept: descending by id and start bit.
    ShownList again;
    // A new ShownList filled from the same document comes out in the kept order.
    FillList(FillRequestFor(doc), SessionMode(), state, again);
    EXPECT_EQ(Column(again, 0), "Zeta|alpha|Speed|");
}

TEST(ListFillTest, AllCanFilesOfAnEmptyCatalogue) {
    CBrenaDoc doc;
    // All CAN files of an empty catalogue: 22 columns, one more than a single file's 21, no rows,
    // and "All" in the title.
    doc.SelectCanFile(kAllFiles);
    ListViewState state;
    ShownList shown = SomethingShown();
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(outcome.title, "Morvalen All");
    EXPECT_EQ(shown.columns.size(), 22u);
    EXPECT_TRUE(shown.rows.empty());
}

TEST(ListFillTest, CanReadErrorKeepsTheTitleAndShowsNoRows) {
    test::TempFolder folder;
    CBrenaDoc doc;
    const std::string unreadable = test::UnreadableFile();
    // test::UnreadableFile gives an empty path on platforms without such a file, and the test
    // skips there.
    if (unreadable.empty())
        GTEST_SKIP() << "this platform has no file that opens but cannot be read";
    doc.List(Category::Can).files = {folder.Write("a.dbc", test::kTwoMessageDbc), unreadable};
    doc.SelectCanFile(kAllFiles);
    ListViewState state;
    ShownList shown;
    // One unreadable file out of two leaves no rows at all, not even those of the readable file;
    // the problem carries a reason and the title stays as it was.
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    ASSERT_TRUE(outcome.problem);
    EXPECT_FALSE(outcome.problem->reason.empty());
    EXPECT_FALSE(outcome.titleChanged);
    EXPECT_TRUE(outcome.contentChanged);
    EXPECT_EQ(shown.columns.size(), 22u);
    EXPECT_TRUE(shown.rows.empty());
}

TEST(ListFillTest, FibexClusterRowsAreSorted) {
    // The sample file's path is built from MORVALEN_SOURCE_DIR, which the build supplies.
    const std::string sample = std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample2.xml";
    CBrenaDoc doc;
    doc.List(Category::Fibex).files = {sample};
    doc.SelectFibexCluster(0, "Body CAN", 0);
    ListViewState state;
    // 22 lies past the FIBEX columns and is reset. The CAN choice set next belongs to another
    // category, and the fill leaves it as it is.
    state.SetSort(Category::Fibex, SortChoice{22, false});  // past the FIBEX columns
    state.SetSort(Category::Can, SortChoice{5, true});      // another category's: not used
    ShownList shown;
    const FillOutcome outcome = FillList(FillRequestFor(doc), SessionMode(), state, shown);
    EXPECT_EQ(outcome.kind, FillKind::Fibex);
    EXPECT_EQ(outcome.title, "Morvalen " + sample);
    EXPECT_EQ(state.Sort(Category::Fibex), SortChoice{});
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{5, true}));
    EXPECT_EQ(shown.category, Category::Fibex);
    ASSERT_EQ(shown.columns.size(), 22u);
    ASSERT_FALSE(shown.rows.empty());
    // The filled rows are non-decreasing in column 0, compared as strings.
    for (std::size_t r = 1; r < shown.rows.size(); ++r)
        EXPECT_LE(shown.rows[r - 1][0], shown.rows[r][0]);
}

}  // namespace
}  // namespace morvalen
