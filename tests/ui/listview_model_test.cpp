// The list's model over the row table: served as it is, decoded for display only.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "views/list/ui/RowTableModel.h"

using namespace morvalen;

class ListViewModelTest : public QObject {
    Q_OBJECT

  private slots:
    void passesTheModelTester();
    void decodesCellsByTheListsEncoding_data();
    void decodesCellsByTheListsEncoding();
    void sortsThroughTheCoreAndKeepsRowsWhole();
    void offersRowsForCopyDragsOnly();
};

namespace {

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
    ShownList shown = SmallList();
    ListViewState state;
    RowTableModel model(shown, state);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Polarit\xC3\xA4t"));
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QString());  // a slot past the row's end
    model.sort(0);
    model.BeginChange();
    shown.rows.pop_back();
    shown.columns.push_back({"x", SortKind::Text});
    model.EndChange();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
}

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
    QTest::newRow("Latin-1 FIBEX") << int(CellEncoding::Latin1) << QByteArray("\x80\xE4")
                                   << QString::fromUtf8("\xC2\x80ä");
}

void ListViewModelTest::decodesCellsByTheListsEncoding() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    ShownList list;
    list.encoding = static_cast<CellEncoding>(encoding);
    list.columns = {{"c", SortKind::Text}};
    list.rows = {{bytes.toStdString()}};
    ListViewState state;
    RowTableModel model(list, state);
    QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    QCOMPARE(list.rows[0][0], bytes.toStdString());  // the row keeps its bytes
}

void ListViewModelTest::sortsThroughTheCoreAndKeepsRowsWhole() {
    ShownList shown = SmallList();
    ListViewState state;
    RowTableModel model(shown, state);
    QSignalSpy about(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
    model.sort(0, Qt::DescendingOrder);  // there is no direction: always ascending
    QCOMPARE(about.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(state.SortColumn(), 0);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("2"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("7"));
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("10"));
    QCOMPARE(shown.rows[2][2], std::string("hidden slot"));
    model.sort(5);  // no such column
    QCOMPARE(changed.count(), 1);
}

void ListViewModelTest::offersRowsForCopyDragsOnly() {
    ShownList shown = SmallList();
    ListViewState state;
    RowTableModel model(shown, state);
    QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

QTEST_MAIN(ListViewModelTest)
#include "listview_model_test.moc"
