// The problems in the window: marks on the tree's file nodes, the list pane's count, the
// problems view with the row of a chosen problem, the reason an empty list gives, and the view
// shown again in the next window.
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/Settings.h"
#include "resources/ui/QtText.h"
#include "tests/ui/RecordedMessages.h"
#include "tests/ui/TestSettings.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ProblemsPane.h"
#include "views/list/ui/ViewCANList.h"
#include "views/tree/ui/ViewCANTree.h"

using namespace morvalen;

// The settings and the three CAN files are made once in initTestCase; each test then gets a new
// document and frame over them.
class ProblemsViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Settings are pointed at the temporary folder before CSettings is constructed.
        test::PointSettingsAt(m_dir.path());
        test::StoreHardwareCard(16);
        m_settings = std::make_unique<CSettings>();
        // Zeta lies outside its one-byte message and on Alpha's bits.
        m_broken = Write("broken.dbc",
                         "BO_ 1 M: 1 X\n SG_ Alpha : 0|8@1+ (1,0) [0|0] \"\" X\n"
                         " SG_ Zeta : 4|8@1+ (1,0) [0|0] \"\" X\n");
        // The length is passed so that the NUL bytes are written too.
        m_utf16 = Write("wide.dbc", QByteArray("\xFF\xFE"
                                               "B\0O\0_\0",
                                               8));
        // This path is never written, so the document lists a missing file.
        m_missing = ToPath(m_dir.filePath(QStringLiteral("gone.dbc")));
    }

    void init() {
        m_doc = std::make_unique<CBrenaDoc>();
        // One file with signal problems, one with problems reading it, and one that is missing.
        m_doc->List(Category::Can).files = {m_broken, m_utf16, m_missing};
        m_frame = std::make_unique<CMainFrame>(*m_doc, *m_settings, Language::English,
                                               m_dir.filePath(QStringLiteral("Morvalen.ini")));
        m_frame->ActivateFrame();
    }

    void cleanup() {
        m_frame.reset();
        m_doc.reset();
    }

    void fileNodesCarryTheirCountOfProblems() {
        CViewCANTree& tree = m_frame->TreeView();
        // Finds the tree item whose text is the file name after the path's last slash and returns
        // its tooltip.
        const auto tipOf = [&tree](const std::string& path) {
            for (int node = 0; node < static_cast<int>(tree.Structure().nodes.size()); ++node) {
                QTreeWidgetItem* item = tree.ItemForNode(node);
                if (item != nullptr && item->text(0) == FromPath(path.substr(path.rfind('/') + 1)))
                    return item->toolTip(0);
            }
            return QString();
        };
        // QTRY is used because the problem counts arrive after the tree is built.
        QTRY_VERIFY(tipOf(m_broken).contains(QStringLiteral("Errors: 1, warnings: 1")));
        QTRY_VERIFY(tipOf(m_utf16).contains(QStringLiteral("Errors: 1, warnings: 0")));
        QTRY_VERIFY(tipOf(m_missing).contains(QStringLiteral("Errors: 1, warnings: 0")));
    }

    void aChosenProblemSelectsItsRow() {
        QVERIFY(m_frame->TreeView().SelectFile(m_broken));
        auto* listPane = m_frame->findChild<CListPane*>();
        // The signals' places are checked away from the fill: their problems arrive after it.
        QTRY_COMPARE(listPane->ProblemCountText(), QStringLiteral("2 problems"));
        ProblemsPane& pane = *m_frame->findChild<ProblemsPane*>();
        // The problems view stays hidden until the count button is clicked.
        QVERIFY(!pane.isVisibleTo(m_frame.get()));
        // The count opens the view.
        listPane->findChild<QToolButton*>()->click();
        QVERIFY(pane.isVisibleTo(m_frame.get()));
        QCOMPARE(pane.Lines().topLevelItemCount(), 2);
        QCOMPARE(pane.Lines().topLevelItem(0)->text(2), QStringLiteral("3"));
        CViewCANList& list = m_frame->ListView();
        // Sorted by name, Zeta is the second row.
        emit pane.Lines().itemActivated(pane.Lines().topLevelItem(0), 0);
        QCOMPARE(list.CurrentTableRow(), 1);
        QCOMPARE(QString::fromUtf8(list.Shown().rows[1][0]), QStringLiteral("Zeta"));
        list.SortByColumn(0);  // and again: the row follows
        // After the sort, the second problem is the one that leads to Zeta.
        emit pane.Lines().itemActivated(pane.Lines().topLevelItem(1), 0);
        QCOMPARE(QString::fromUtf8(list.Shown().rows[static_cast<std::size_t>(list.CurrentTableRow())][0]),
                 QStringLiteral("Zeta"));
    }

    void theWholeCatalogueListsEveryFileAndLeadsToIt() {
        ProblemsPane& pane = *m_frame->findChild<ProblemsPane*>();
        pane.SetShowsCatalogue(true);
        // Four lines across all files: two for broken.dbc and one each for the other two.
        QTRY_COMPARE(pane.Lines().topLevelItemCount(), 4);
        // A problem of another file shows that file and selects the problem's row.
        QTreeWidgetItem* zeta = pane.Lines().topLevelItem(1);
        QCOMPARE(zeta->text(1), QStringLiteral("broken.dbc"));
        emit pane.Lines().itemActivated(zeta, 0);
        CViewCANList& list = m_frame->ListView();
        // The list now shows broken.dbc's two signals, Alpha and Zeta.
        QCOMPARE(list.Shown().rows.size(), std::size_t(2));
        QCOMPARE(QString::fromUtf8(list.Shown().rows[static_cast<std::size_t>(list.CurrentTableRow())][0]),
                 QStringLiteral("Zeta"));
    }

    void anEmptyListSaysWhy() {
        QVERIFY(m_frame->TreeView().SelectFile(m_broken));
        QVERIFY(m_frame->TreeView().SelectFile(m_utf16));
        CViewCANList& list = m_frame->ListView();
        QCOMPARE(list.Shown().rows.size(), std::size_t(0));
        QVERIFY2(list.EmptyReason().contains(QStringLiteral("UTF-16")), qPrintable(list.EmptyReason()));
        QVERIFY(m_frame->TreeView().SelectFile(m_broken));
        // A list that fills gives no reason.
        QVERIFY(list.EmptyReason().isEmpty());
    }

    void theViewIsShownAgainInTheNextWindow() {
        QAction* entry = nullptr;
        // Looks through the actions of the third menu for the one on Ctrl+Shift+P.
        for (QAction* action : m_frame->menuBar()->actions()[2]->menu()->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P))
                entry = action;
        QVERIFY(entry != nullptr);
        entry->trigger();
        m_frame->findChild<ProblemsPane*>()->SetShowsCatalogue(true);
        // The placement is stored before the frame is destroyed, so the next frame finds it.
        m_frame->StorePlacement();
        m_frame.reset();
        m_frame = std::make_unique<CMainFrame>(*m_doc, *m_settings, Language::English,
                                               m_dir.filePath(QStringLiteral("Morvalen.ini")));
        ProblemsPane& pane = *m_frame->findChild<ProblemsPane*>();
        QVERIFY(pane.isVisibleTo(m_frame.get()));
        QVERIFY(pane.ShowsCatalogue());
        pane.SetShowsCatalogue(false);
        m_frame->menuBar()->actions()[2]->menu()->actions().constLast()->trigger();
        m_frame->StorePlacement();
    }

  private:
    // If the file cannot be opened, nothing is written, but the path is still returned.
    std::string Write(const char* name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return ToPath(path);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CSettings> m_settings;
    std::unique_ptr<CBrenaDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::string m_broken;
    std::string m_utf16;
    std::string m_missing;
    // Records every message and question shown while the test case lives, in place of showing
    // them.
    test::RecordedMessages m_messages;
};

QTEST_MAIN(ProblemsViewTest)
#include "problems_view_test.moc"
