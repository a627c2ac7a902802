// The list view's wiring: hints, title, widths in the profile, header click, copy and drag.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>

#include "tests/support/MapProfile.h"
#include "tests/ui/SampleTransferText.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ViewCANList.h"

using namespace morvalen;

namespace {

// Exposes the drag start that a mouse drag over selected rows runs.
class DragProbeList : public CViewCANList {
  public:
    using CViewCANList::CViewCANList;
    using CViewCANList::startDrag;
};

// MIME type under which the copy and drag tests read the transfer text; the clipboard and the drag
// carry it under this key, and their plain text must hold the same bytes.
const char* kTransferMime = "application/x-morvalen-transfer";

using test::kAllThreeRows;

}  // namespace

// Qt Test runs each private slot as one test, calling init before it and cleanup after it, so
// every test starts with a new folder, document and profile.
class ListViewTest : public QObject {
    Q_OBJECT

  private slots:
    // Writes one measurement-point list and one DBC into a new temporary folder and makes each the
    // only file of its category; the profile is reset so widths and sorts stored by an earlier
    // test cannot carry over.
    void init();
    void cleanup();
    void fillsOnSelectionAndSetsTheTitle();
    void nothingSelectedLeavesTheList();
    void widthsComeFromAndGoToTheProfile();
    void widthsFollowTheCategory();
    void headerClickSortsAndIsStored();
    void copyKeysPutTheTransferText();
    void dragCarriesTheTransferText();
    void offersRowsToTheEditingCommands();
    void readErrorIsReportedOnce();
    void filteredCopyAndSortActOnTheShownRows();
    void sortIndicatorShowsTheSortColumn();
    void clicksTurnTheSortAndSelectionFollows();
    void eachCategoryKeepsItsSortBetweenRuns();
    void headersTellWhatTheirColumnsHold();
    void columnsFitTheirContentsUntilWidthsAreSet();
    void changedFileIsReadAgainKeepingSortAndSelection();
    void aFileNamedInBytesThatAreNoUtf8IsReadAgainToo();
    void noReadAgainDuringAnEditOrAfterTheProgramsOwnSave();
    void filterBoxCountsAndEscapeClears();
    // Feeds the test below row by row; each row's language and expected count text are read there
    // with QFETCH.
    void rowCountsHaveTheDigitGroupingOfTheUiLanguage_data();
    void rowCountsHaveTheDigitGroupingOfTheUiLanguage();

  private:
    void SelectMsl(CViewCANList& view);

    // Holds the files that the document's lists name; it is recreated for each test.
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<CBrenaDoc> m_doc;
    // In-memory profile: the view reads stored widths and sorts from values and writes them back,
    // and the tests check both values and the writes record.
    test::MapProfile m_profile;
};

void ListViewTest::init() {
    m_folder = std::make_unique<test::TempFolder>();
    m_doc = std::make_unique<CBrenaDoc>();
    m_profile = test::MapProfile();
    m_doc->List(Category::Msl).files = {m_folder->Write("m.msl", test::kMeasurementPointList)};
    m_doc->List(Category::Can).files = {m_folder->Write("a.dbc", test::kTwoMessageDbc)};
}

void ListViewTest::cleanup() {
    // The document is released before the folder that holds its files, the reverse of the order
    // init built them in.
    m_doc.reset();
    m_folder.reset();
}

// A QCOMPARE failure here returns only from this helper, so the calling test keeps running after
// it.
void ListViewTest::SelectMsl(CViewCANList& view) {
    m_doc->SelectMslFile(0);
    QCOMPARE(view.model()->rowCount(), 3);
}

void ListViewTest::fillsOnSelectionAndSetsTheTitle() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    // The spy is made before the selection, so the one titleChanged that the fill emits is
    // counted.
    QSignalSpy titles(&view, &CViewCANList::titleChanged);
    SelectMsl(view);
    QCOMPARE(titles.count(), 1);
    // The title is the word Morvalen followed by the full path of the selected file.
    QCOMPARE(titles[0][0].toString(),
             QStringLiteral("Morvalen ") + QString::fromStdString(m_doc->List(Category::Msl).files[0]));
    QCOMPARE(view.Shown().category, Category::Msl);
    QCOMPARE(view.model()->columnCount(), 6);
    QCOMPARE(view.model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Polarität"));
    QCOMPARE(view.model()->index(1, 2).data().toString(), QString::fromUtf8("°C"));
    // Shown() keeps one header name for each model column.
    QCOMPARE(view.Shown().headerNames.size(), std::size_t(6));
    // List files come in file order.
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("10"));

    // Two DBC files, all CAN files chosen: every signal of both in one list.
    m_doc->List(Category::Can)
        .files.push_back(
            m_folder->Write("b.dbc", "BO_ 7 Other: 2 Node\n SG_ Beta : 0|8@1+ (1,0) [0|0] \"\" Node\n"));
    // kAllFiles selects every CAN file at once; the title then names All instead of a path.
    m_doc->SelectCanFile(kAllFiles);
    QCOMPARE(titles.last()[0].toString(), QStringLiteral("Morvalen All"));
    // The twelve CAN columns, the signal's context and the file each row comes from.
    QCOMPARE(view.model()->columnCount(), 22);
    // Beta from b.dbc plus the three rows of the first DBC.
    QCOMPARE(view.model()->rowCount(), 4);
    // Beta, Speed and then alpha puts every capital letter before the lowercase name, as a plain
    // byte comparison does.
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("Beta"));
    // CAN lists are sorted by the sort column after the fill.
    QCOMPARE(view.model()->index(1, 0).data().toString(), QStringLiteral("Speed"));
    QCOMPARE(view.model()->index(3, 0).data().toString(), QStringLiteral("alpha"));

    // The look of the table: font, grid, and whole-row extended selection.
    QCOMPARE(view.font().pixelSize(), 15);
    QCOMPARE(view.font().family(), QStringLiteral("Arial"));
    QVERIFY(view.showGrid());
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
}

void ListViewTest::nothingSelectedLeavesTheList() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    // The spy starts after the first fill, so only titles emitted later are counted.
    QSignalSpy titles(&view, &CViewCANList::titleChanged);
    // A files-changed hint and then a selection with no file: neither may emit a title or empty
    // the model.
    m_doc->UpdateAllViews(kHintFilesChanged);
    m_doc->SelectMslFile(kNotSelected);  // every index -2: nothing to fill
    QCOMPARE(titles.count(), 0);
    QCOMPARE(view.model()->rowCount(), 3);
    QCOMPARE(view.model()->columnCount(), 6);
}

void ListViewTest::widthsComeFromAndGoToTheProfile() {
    // A stored width for MSL section 1 only.
    m_profile.values[{"ColumWidthMSL", "col1"}] = 123;
    {
        CViewCANList view(*m_doc, m_profile, SessionMode());
        SelectMsl(view);
        // Section 0 has no stored width and gets 60; because another width is stored, nothing is
        // fitted to the contents.
        QCOMPARE(view.horizontalHeader()->sectionSize(0), 60);
        QCOMPARE(view.horizontalHeader()->sectionSize(1), 123);
        // This width is set only in the view and is checked after the view is destroyed.
        view.horizontalHeader()->resizeSection(2, 99);
    }
    // Destruction captures the shown widths and writes all 88 values.
    QCOMPARE(m_profile.writes.size(), std::size_t(88));
    // Key colN belongs to section N: col1 keeps its 123, and col2 takes the 99 set on section 2.
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "col1"}), 123);
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "col2"}), 99);
    // col6 lies past the six MSL sections, yet it is still written with 60.
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "col6"}), 60);
    // No sort was chosen, so the default sort column 0 is written.
    QCOMPARE(m_profile.values.at({"Einstellung", "SortColumn"}), 0);
}

void ListViewTest::widthsFollowTheCategory() {
    // Stored MSL widths (one set by the user), so that none is fitted to the contents.
    m_profile.values[{"ColumWidthMSL", "col5"}] = 70;
    CViewCANList view(*m_doc, m_profile, SessionMode());
    // CAN is shown first, so the later MSL selection has CAN widths to store.
    m_doc->SelectCanFile(0);
    view.horizontalHeader()->resizeSection(0, 150);
    SelectMsl(view);  // hint 6 stores the CAN widths first
    // MSL section 0 gets its own 60, not the 150 set on the CAN list.
    QCOMPARE(view.horizontalHeader()->sectionSize(0), 60);
    view.horizontalHeader()->resizeSection(0, 80);
    m_doc->SelectCanFile(0);
    // Back on CAN, the 150 returns, so the 80 set on MSL was kept apart from it.
    QCOMPARE(view.horizontalHeader()->sectionSize(0), 150);
    // Writes both sets of widths while the view is still alive.
    view.SaveSettings();
    QCOMPARE(m_profile.values.at({"ColumWidthCAN", "col0"}), 150);
    // A CAN section that was never resized is stored with 60.
    QCOMPARE(m_profile.values.at({"ColumWidthCAN", "col12"}), 60);
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "col0"}), 80);
}

void ListViewTest::headerClickSortsAndIsStored() {
    {
        CViewCANList view(*m_doc, m_profile, SessionMode());
        // The view gets a size and is shown so that the header has geometry for the click.
        view.resize(800, 400);
        view.show();
        SelectMsl(view);
        QHeaderView* header = view.horizontalHeader();
        // A point 10 pixels inside section 0, halfway down the header.
        const QPoint mnr(header->sectionViewportPosition(0) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, mnr);
        // The first click on a column of a list file sorts ascending: SortChoice{0, false}.
        QCOMPARE(view.State().Sort(Category::Msl), (SortChoice{0, false}));
        // Column 0 is compared as numbers: 2, 7, 10, where text order would give 10, 2, 7.
        QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(view.model()->index(2, 0).data().toString(), QStringLiteral("10"));
        // The rows moved whole: the editing commands see the same record in the same row.
        QCOMPARE(view.Shown().rows[0][1], std::string("Temp C:\\x"));
        // Sorting by name puts point 7, named A, in row 0.
        view.SortByColumn(1);
        QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("A"));
    }
    // The last sort column, 1, is written when the view is destroyed.
    QCOMPARE(m_profile.values.at({"Einstellung", "SortColumn"}), 1);
}

void ListViewTest::copyKeysPutTheTransferText() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    view.selectAll();
    // Clearing first stops a leftover clipboard from making the check pass.
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->data(kTransferMime), kAllThreeRows);
    QCOMPARE(copied->text().toUtf8(), QString::fromLatin1(kAllThreeRows).toUtf8());

    // Row 2 alone, copied with Ctrl+Insert, the second copy key.
    view.SelectRow(2);
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier);
    // Point 7 has only a number and a name, yet every field still appears as its label, a colon
    // and a tab after the leading MSL:.
    QCOMPARE(QApplication::clipboard()->mimeData()->data(kTransferMime),
             QByteArray("MSL:\tMnr:7\tName:A\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t"));
}

void ListViewTest::dragCarriesTheTransferText() {
    // The subclass makes the protected startDrag callable.
    DragProbeList view(*m_doc, m_profile, SessionMode());
    view.show();
    SelectMsl(view);
    view.selectAll();
    QByteArray dragged;
    QString draggedText;
    Qt::DropActions offered;
    // Reads the mime data and the offered actions of the last QDrag child of the view.
    const auto look = [&] {
        const auto drags = view.findChildren<QDrag*>();
        // No drag object yet: what was captured so far is kept.
        if (drags.isEmpty())
            return;
        dragged = drags.last()->mimeData()->data(kTransferMime);
        draggedText = drags.last()->mimeData()->text();
        offered = drags.last()->supportedActions();
    };
    // A platform that runs the drag in its own loop is looked at from inside and the drag
    // cancelled; one without a drag returns at once and leaves the object until the loop runs.
    QTimer::singleShot(0, &view, [&] {
        look();
        QDrag::cancel();
    });
    // Copy and move are requested; the check below expects copy only.
    view.startDrag(Qt::CopyAction | Qt::MoveAction);
    // The timer did not see the drag during startDrag, so the drag is read after startDrag
    // returns.
    if (dragged.isEmpty())
        look();
    QCOMPARE(dragged, kAllThreeRows);
    QCOMPARE(draggedText, QString::fromLatin1(kAllThreeRows));
    // Move is left out of the offered actions; only copy remains.
    QCOMPARE(offered, Qt::DropActions(Qt::CopyAction));
}

void ListViewTest::offersRowsToTheEditingCommands() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    view.resize(800, 400);
    view.show();
    SelectMsl(view);
    QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
    view.SelectRow(2);
    // Select together with Rows adds row 0 to the selection of row 2 instead of replacing it.
    view.selectionModel()->select(view.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // SelectedRows lists table rows in ascending order.
    QCOMPARE(view.SelectedRows(), (std::vector<int>{0, 2}));
    const QRect second = view.visualRect(view.model()->index(1, 0));
    QCOMPARE(view.RowAt(second.center()), 1);
    // Near the bottom of the 400-pixel view, below the three rows, there is no row: -1.
    QCOMPARE(view.RowAt(QPoint(5, view.viewport()->height() - 2)), -1);

    view.horizontalHeader()->resizeSection(1, 140);
    // The row goes straight into the session's shown rows with two of the six fields; RowsChanged
    // makes the model show it.
    view.Session().Shown().rows.push_back({"99", "new"});
    view.RowsChanged();
    QCOMPARE(view.model()->rowCount(), 4);
    QCOMPARE(view.model()->index(3, 1).data().toString(), QStringLiteral("new"));
    // The refill keeps the width set by hand before it.
    QCOMPARE(view.horizontalHeader()->sectionSize(1), 140);

    // A double-click does nothing: no editor, no change.
    QSignalSpy doubleClicks(&view, &QAbstractItemView::doubleClicked);
    // Double-clicking the second row must neither emit doubleClicked nor change the record.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(doubleClicks.count(), 0);
    QCOMPARE(view.Shown().rows[1][1], std::string("Temp C:\\x"));
}

void ListViewTest::readErrorIsReportedOnce() {
    // A file that opens but cannot be read (a folder is passed over like a missing file).
    const std::string unreadable = test::UnreadableFile();
    // Skipped where the support code finds no such file.
    if (unreadable.empty())
        QSKIP("this platform has no file that opens but cannot be read");
    m_doc->List(Category::Can).files = {unreadable};
    CViewCANList view(*m_doc, m_profile, SessionMode());
    // MSL is shown first, so the problem comes from switching to the CAN file.
    SelectMsl(view);
    QSignalSpy problems(&view, &CViewCANList::fileProblem);
    QSignalSpy titles(&view, &CViewCANList::titleChanged);
    m_doc->SelectCanFile(0);
    // Exactly one problem is reported, and its text names the path.
    QCOMPARE(problems.count(), 1);
    QVERIFY(problems[0][0].toString().contains(QString::fromStdString(unreadable)));
    QCOMPARE(titles.count(), 0);
    // The CAN columns stay in place with no rows, and the title is left as it was.
    QCOMPARE(view.model()->columnCount(), 21);
    QCOMPARE(view.model()->rowCount(), 0);
}

void ListViewTest::filteredCopyAndSortActOnTheShownRows() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    view.SetFilterText("c");  // Druck and "Temp C:\x" with °C, not the row "7 A"
    QCOMPARE(view.model()->rowCount(), 2);
    view.selectAll();
    // Both rows the filter shows are selected.
    QCOMPARE(view.SelectedRows(), (std::vector<int>{0, 1}));
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    // The copy holds only the two shown rows: kAllThreeRows cut off at the line of point 7, the
    // last one in it.
    QCOMPARE(QApplication::clipboard()->mimeData()->data(kTransferMime),
             kAllThreeRows.left(kAllThreeRows.indexOf("Mnr:7")));
    // The whole table is sorted; the filter shows its rows in the new order.
    view.SortByColumn(0);
    // In the table, point 7 now sits in row 1 between 2 and 10, even though the filter hides it.
    QCOMPARE(view.Shown().rows[1][0], std::string("7"));
    QCOMPARE(view.model()->rowCount(), 2);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(view.model()->index(1, 0).data().toString(), QStringLiteral("10"));
    view.SetFilterText("");
    // An empty filter shows all three rows again.
    QCOMPARE(view.model()->rowCount(), 3);
}

void ListViewTest::sortIndicatorShowsTheSortColumn() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    QHeaderView* header = view.horizontalHeader();
    m_doc->SelectCanFile(0);
    QCOMPARE(header->sortIndicatorSection(), 0);  // CAN rows come sorted
    SelectMsl(view);
    QCOMPARE(header->sortIndicatorSection(), -1);  // a list file comes in file order
    view.resize(800, 400);
    view.show();
    // A point inside section 1 of the header.
    const QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
    // Ascending, descending, ascending again: the indicator shows each.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
        // Each click on the same section flips the order, starting from ascending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), order);
    }
}

void ListViewTest::clicksTurnTheSortAndSelectionFollows() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    view.resize(800, 400);
    view.show();
    SelectMsl(view);
    QHeaderView* header = view.horizontalHeader();
    const QPoint mnr(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // Joins the texts of column c over the shown rows, separated by spaces.
    const auto column = [&view](int c) {
        QStringList texts;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            texts << view.model()->index(r, c).data().toString();
        return texts.join(QLatin1Char(' '));
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, mnr);
    QCOMPARE(column(0), QStringLiteral("2 7 10"));
    view.SelectRow(1);  // 7, A
    // A second click on the same column sorts descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, mnr);
    QCOMPARE(column(0), QStringLiteral("10 7 2"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view.State().Sort(Category::Msl), (SortChoice{0, true}));
    // Point 7 is the middle value, so its selection stays on row 1 in either order.
    QCOMPARE(view.SelectedRows(), std::vector<int>{1});
    QCOMPARE(view.Shown().rows[1][1], std::string("A"));
    view.SelectRow(0);  // 10, Druck
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, mnr);
    QCOMPARE(column(0), QStringLiteral("2 7 10"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Druck, point 10, was selected in row 0; after the ascending sort it is in row 2, and
    // CurrentTableRow follows it.
    QCOMPARE(view.SelectedRows(), std::vector<int>{2});
    QCOMPARE(view.CurrentTableRow(), 2);

    // Filtered, the selection follows a descending sort as well.
    view.SetFilterText(QStringLiteral("c"));  // Druck and Temp
    // The third click sorts descending again; the filter now shows 10 before 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, mnr);
    QCOMPARE(column(0), QStringLiteral("10 2"));
    // The selected Druck moves from shown row 1 to row 0.
    QCOMPARE(view.SelectedRows(), std::vector<int>{0});
    QCOMPARE(view.Shown().rows[0][1], std::string("Druck"));
}

void ListViewTest::eachCategoryKeepsItsSortBetweenRuns() {
    // A global sort column that each category's own stored sort takes over from.
    m_profile.values[{"Einstellung", "SortColumn"}] = 0;
    {
        CViewCANList view(*m_doc, m_profile, SessionMode());
        m_doc->SelectCanFile(0);
        QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("Speed"));
        view.SortByColumn(0);  // the sort column: now descending
        // Descending by name: alpha now comes before Speed.
        QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("alpha"));
        SelectMsl(view);
        view.SortByColumn(1);
        QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
    // Each category stores its own column and direction in its own section.
    QCOMPARE(m_profile.values.at({"ColumWidthCAN", "SortColumn"}), 0);
    QCOMPARE(m_profile.values.at({"ColumWidthCAN", "SortDescending"}), 1);
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "SortColumn"}), 1);
    QCOMPARE(m_profile.values.at({"ColumWidthMSL", "SortDescending"}), 0);
    // The next run shows the CAN list as it was left: by name, descending.
    CViewCANList view(*m_doc, m_profile, SessionMode());
    m_doc->SelectCanFile(0);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("alpha"));
    QCOMPARE(view.model()->index(2, 0).data().toString(), QStringLiteral("Speed"));
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // A list file still comes in file order.
    SelectMsl(view);
    // Even with a stored sort, a list file shows no sort indicator.
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), -1);
}

void ListViewTest::headersTellWhatTheirColumnsHold() {
    SessionMode english;
    english.language = Language::English;
    CViewCANList view(*m_doc, m_profile, english);
    m_doc->SelectCanFile(0);
    // The tooltip role of header section 7 explains the start bit.
    const QString startBit = view.model()->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(startBit.contains(QStringLiteral("least significant bit")), qPrintable(startBit));
    QCOMPARE(view.model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Start bit + PDU pos."));
    SelectMsl(view);
    QVERIFY(view.model()
                ->headerData(5, Qt::Horizontal, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("range")));
    // The vertical header has no tooltip: the returned QVariant is invalid.
    QVERIFY(!view.model()->headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
}

void ListViewTest::columnsFitTheirContentsUntilWidthsAreSet() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    QHeaderView* header = view.horizontalHeader();
    // With no widths stored, the Name column is fitted to its contents.
    const int name = header->sectionSize(1);
    // The fitted width is wider than both the longest cell and the header title, and at most 400.
    QVERIFY(name > view.fontMetrics().horizontalAdvance(QStringLiteral("Temp C:\\x")));
    QVERIFY(name > header->fontMetrics().horizontalAdvance(QStringLiteral("Messstelle")));
    QVERIFY(name <= 400);
    header->resizeSection(1, 20);
    // A double-click on the section handle fits the column again, to the same width as before.
    emit header->sectionHandleDoubleClicked(1);
    QCOMPARE(header->sectionSize(1), name);
    // A width the user set is kept: the next fill of the category uses it, fitting nothing.
    header->resizeSection(1, 90);
    m_doc->SelectCanFile(0);
    SelectMsl(view);
    QCOMPARE(header->sectionSize(1), 90);
}

namespace {

// Four points as a tab-separated list with a header line and CRLF ends: the three rows the other
// tests see and a fourth, 5 Neu.
const char* kFourPoints =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n"
    "10\tDruck\tbar\tpositiv\t0\t16\r\n"
    "2\tTemp C:\\x\t\xB0"
    "C\tpositiv\t-40\t150\r\n"
    "7\tA\r\n"
    "5\tNeu\r\n";

}  // namespace

void ListViewTest::changedFileIsReadAgainKeepingSortAndSelection() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    view.SortByColumn(0);  // 2, 7, 10
    // Point 7 is selected, in row 1 after the sort.
    view.SelectRow(1);
    m_folder->Write("m.msl", kFourPoints);
    // QTRY_COMPARE waits until the change to the file has been read.
    QTRY_COMPARE(view.model()->rowCount(), 4);
    // Sorted as 2, 5, 7, 10, Neu lands in row 1 and pushes the selected point 7 down to row 2.
    QCOMPARE(view.model()->index(1, 1).data().toString(), QStringLiteral("Neu"));
    QCOMPARE(view.SelectedRows(), std::vector<int>{2});
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
}

void ListViewTest::aFileNamedInBytesThatAreNoUtf8IsReadAgainToo() {
    // The file name contains a byte that is not valid UTF-8.
    const std::string path = m_folder->Write("m\xE4.msl", test::kMeasurementPointList);
    m_doc->List(Category::Msl).files = {path};
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    QCOMPARE(view.model()->rowCount(), 3);
    m_folder->Write("m\xE4.msl", kFourPoints);
    // Waits up to 5000 ms for the change to the file to be read.
    QTRY_COMPARE_WITH_TIMEOUT(view.model()->rowCount(), 4, 5000);
}

void ListViewTest::noReadAgainDuringAnEditOrAfterTheProgramsOwnSave() {
    CViewCANList view(*m_doc, m_profile, SessionMode());
    SelectMsl(view);
    {
        // While an EditScope lives, a change to the file is not read.
        const CViewCANList::EditScope editing(view);
        m_folder->Write("m.msl", kFourPoints);
        // After waiting 800 ms the file change has still not been read: the list shows three rows.
        QTest::qWait(800);
        QCOMPARE(view.model()->rowCount(), 3);
    }
    // Once the scope ends, the pending change is read.
    QTRY_COMPARE(view.model()->rowCount(), 4);
    // A write the list itself made is what it shows already: nothing is read again.
    ListSession& session = view.Session();
    // AppendRow is given the session's current generation, and ShowEdit puts the new row on
    // screen.
    view.ShowEdit(session.AppendRow(session.Generation(), {"6", "Own"}));
    QCOMPARE(view.model()->rowCount(), 5);
    // Any model reset within the next 800 ms would mean the file was read again.
    QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
    QTest::qWait(800);
    QCOMPARE(resets.count(), 0);
}

void ListViewTest::filterBoxCountsAndEscapeClears() {
    CListPane pane(*m_doc, m_profile, SessionMode());
    pane.show();
    SelectMsl(pane.List());
    // No filter, no count text.
    QCOMPARE(pane.CountText(), QString());
    // Uppercase DRUCK finds Druck, so the filter ignores case.
    QTest::keyClicks(&pane.FilterBox(), "DRUCK");
    QCOMPARE(pane.List().model()->rowCount(), 1);
    QCOMPARE(pane.CountText(), QStringLiteral("1 von 3 Zeilen"));
    // Escape empties the box and shows all rows again.
    QTest::keyClick(&pane.FilterBox(), Qt::Key_Escape);
    QCOMPARE(pane.FilterBox().text(), QString());
    QCOMPARE(pane.List().model()->rowCount(), 3);
    QCOMPARE(pane.CountText(), QString());
}

void ListViewTest::rowCountsHaveTheDigitGroupingOfTheUiLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("count");
    QTest::newRow("German") << int(Language::German) << QStringLiteral("1.233 von 1.234 Zeilen");
    QTest::newRow("English") << int(Language::English) << QStringLiteral("1,233 of 1,234 rows");
}

void ListViewTest::rowCountsHaveTheDigitGroupingOfTheUiLanguage() {
    QFETCH(int, language);
    QFETCH(QString, count);
    std::string list = "\"MNr\"\t\"Messstelle\"\r\n";
    for (int i = 1; i <= 1234; ++i)
        list += std::to_string(i) + (i == 1234 ? "\tLast\r\n" : "\tPoint\r\n");
    m_doc->List(Category::Msl).files = {m_folder->Write("many.msl", list)};
    SessionMode mode;
    mode.language = Language(language);
    CListPane pane(*m_doc, m_profile, mode);
    pane.show();
    m_doc->SelectMslFile(0);
    QCOMPARE(pane.List().model()->rowCount(), 1234);
    QTest::keyClicks(&pane.FilterBox(), "Point");
    // Both counts are grouped as the UI language groups digits.
    QCOMPARE(pane.CountText(), count);
}

QTEST_MAIN(ListViewTest)
#include "listview_view_test.moc"
