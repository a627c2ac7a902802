// Comparing two files in the window: the records that differ in a table, changed cells marked
// with their value before, added rows green and removed ones red; equal files and a file that
// cannot be read said in a message. The tree selects a second file with Ctrl+click and shows the
// current one.
#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QDialog>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include "resources/ui/QtText.h"
#include "tests/ui/RecordedMessages.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/ui/CompareDialog.h"
#include "views/tree/ui/ViewCANTree.h"

using namespace morvalen;

// Tests of the comparison window built by ShowComparison and of the pair that CompareSelection
// takes from a tree selection.
class CompareDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Row 1 has its unit changed (bar to mbar), row 2 exists only in the first file and row 3 only
    // in the second, so the table holds 3 records; its 4 columns are the Change column followed by
    // the file's MNr, Messstelle and Einheit.
    void showsTheRecordsThatDiffer() {
        test::TempFolder folder;
        const std::string before =
            folder.Write("a.msl", "MNr\tMessstelle\tEinheit\n1\tDruck\tbar\n2\tTemp\tC\n");
        const std::string after =
            folder.Write("b.msl", "MNr\tMessstelle\tEinheit\n1\tDruck\tmbar\n3\tNeu\tV\n");
        QWidget parent;
        // The table is then looked up through parent by its object name, so the dialog must be
        // created as a child of parent.
        ShowComparison(&parent, Category::Msl, before, 0, after, 0, SessionMode{Language::English});
        auto* view = parent.findChild<QTableView*>(QStringLiteral("differences"));
        QVERIFY(view != nullptr);
        QVERIFY(view->window()->windowTitle().contains(QStringLiteral("a.msl and b.msl")));
        const QAbstractItemModel& model = *view->model();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Change"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Einheit"));
        // Reads one cell of the differences model in the given role, the displayed text unless
        // another role is named.
        const auto cell = [&model](int row, int column, int role = Qt::DisplayRole) {
            return model.data(model.index(row, column), role);
        };
        // Changed first (in the first file's order): only the unit is marked.
        QCOMPARE(cell(0, 0).toString(), QStringLiteral("changed"));
        // A changed record shows the value from the second file and keeps the first file's value
        // in the tooltip.
        QCOMPARE(cell(0, 3).toString(), QStringLiteral("mbar"));
        QCOMPARE(cell(0, 3, Qt::ToolTipRole).toString(), QStringLiteral("before: bar"));
        QVERIFY(cell(0, 3, Qt::BackgroundRole).isValid());
        // Messstelle is "Druck" in both files, so that cell gets no background at all, only the
        // changed unit does.
        QVERIFY(!cell(0, 2, Qt::BackgroundRole).isValid());
        QCOMPARE(cell(1, 0).toString(), QStringLiteral("removed"));
        QCOMPARE(cell(1, 2).toString(), QStringLiteral("Temp"));
        QCOMPARE(cell(2, 0).toString(), QStringLiteral("added"));
        QCOMPARE(cell(2, 2).toString(), QStringLiteral("Neu"));
        // The removed and added rows must differ in colour; which colour each gets is not checked
        // here.
        QVERIFY(cell(1, 2, Qt::BackgroundRole).value<QBrush>().color() !=
                cell(2, 2, Qt::BackgroundRole).value<QBrush>().color());
    }

    // Comparing a file with itself gives the equality message; comparing it with a missing file
    // gives a message that names that file; neither opens a table.
    void equalOrUnreadableFilesAreSaidInAMessage() {
        test::TempFolder folder;
        const std::string file = folder.Write("a.msl", "MNr\tMessstelle\n1\tDruck\n");
        test::RecordedMessages messages;
        QWidget parent;
        ShowComparison(&parent, Category::Msl, file, 0, file, 0, SessionMode{Language::German});
        ShowComparison(&parent, Category::Msl, file, 0, folder.Path("gone.msl"), 0,
                       SessionMode{Language::German});
        // Exactly two messages, one for each call, in the order of the calls.
        QCOMPARE(messages.Texts().size(), 2);
        QCOMPARE(messages.Texts()[0], QString::fromUtf8("Die Dateien enthalten dieselben Datensätze."));
        QVERIFY(messages.Texts()[1].contains(QStringLiteral("gone.msl")));
        QVERIFY(parent.findChild<QTableView*>() == nullptr);
    }

    // Two CAN nodes are selected as a Ctrl+click does: the first becomes current, then the second
    // is added with Select, which keeps the first selected.
    void ctrlClickSelectsASecondFileAndTheListShowsTheCurrentOne() {
        test::TempFolder folder;
        CBrenaDoc doc;
        doc.List(Category::Can).files = {folder.Write("a.dbc", test::kTwoMessageDbc),
                                         folder.Write("b.dbc", test::kTwoMessageDbc)};
        CViewCANTree tree(doc, SessionMode{Language::English});
        tree.OnInitialUpdate();
        const TreeStructure& structure = tree.Structure();
        tree.setCurrentItem(tree.ItemForNode(structure.canNodes[0]));
        tree.setCurrentItem(tree.ItemForNode(structure.canNodes[1]), 0, QItemSelectionModel::Select);
        QCOMPARE(tree.SelectedNodes(), (std::vector<int>{structure.canNodes[0], structure.canNodes[1]}));
        // The document follows the current item, so its CAN selection is the second file, index 1.
        QCOMPARE(doc.SelectionIndex(Category::Can), 1);
        const std::optional<ComparePair> pair = CompareSelection(structure, doc, tree.SelectedNodes());
        QVERIFY(pair.has_value());
        // The file selected last is the after side of the pair.
        QCOMPARE(pair->after, doc.List(Category::Can).files[1]);
    }
};

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
