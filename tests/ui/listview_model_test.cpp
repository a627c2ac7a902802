// The list's model over the row table: served as it is, decoded for display only.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "text/CodePage.h"
#include "views/list/ui/RowTableModel.h"

using namespace morvalen;

// Each slot builds its own ListSession, ListViewState and RowTableModel, so nothing carries from
// one test to the next; each _data slot feeds rows to the slot of the same name without the
// suffix.
class ListViewModelTest : public QObject {
    Q_OBJECT

  private slots:
    void passesTheModelTester();
    void decodesCellsByTheListsEncoding_data();
    void decodesCellsByTheListsEncoding();
    void decodesCanCellsAsTheirFileDecided();
    void offersTipsForCutTextsOnly_data();
    void offersTipsForCutTextsOnly();
    void offersTipsForEveryTextWithoutAView();
    void sortsThroughTheCoreAndKeepsRowsWhole();
    void selectionAndCurrentRowFollowTheirRecordsThroughASort();
    void offersRowsForCopyDragsOnly();
};

namespace {

// Three rows of unequal length over two columns: row 0 has a third cell that no column shows, and
// row 2 has only one cell. This lets the tests reach slots past a row's end and check that hidden
// cells travel with their row. The header name comes back as its UTF-8 text, while the cells are
// decoded as code page 1252.
ShownList SmallList() {
    ShownList shown;
    shown.category = Category::Msl;
    shown.encoding = CellEncoding::Cp1252;
    shown.columns = {{"MNr", SortKind::Integer}, {"Polarit\xC3\xA4t", SortKind::Text}};
    shown.rows = {{"10", "positiv", "hidden slot"}, {"2", "neg\xE4tiv"}, {"7"}};
    return shown;
}

}  // namespace

void ListViewModelTest::passesTheModelTester() {
    ListSession session{SessionMode()};
    // Shown() returns a reference, so this assignment fills the session's own list and shown
    // aliases it. The edits made through shown later are what BeginChange and EndChange announce.
    ShownList& shown = session.Shown() = SmallList();
    ListViewState state;
    RowTableModel model(session, state);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Polarit\xC3\xA4t"));
    // Column 2 is past the two declared columns, so it has no header even though row 0 holds a
    // third cell.
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QString());  // a slot past the row's end
    // The tester checks every signal the model sends from here on. A sort, then direct edits to
    // the rows bracketed by BeginChange and EndChange, must leave the counts at two rows and three
    // columns.
    model.sort(0);
    model.BeginChange();
    shown.rows.pop_back();
    shown.columns.push_back({"x", SortKind::Text});
    model.EndChange();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
}

// Each row gives an encoding, the raw cell bytes and the expected on-screen text. Utf8OrCp1252
// appears twice: once with bytes that are valid UTF-8 and once with bytes that are not.
void ListViewModelTest::decodesCellsByTheListsEncoding_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1252 list") << int(CellEncoding::Cp1252) << QByteArray("Polarit\xE4t \x80")
                               << QString::fromUtf8("Polarität €");
    QTest::newRow("DBC, valid UTF-8") << int(CellEncoding::Utf8OrCp1252) << QByteArray("Polarit\xC3\xA4t")
                                      << QString::fromUtf8("Polarität");
    QTest::newRow("DBC, 1252 bytes") << int(CellEncoding::Utf8OrCp1252) << QByteArray("Polarit\xE4t")
                                     << QString::fromUtf8("Polarität");
    // Latin-1 maps each byte to the code point of the same value, so 0x80 becomes U+0080 here,
    // where the 1252 row gives the euro sign.
    QTest::newRow("Latin-1 FIBEX") << int(CellEncoding::Latin1) << QByteArray("\x80\xE4")
                                   << QString::fromUtf8("\xC2\x80ä");
}

void ListViewModelTest::decodesCellsByTheListsEncoding() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    ListSession session{SessionMode()};
    ShownList& list = session.Shown();
    list.encoding = static_cast<CellEncoding>(encoding);
    list.columns = {{"c", SortKind::Text}};
    list.rows = {{bytes.toStdString()}};
    ListViewState state;
    RowTableModel model(session, state);
    QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    QCOMPARE(list.rows[0][0], bytes.toStdString());  // the row keeps its bytes
}

void ListViewModelTest::decodesCanCellsAsTheirFileDecided() {
    // "Maß“" in code page 1252 is valid UTF-8 when judged alone.
    ListSession session{SessionMode()};
    ShownList& list = session.Shown();
    list.encoding = CellEncoding::Utf8OrCp1252;
    list.columns = {{"c", SortKind::Text}};
    // AddSource returns a handle that AppendRow ties to the row. A Cp1252File source decodes as
    // 1252 even when its bytes would pass as UTF-8, while a PerCell source judges each cell alone.
    list.rows.AppendRow(ListRow{"Ma\xDF\x93"}, list.rows.AddSource(SourceEncoding::Cp1252File));
    list.rows.AppendRow(ListRow{"Ma\xC3\x9F"}, list.rows.AddSource(SourceEncoding::PerCell));
    ListViewState state;
    RowTableModel model(session, state);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString::fromUtf8("Maß“"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString::fromUtf8("Maß"));
}

// Column 0 is 60 pixels wide and column 1 is 2000, so whether a tip appears depends on the text
// fitting its column. Text with a line break gets a tip in both columns.
void ListViewModelTest::offersTipsForCutTextsOnly_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("tip");
    QTest::newRow("long comment in a narrow column")
        << QStringLiteral("A comment far longer than sixty pixels of any font") << true;
    QTest::newRow("short text") << QStringLiteral("ab") << false;
    QTest::newRow("empty cell") << QString() << false;
    QTest::newRow("two short lines") << QStringLiteral("a\nb") << true;
}

void ListViewModelTest::offersTipsForCutTextsOnly() {
    QFETCH(QString, cell);
    QFETCH(bool, tip);
    ListSession session{SessionMode()};
    ShownList& list = session.Shown();
    list.encoding = CellEncoding::Cp1252;
    list.columns = {{"c", SortKind::Text}, {"wide", SortKind::Text}};
    std::string bytes;
    // The list's encoding is Cp1252, so the cell must go in as 1252 bytes; the QVERIFY fails the
    // row if the text has no 1252 form.
    QVERIFY(text::Utf8ToCp1252(cell.toStdString(), bytes));
    list.rows = {{bytes, bytes}};
    ListViewState state;
    QTableView view;
    // The view owns the model as its parent, and the tips below depend on the column widths set on
    // that view.
    auto* model = new RowTableModel(session, state, &view);
    view.setModel(model);
    view.setColumnWidth(0, 60);
    view.setColumnWidth(1, 2000);
    view.resize(800, 200);
    const QVariant narrow = model->data(model->index(0, 0), Qt::ToolTipRole);
    QCOMPARE(narrow.isValid(), tip);
    if (tip)
        QCOMPARE(narrow.toString(), cell);
    // The same text in a column wide enough needs no tip, unless it has more than one line.
    QCOMPARE(model->data(model->index(0, 1), Qt::ToolTipRole).isValid(), cell.contains(QLatin1Char('\n')));
}

// Built with no view, the model offers the decoded text as a tip for a non-empty cell, as in row
// 1, column 1 here. It offers no tip for the empty slot in row 2.
void ListViewModelTest::offersTipsForEveryTextWithoutAView() {
    ListSession session{SessionMode()};
    session.Shown() = SmallList();
    ListViewState state;
    RowTableModel model(session, state);
    QCOMPARE(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), QString::fromUtf8("negätiv"));
    QVERIFY(!model.data(model.index(2, 1), Qt::ToolTipRole).isValid());  // empty
}

void ListViewModelTest::sortsThroughTheCoreAndKeepsRowsWhole() {
    ListSession session{SessionMode()};
    ShownList& shown = session.Shown() = SmallList();
    ListViewState state;
    RowTableModel model(session, state);
    QSignalSpy about(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
    model.sort(0, Qt::DescendingOrder);  // the order is the session's: a first sort ascends
    QCOMPARE(about.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The state records column 0 with the flag false, which matches the ascending result below
    // even though a descending order was requested.
    QCOMPARE(state.Sort(shown.category), (SortChoice{0, false}));
    // SortKind::Integer orders the rows 2, 7, 10; a text sort would have put "10" first.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("7"));
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("10"));
    // The former row 0 now sits at index 2 in the shown list itself, with its third, column-less
    // cell, so rows are reordered whole.
    QCOMPARE(shown.rows[2][2], std::string("hidden slot"));
    // A column past the end is ignored, and no further layoutChanged is sent.
    model.sort(5);  // no such column
    QCOMPARE(changed.count(), 1);
}

void ListViewModelTest::selectionAndCurrentRowFollowTheirRecordsThroughASort() {
    ListSession session{SessionMode()};
    session.Shown() = SmallList();
    ListViewState state;
    RowTableModel model(session, state);
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);  // "10"
    selection.setCurrentIndex(model.index(1, 1), QItemSelectionModel::NoUpdate);                   // "2"
    // QItemSelectionModel keeps persistent indexes. These checks pass only if the model moves them
    // during its layout change: the selection follows "10" to row 2, and the current index follows
    // "2" to row 0 while keeping column 1.
    model.sort(0);                                                                                 // 2, 7, 10
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(selection.selectedRows().constFirst().row(), 2);
    QCOMPARE(selection.currentIndex(), model.index(0, 1));
}

void ListViewModelTest::offersRowsForCopyDragsOnly() {
    ListSession session{SessionMode()};
    session.Shown() = SmallList();
    ListViewState state;
    RowTableModel model(session, state);
    // Rows can be dragged out only as a copy, and no cell can be edited through the model.
    QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

QTEST_MAIN(ListViewModelTest)
#include "listview_model_test.moc"
