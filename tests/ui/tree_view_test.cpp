// The navigation tree widget: building, clicks, re-selection, tips, menus and removal.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>

#include "document/BrenaDoc.h"
#include "views/tree/TreeActions.h"
#include "views/tree/ui/ViewCANTree.h"

using namespace morvalen;

namespace {

// Records the hints in the order the document sends them.
struct HintLog : CDocumentObserver {
    // Every hint since the last clear. init and the tests clear it right before the step they
    // check, so a comparison sees only the hints of that step.
    std::vector<int> hints;
    void OnUpdate(int hint) override { hints.push_back(hint); }
};

// Runs handle on the next popup menu once it is open.
void WhenMenuOpens(std::function<void(QMenu*)> handle) {
    // The timer has no parent and deletes itself once it finds a menu. Because it polls from the
    // event loop, handle can run while the code that opened the menu has not yet returned.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        // activePopupWidget is null until a popup shows, and qobject_cast gives null for a popup
        // that is not a QMenu. In both cases the timer simply fires again 5 ms later.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The timer stops before handle runs, so handle runs once per call. deleteLater defers
            // deletion because this lambda is still running inside the timer's own timeout signal.
            timer->stop();
            timer->deleteLater();
            handle(menu);
        }
    });
    timer->start();
}

// Chooses the menu's first item as a user would, with the keyboard.
void ChooseFirst(QMenu* menu) {
    // The menu needs at least one action. Marking the first action makes Return trigger it, the
    // same as selecting it with the arrow keys.
    menu->setActiveAction(menu->actions().first());
    QTest::keyClick(menu, Qt::Key_Return);
}

// Collects the text of every action in menu order, so a test can compare a menu's whole contents
// against one list.
QStringList ActionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    return texts;
}

}  // namespace

// Each private slot runs as a test and init runs before each one. The document, the log and the
// temporary directory are shared by all tests for the whole run, so init has to return them to an
// empty state. Members are destroyed in reverse order, so the tree goes before the log and the
// document.
class TreeViewTest : public QObject {
    Q_OBJECT

  private:
    // The tree over m_doc, shown, registered as the first observer (before the log).
    void MakeTree(Language language = Language::German) {
        m_tree = std::make_unique<CViewCANTree>(m_doc, SessionMode{language, false});
        // The tree is added before the log, so it gets each hint first. The re-selection test
        // depends on this order when it checks the order of the hints.
        m_doc.AddObserver(m_tree.get());
        m_doc.AddObserver(&m_log);
        m_tree->resize(300, 600);
        m_tree->show();
        // Waits until the window is exposed, so that visualItemRect and the synthetic mouse
        // positions refer to real on-screen places.
        QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    }

    // Maps a node number from Structure() to its widget item. Node 0 is the root. The result may
    // be null, so Click checks it.
    QTreeWidgetItem* Item(int node) const { return m_tree->ItemForNode(node); }

    void Click(int node) {
        QTreeWidgetItem* item = Item(node);
        QVERIFY(item != nullptr);
        // Scrolling first keeps the item's rectangle inside the viewport. The click then goes to
        // the viewport, which is where an item view receives its mouse events.
        m_tree->scrollToItem(item);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, m_tree->visualItemRect(item).center());
    }

    // Right-clicks the node (or empty space for kNoNode) and hands the opened menu to choose.
    void RightClick(int node, std::function<void(QMenu*)> choose) {
        // The default point is near the bottom left of a 600-pixel-high viewport. It is taken as
        // empty space below every node and is used for kNoNode.
        QPoint pos(5, m_tree->viewport()->height() - 5);
        if (node != kNoNode) {
            m_tree->scrollToItem(Item(node));
            pos = m_tree->visualItemRect(Item(node)).center();
        }
        // The menu handler sets this flag. The QVERIFY at the end fails if no menu appeared while
        // the events below were processed.
        bool opened = false;
        WhenMenuOpens([&](QMenu* menu) {
            opened = true;
            choose(menu);
        });
        QTest::mousePress(m_tree->viewport(), Qt::RightButton, {}, pos);
        // The press and release imitate the user's button. The context menu itself is requested by
        // sending this event straight to the viewport, with the global position mapped from the
        // viewport point. sendEvent is synchronous, so the menu handler has run by the time it
        // returns.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, m_tree->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(m_tree->viewport(), &event);
        QTest::mouseRelease(m_tree->viewport(), Qt::RightButton, {}, pos);
        QVERIFY(opened);
    }

    // Writes a minimal FIBEX document with one CLUSTER per name, in the given order. Names are
    // inserted without escaping, so they must not contain XML markup characters.
    void WriteFibex(const QString& path, const std::vector<std::string>& clusters) {
        std::string document = "<FIBEX><ELEMENTS><CLUSTERS>";
        for (const std::string& name : clusters) {
            document += "<CLUSTER><SHORT-NAME>" + name + "</SHORT-NAME></CLUSTER>";
        }
        document += "</CLUSTERS></ELEMENTS></FIBEX>";
        std::ofstream(path.toStdString(), std::ios::binary) << document;
    }

    CBrenaDoc m_doc;
    HintLog m_log;
    std::unique_ptr<CViewCANTree> m_tree;
    // The directory is created once for the test object. Files written by one test stay there
    // until the object is destroyed.
    QTemporaryDir m_dir;

  private slots:
    void init() {
        // The log is unregistered before the next MakeTree adds it again, so it is never
        // registered twice. Then the tree is dropped and the document emptied.
        m_doc.RemoveObserver(&m_log);
        m_tree.reset();
        m_doc.DeleteContents();
        m_log.hints.clear();
    }

    void emptyCatalogueShowsTheRootAndFourCategories() {
        MakeTree();
        QCOMPARE(m_tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = m_tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString("Signale"));
        QVERIFY(root->isExpanded());
        QStringList labels;
        for (int i = 0; i < root->childCount(); ++i) {
            labels << root->child(i)->text(0);
            QVERIFY(root->child(i)->isExpanded());
        }
        QCOMPARE(labels, (QStringList{"Messstellen", "Sensoren", "CAN dbc", "FIBEX"}));
        // The CAN category always holds the all-files node, even with no dbc files loaded.
        QCOMPARE(root->child(2)->childCount(), 1);
        QCOMPARE(root->child(2)->child(0)->text(0), QString("Alle"));
        QVERIFY(m_tree->selectedItems().isEmpty());
        QVERIFY(!root->icon(0).isNull());
    }

    void englishLabelsAndGermanTips() {
        MakeTree(Language::English);
        QTreeWidgetItem* root = m_tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString("Signals"));
        QCOMPARE(root->child(0)->text(0), QString("Sensor location"));
        // Labels follow the chosen language, while tooltips stay German in either mode.
        QCOMPARE(root->child(0)->toolTip(0), QString("Definition des Messortes"));
        QCOMPARE(root->child(2)->child(0)->text(0), QString("All"));
        QCOMPARE(root->child(2)->child(0)->toolTip(0), QString("Zeige alle CAN Message Definitionen"));
    }

    void fileNodesShowNameAndPathTip() {
        // One path uses slashes and the other backslashes. The node text is the part after the
        // last separator of either kind, and the tooltip is the full path.
        m_doc.List(Category::Can).files = {"/data/cars.dbc", "C:\\data\\trucks.dbc"};
        MakeTree();
        QTreeWidgetItem* first = Item(m_tree->Structure().canNodes[0]);
        QCOMPARE(first->text(0), QString("cars.dbc"));
        QCOMPARE(first->toolTip(0), QString("/data/cars.dbc"));
        QTreeWidgetItem* second = Item(m_tree->Structure().canNodes[1]);
        QCOMPARE(second->text(0), QString("trucks.dbc"));
        QCOMPARE(second->toolTip(0), QString("C:\\data\\trucks.dbc"));
    }

    void clickCallsTheSelectOperation_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("index");
        QTest::newRow("second MSL file") << "msl1" << int(Category::Msl) << 1;
        QTest::newRow("sensor list") << "sensor0" << int(Category::Sensor) << 0;
        QTest::newRow("second CAN file") << "can1" << int(Category::Can) << 1;
        // The all-CAN node selects the CAN list with the kAllFiles index instead of a file index.
        QTest::newRow("all-CAN node") << "allCan" << int(Category::Can) << int(kAllFiles);
        // A cluster click selects FIBEX file 0. The cluster itself is checked through
        // SelectedClusterIndex and SelectedClusterName further down.
        QTest::newRow("second cluster") << "cluster1" << int(Category::Fibex) << 0;
    }

    void clickCallsTheSelectOperation() {
        QFETCH(QString, target);
        QFETCH(int, category);
        QFETCH(int, index);
        const QString fibex = m_dir.filePath("bus.xml");
        // The FIBEX file must exist on disk because the tree reads its clusters to build the
        // cluster nodes; three are expected here.
        WriteFibex(fibex, {"Powertrain", "Body", "Chassis"});
        m_doc.List(Category::Msl).files = {"/m/a.msl", "/m/b.msl"};
        m_doc.List(Category::Sensor).files = {"/s/x.snl"};
        m_doc.List(Category::Can).files = {"/c/one.dbc", "/c/two.dbc"};
        m_doc.List(Category::Fibex).files = {fibex.toStdString()};
        MakeTree();
        const TreeStructure& tree = m_tree->Structure();
        QCOMPARE(tree.clusters.size(), size_t(3));
        const std::map<QString, int> nodes = {
            {"msl1", tree.mslNodes[1]},
            {"sensor0", tree.sensorNodes[0]},
            {"can1", tree.canNodes[1]},
            {"allCan", tree.canNodes[2]},
            {"cluster1", tree.clusters[1].clusterNode},
        };
        // The FIBEX file node is expanded so its cluster children are visible and can be clicked.
        Item(tree.fibexNodes[0])->setExpanded(true);
        Click(nodes.at(target));

        QCOMPARE(m_doc.SelectionIndex(static_cast<Category>(category)), index);
        QCOMPARE(m_doc.GetShownCategory(), category == int(Category::Can) && index < 0
                                               ? Category::Can
                                               : static_cast<Category>(category));
        // Each click sends exactly these two hints, in this order: first the about-to-select hint,
        // then the selection hint.
        QCOMPARE(m_log.hints, (std::vector<int>{kHintAboutToSelect, kHintSelection}));
        QCOMPARE(m_tree->LastNode(), nodes.at(target));
        if (target == "cluster1") {
            QCOMPARE(m_doc.SelectedClusterName(), std::string("Body"));
            // Body is the second of the three cluster names written above, so its index is 1.
            QCOMPARE(m_doc.SelectedClusterIndex(), 1);
        }
    }

    void clickOnRootCategoryOrFibexFileChangesNothing() {
        const QString fibex = m_dir.filePath("one.xml");
        WriteFibex(fibex, {"Only"});
        m_doc.List(Category::Fibex).files = {fibex.toStdString()};
        MakeTree();
        // Node 0 is the root. None of these three clicks calls the select operation, so the log
        // stays empty and FIBEX stays unselected.
        Click(0);
        Click(m_tree->Structure().categoryNodes[int(Category::Msl)]);
        Click(m_tree->Structure().fibexNodes[0]);
        QVERIFY(m_log.hints.empty());
        QCOMPARE(m_doc.SelectionIndex(Category::Fibex), kNotSelected);
    }

    void rebuildSelectsTheNodeOfTheCurrentSelectionAgain() {
        m_doc.List(Category::Can).files = {"/c/one.dbc", "/c/two.dbc"};
        MakeTree();
        Click(m_tree->Structure().canNodes[1]);
        // Cleared so that only the hints caused by the rebuild are compared.
        m_log.hints.clear();

        // Adding a third file and sending the files-changed hint rebuilds the tree. The selected
        // index 1 must then be found again among the new nodes.
        m_doc.List(Category::Can).files.push_back("/c/three.dbc");
        m_doc.UpdateAllViews(kHintFilesChanged);
        QCOMPARE(m_tree->currentItem(), Item(m_tree->Structure().canNodes[1]));
        QVERIFY(m_tree->currentItem()->isSelected());
        // Three file nodes plus the all-files node.
        QCOMPARE(m_tree->Structure().canNodes.size(), size_t(4));
        // The re-selection runs the select operation like a click. The tree, registered first, re-selects
        // while it handles hint 1: the select operation's hints reach the later observer before hint 1 does.
        QCOMPARE(m_log.hints, (std::vector<int>{kHintAboutToSelect, kHintSelection, kHintFilesChanged}));
        QCOMPARE(m_doc.SelectionIndex(Category::Can), 1);
    }

    void readingACatalogueRebuildsTheTree() {
        MakeTree();
        // The catalogue is CRLF-separated text: two MSL entries and a current-index line of 1.
        // That line is why the second MSL node becomes current.
        m_doc.LoadCatalogue("MSL:/m/a.msl\r\nMSL:/m/b.msl\r\nMSLCurrFileIdx:1\r\n");
        QCOMPARE(m_tree->Structure().mslNodes.size(), size_t(2));
        QCOMPARE(m_tree->currentItem(), Item(m_tree->Structure().mslNodes[1]));
        QCOMPARE(m_doc.SelectionIndex(Category::Msl), 1);
        // The list refills on the reading's own hint 2; the tree selects nothing again, which
        // would read the file twice and capture the widths of a list not filled yet.
        QCOMPARE(m_log.hints, std::vector<int>{kHintSelection});
    }

    void rightClickOnTheMslCategoryOpensItsMenuAndKeepsTheSelection() {
        m_doc.List(Category::Msl).files = {"/m/a.msl"};
        MakeTree();
        Click(m_tree->Structure().mslNodes[0]);
        QTreeWidgetItem* selected = m_tree->currentItem();
        m_log.hints.clear();
        QStringList texts;
        RightClick(m_tree->Structure().categoryNodes[int(Category::Msl)], [&](QMenu* menu) {
            texts = ActionTexts(menu);
            menu->close();
        });
        // MakeTree defaults to German, so these are the German commands of the MSL category menu.
        QCOMPARE(texts, (QStringList{QString::fromUtf8("Existierende Messstellenliste hinzuf\xC3\xBCgen"),
                                     QString::fromUtf8("Neue leere Messstellenliste anlegen")}));
        // The right-click neither moves the current item nor sends any hint.
        QCOMPARE(m_tree->currentItem(), selected);
        QVERIFY(selected->isSelected());
        QVERIFY(m_log.hints.empty());
    }

    // Menus in English: category nodes offer add commands, while the root, the all-CAN node and
    // empty space offer only delete from view.
    void eachNodeOpensItsMenu_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("CAN category") << "can" << QStringList{"Add CAN dbc"};
        QTest::newRow("Sensor category")
            << "sensor" << QStringList{"Add existing sensor list", "Add empty sensor list"};
        QTest::newRow("FIBEX category") << "fibex" << QStringList{"Add FIBEX File"};
        QTest::newRow("root") << "root" << QStringList{"Delete from view"};
        QTest::newRow("all-CAN node") << "allCan" << QStringList{"Delete from view"};
        QTest::newRow("empty space") << "none" << QStringList{"Delete from view"};
    }

    void eachNodeOpensItsMenu() {
        QFETCH(QString, target);
        QFETCH(QStringList, texts);
        MakeTree(Language::English);
        const TreeStructure& tree = m_tree->Structure();
        const std::map<QString, int> nodes = {
            {"can", tree.categoryNodes[int(Category::Can)]},
            {"sensor", tree.categoryNodes[int(Category::Sensor)]},
            {"fibex", tree.categoryNodes[int(Category::Fibex)]},
            {"root", 0},
            {"allCan", tree.canNodes.back()},
            {"none", kNoNode},
        };
        QStringList shown;
        RightClick(nodes.at(target), [&](QMenu* menu) {
            shown = ActionTexts(menu);
            menu->close();
        });
        QCOMPARE(shown, texts);
    }

    void deleteFromViewOfTheSelectedFileSelectsNothing() {
        QFETCH(int, removed);
        m_doc.List(Category::Msl).files = {"/m/a.msl", "/m/b.msl", "/m/c.msl"};
        MakeTree();
        Click(m_tree->Structure().mslNodes[static_cast<std::size_t>(removed)]);
        m_log.hints.clear();
        // A file node's menu holds exactly one command, delete from view, and ChooseFirst runs it.
        RightClick(m_tree->Structure().mslNodes[static_cast<std::size_t>(removed)], [](QMenu* menu) {
            QCOMPARE(menu->actions().size(), 1);
            ChooseFirst(menu);
        });
        // QTRY_COMPARE keeps processing events until the chosen command has run or the timeout
        // ends.
        QTRY_COMPARE(m_doc.List(Category::Msl).files.size(), size_t(2));
        QCOMPARE(m_doc.SelectionIndex(Category::Msl), kNotSelected);
        QVERIFY(m_tree->selectedItems().isEmpty());
        // No other file takes the removed one's place: the list empties instead.
        QCOMPARE(m_log.hints, (std::vector<int>{kHintFilesChanged, kHintShownFileRemoved}));
    }

    // QtTest finds this data function by its name, so it may come after the test. Both rows remove
    // the file that is currently selected.
    void deleteFromViewOfTheSelectedFileSelectsNothing_data() {
        QTest::addColumn<int>("removed");
        QTest::newRow("second of three") << 1;
        QTest::newRow("last") << 2;
    }

    void deleteFromViewOfAnEarlierFileKeepsTheSelectedOne() {
        m_doc.List(Category::Msl).files = {"/m/a.msl", "/m/b.msl", "/m/c.msl"};
        MakeTree();
        Click(m_tree->Structure().mslNodes[2]);
        RightClick(m_tree->Structure().mslNodes[0], [](QMenu* menu) { ChooseFirst(menu); });
        QTRY_COMPARE(m_doc.List(Category::Msl).files.size(), size_t(2));
        // Removing file 0 shifts the selected c.msl from index 2 to index 1, and it stays current.
        QCOMPARE(m_doc.SelectionIndex(Category::Msl), 1);
        QVERIFY(m_tree->currentItem() != nullptr);
        QCOMPARE(m_tree->currentItem()->text(0), QString("c.msl"));
    }

    void deleteFromViewOnTheAllCanNodeOrEmptySpaceDoesNothing() {
        m_doc.List(Category::Can).files = {"/c/one.dbc"};
        MakeTree();
        // In both places the single command changes nothing: no file goes and no hint is sent. The
        // log is empty from the start because nothing was clicked.
        for (const int node : {m_tree->Structure().canNodes.back(), kNoNode}) {
            RightClick(node, [](QMenu* menu) { ChooseFirst(menu); });
        }
        QCOMPARE(m_doc.List(Category::Can).files.size(), size_t(1));
        QVERIFY(m_log.hints.empty());
    }

    // Keyboard only: the Menu key and Shift+F10 open the current node's menu with its first
    // command marked, so Return runs it; a category node gets its own menu.
    void keyboardOpensTheCurrentNodesMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void keyboardOpensTheCurrentNodesMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        m_doc.List(Category::Can).files = {"/c/one.dbc", "/c/two.dbc"};
        MakeTree();
        // Focus makes the key clicks reach the tree. setCurrentItem moves the current node without
        // a click, so no select operation runs.
        m_tree->setFocus();
        m_tree->setCurrentItem(Item(m_tree->Structure().canNodes[1]));
        QStringList texts;
        WhenMenuOpens([&](QMenu* menu) {
            texts = ActionTexts(menu);
            // A non-null active action shows the first command was already marked when the menu
            // opened, so Return runs it.
            QVERIFY(menu->activeAction() != nullptr);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(m_tree.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The German text of the single command on a file node, because the language is the
        // default German.
        QCOMPARE(texts, QStringList{"Aus Ansicht löschen"});
        // Return ran delete from view on two.dbc, which leaves only one.dbc.
        QTRY_COMPARE(m_doc.List(Category::Can).files, (std::vector<std::string>{"/c/one.dbc"}));

        m_tree->setCurrentItem(Item(m_tree->Structure().categoryNodes[static_cast<int>(Category::Msl)]));
        WhenMenuOpens([&](QMenu* menu) {
            texts = ActionTexts(menu);
            menu->close();
        });
        QTest::keyClick(m_tree.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The MSL category node gets its own two-command menu.
        QCOMPARE(texts.size(), 2);
    }

    // Delete removes the current file node; on any other node it does nothing.
    void deleteKeyRemovesOnlyFileNodes() {
        m_doc.List(Category::Msl).files = {"/m/a.msl", "/m/b.msl"};
        MakeTree();
        m_tree->setFocus();
        for (const int node : {m_tree->Structure().categoryNodes[static_cast<int>(Category::Msl)],
                               m_tree->Structure().canNodes.back(), 0}) {
            m_tree->setCurrentItem(Item(node));
            QTest::keyClick(m_tree.get(), Qt::Key_Delete);
        }
        // Delete on the MSL category, the all-CAN node and the root removed nothing.
        QCOMPARE(m_doc.List(Category::Msl).files.size(), size_t(2));
        m_tree->setCurrentItem(Item(m_tree->Structure().mslNodes[0]));
        QTest::keyClick(m_tree.get(), Qt::Key_Delete);
        // A plain QCOMPARE is enough here: the removal is done by the time keyClick returns.
        QCOMPARE(m_doc.List(Category::Msl).files, (std::vector<std::string>{"/m/b.msl"}));
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc include supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TreeViewTest)
#include "tree_view_test.moc"
