/*
 * Shows the TreeStructure from BuildTree in a Qt tree widget. Build makes one item per node,
 * stores the node index in the item's UserRole, and keeps the items by index in m_items, so nodes
 * and items map both ways. A selection change runs the document's select operation unless
 * m_building is set, which holds during rebuilds and quiet marking. m_lastNode is the node that
 * Delete and menu commands act on. Problem counts are kept by path in m_problems and reapplied on
 * each rebuild, and m_shownFiles lets OnUpdate tell whether the catalogue has changed.
 */
#include "views/tree/ui/ViewCANTree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <optional>

#include "document/ui/CatalogueCommandsUi.h"
#include "resources/StringIds.h"
#include "resources/ui/GroupedNumber.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/WaitCursor.h"
#include "views/tree/TreeActions.h"
#include "views/tree/ui/TreeIcons.h"

namespace morvalen {
// m_icons is initialised before Build runs, because Build takes every node's picture from it.
CViewCANTree::CViewCANTree(CBrenaDoc& doc, SessionMode mode, QWidget* parent)
    : QTreeWidget(parent), m_doc(doc), m_mode(mode), m_icons(MakeTreeIcons()) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // Ctrl+click selects a second file, to compare the two; the list shows the current one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CViewCANTree::OnSelectionChanged);
    Build();
}

CViewCANTree::~CViewCANTree() {
    // Unregisters the view so the document does not call OnUpdate on a destroyed view.
    m_doc.RemoveObserver(this);
}

void CViewCANTree::OnUpdate(int hint) {
    switch (hint) {
        case kHintInitial:
            // Only repaints; the tree is left unchanged.
            viewport()->update();
            break;
        case kHintFilesChanged:
            // Rebuilds and selects again, which runs the select operation anew.
            OnInitialUpdate();
            break;
        case kHintSelection:
            // A catalogue was read: the list refills on this same hint, so the tree only
            // shows the new catalogue and marks the selection without selecting again.
            if (!ShowsCatalogue()) {
                Build();
                MarkSelectionQuietly();
            }
            break;
        default:
            break;
    }
}

void CViewCANTree::OnInitialUpdate() {
    Build();
    // Selecting the node reports a selection change, which runs the select operation as a
    // click would.
    if (QTreeWidgetItem* item = ItemForNode(FindNodeToReselect(m_tree, m_doc))) {
        // Build has already cleared m_building, so this selection change reaches
        // OnSelectionChanged.
        setCurrentItem(item);
    }
}

// Selects the node with m_building set, so OnSelectionChanged returns early and the select
// operation is not run a second time. m_lastNode is set here because the handler is skipped. When
// no node is found, m_lastNode keeps the kNoNode that Build left.
void CViewCANTree::MarkSelectionQuietly() {
    const int node = FindNodeToReselect(m_tree, m_doc);
    QTreeWidgetItem* item = ItemForNode(node);
    if (item == nullptr) {
        return;
    }
    m_lastNode = node;
    m_building = true;
    setCurrentItem(item);
    m_building = false;
}

// Compares each category's list with the snapshot taken in Build; any difference in count, order
// or text counts as a new catalogue.
bool CViewCANTree::ShowsCatalogue() const {
    for (int category = 0; category < kCategoryCount; ++category) {
        if (m_doc.List(static_cast<Category>(category)).files != m_shownFiles[category]) {
            return false;
        }
    }
    return true;
}

void CViewCANTree::Build() {
    const CWaitCursor wait;
    // m_building also covers clear(), which removes selected items and so emits selection changes.
    // m_lastNode is reset because the old node indices no longer hold.
    m_building = true;
    clear();
    m_items.clear();
    m_lastNode = kNoNode;
    // The cluster cache is a member, so it lives across rebuilds.
    m_tree = BuildTree(m_doc, m_mode.language,
                       [this](const std::string& path) { return m_clusterNames.ClusterNames(path); });
    for (int category = 0; category < kCategoryCount; ++category) {
        m_shownFiles[category] = m_doc.List(static_cast<Category>(category)).files;
    }
    m_items.reserve(m_tree.nodes.size());
    // Parents come before their children, so m_items already holds a parent's item when its child
    // is created. A node with no parent becomes a top-level item.
    for (size_t i = 0; i < m_tree.nodes.size(); ++i) {
        const TreeNode& node = m_tree.nodes[i];
        auto* item = node.parent == kNoNode ? new QTreeWidgetItem(this)
                                            : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
        item->setText(0, FromUtf8(node.label));
        if (!node.tip.empty()) {
            item->setToolTip(0, FromUtf8(node.tip));
        }
        item->setIcon(0, m_icons.value(static_cast<int>(node.image)));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        m_items.push_back(item);
        // Reapplies the marks kept in m_problems; nodes without a file path return at once.
        ShowProblemMark(static_cast<int>(i));
    }
    // Children first, so that a parent opens onto children that are already open.
    for (size_t i = m_tree.nodes.size(); i-- > 0;) {
        m_items[i]->setExpanded(m_tree.nodes[i].expanded);
    }
    m_building = false;
}

// Only File nodes whose fileIndex lies inside the document's current list have a path. Cluster
// nodes also carry a fileIndex but get an empty path, so they never show a mark.
std::string CViewCANTree::PathOfNode(int node) const {
    if (node < 0 || static_cast<size_t>(node) >= m_tree.nodes.size())
        return {};
    const TreeNode& tree = m_tree.nodes[static_cast<size_t>(node)];
    const std::vector<std::string>& files = m_doc.List(tree.category).files;
    if (tree.kind != TreeNodeKind::File || tree.fileIndex < 0 ||
        static_cast<size_t>(tree.fileIndex) >= files.size())
        return {};
    return files[static_cast<size_t>(tree.fileIndex)];
}

void CViewCANTree::ShowProblemMark(int node) {
    const std::string path = PathOfNode(node);
    if (path.empty())
        return;
    const TreeNode& tree = m_tree.nodes[static_cast<size_t>(node)];
    QTreeWidgetItem* item = m_items[static_cast<size_t>(node)];
    const QIcon& plain = m_icons.value(static_cast<int>(tree.image));
    const auto found = m_problems.find(path);
    // With no entry, the plain icon and the plain tip come back, which is how a cleared file loses
    // its mark.
    if (found == m_problems.end()) {
        item->setIcon(0, plain);
        item->setToolTip(0, FromUtf8(tree.tip));
        return;
    }
    // Any error selects the red disc; for example, 0 errors and 2 warnings give the yellow
    // triangle.
    item->setIcon(0, WithProblemMark(plain, found->second.errors > 0));
    const QString count = Text(m_mode.language, kIdsProblemsTooltip)
                              .arg(GroupedNumber(m_mode.language, found->second.errors),
                                   GroupedNumber(m_mode.language, found->second.warnings));
    // The node's own tip comes first, then the count on a new line; a node without a tip shows the
    // count alone.
    item->setToolTip(0, tree.tip.empty() ? count : FromUtf8(tree.tip) + QLatin1Char('\n') + count);
}

void CViewCANTree::SetFileProblems(const std::string& path, std::size_t errors, std::size_t warnings) {
    // A zero total removes the entry, so the rebuilds that follow show the file unmarked.
    if (errors + warnings == 0)
        m_problems.erase(path);
    else
        m_problems[path] = {errors, warnings};
    // Updates every node whose file is at path, not only the first.
    for (size_t node = 0; node < m_items.size(); ++node)
        if (PathOfNode(static_cast<int>(node)) == path)
            ShowProblemMark(static_cast<int>(node));
}

bool CViewCANTree::SelectFile(const std::string& path) {
    for (size_t node = 0; node < m_items.size(); ++node) {
        if (PathOfNode(static_cast<int>(node)) == path) {
            // Stops at the first matching node. setCurrentItem emits the selection change, which
            // runs the select operation.
            setCurrentItem(m_items[node]);
            return true;
        }
    }
    return false;
}

QTreeWidgetItem* CViewCANTree::ItemForNode(int node) const {
    if (node < 0 || static_cast<size_t>(node) >= m_items.size()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(node)];
}

int CViewCANTree::NodeOfItem(const QTreeWidgetItem* item) const {
    // A null item, such as a right click on empty space, maps to kNoNode.
    return item == nullptr ? kNoNode : item->data(0, Qt::UserRole).toInt();
}

void CViewCANTree::OnSelectionChanged() {
    if (m_building) {
        return;
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* shown = currentItem();
    // With extended selection, the current item may be unselected after a Ctrl+click; in that case
    // the first selected item is used, and an empty selection gives kNoNode.
    if (shown == nullptr || !shown->isSelected())
        shown = selected.isEmpty() ? nullptr : selected.first();
    m_lastNode = NodeOfItem(shown);
    ApplySelection(m_doc, NodeToSelection(m_tree, m_lastNode));
}

void CViewCANTree::mousePressEvent(QMouseEvent* event) {
    // A right click opens a menu for the node under the mouse but leaves the selection.
    if (event->button() == Qt::RightButton) {
        // Accepting the press keeps the base class from changing the selection; the context menu
        // event still follows on its own.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CViewCANTree::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A menu opened from the keyboard belongs to the current node; a mouse menu belongs to the
    // item under the pointer, or to kNoNode over empty space.
    if (event->reason() != QContextMenuEvent::Mouse) {
        OpenMenuOfCurrentNode();
        return;
    }
    OpenMenu(NodeOfItem(itemAt(event->pos())), event->globalPos());
}

void CViewCANTree::keyPressEvent(QKeyEvent* event) {
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        event->accept();
        OpenMenuOfCurrentNode();
        return;
    }
    // Delete on a file node removes it from the catalogue, as "Delete from view" does.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        const int node = NodeOfItem(currentItem());
        // Delete acts only where NodeToRemoval allows a removal; otherwise the key goes on to the
        // base class. m_lastNode is set because OnDeleteFromView reads it.
        if (NodeToRemoval(m_tree, node).remove) {
            event->accept();
            m_lastNode = node;
            OnDeleteFromView();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

// The keyboard's way to a context menu: the menu of the current node, as a right click on it.
void CViewCANTree::OpenMenuOfCurrentNode() {
    QTreeWidgetItem* item = currentItem();
    QPoint point(0, 0);
    if (item != nullptr) {
        // Scrolls the item into view and puts the menu under it. Without a current item, the menu
        // opens at the viewport's top-left corner.
        scrollToItem(item);
        point = visualItemRect(item).bottomLeft();
    }
    OpenMenu(NodeOfItem(item), viewport()->mapToGlobal(point), true);
}

std::vector<int> CViewCANTree::SelectedNodes() const {
    std::vector<int> nodes;
    for (const QTreeWidgetItem* item : selectedItems())
        nodes.push_back(NodeOfItem(item));
    // selectedItems follows the order of selection; sorting by index gives the tree's building
    // order.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

void CViewCANTree::OpenMenu(int node, const QPoint& globalPos, bool fromKeyboard) {
    // Set first, so a command chosen from the menu acts on this node even though a right click
    // leaves the selection unchanged.
    m_lastNode = node;
    QMenu menu(this);
    // Two selected files, the menu's node one of them: they can be compared.
    const std::vector<int> selected = SelectedNodes();
    const std::optional<ComparePair> pair =
        std::find(selected.begin(), selected.end(), node) != selected.end()
            ? CompareSelection(m_tree, m_doc, selected)
            : std::nullopt;
    if (pair) {
        connect(menu.addAction(Text(m_mode.language, kIdsMenuCompare)), &QAction::triggered, this,
                [this, &pair] { emit compareRequested(*pair); });
        menu.addSeparator();
    }
    for (const int command : MenuCommands(MenuForNode(m_tree, m_lastNode))) {
        // Each command's id is stored in its action's data; the Compare action has none.
        menu.addAction(Text(m_mode.language, command))->setData(command);
    }
    // From the keyboard the first command is marked, so that Return runs it.
    if (fromKeyboard && !menu.actions().isEmpty()) {
        connect(&menu, &QMenu::aboutToShow, &menu,
                [&menu] { menu.setActiveAction(menu.actions().constFirst()); });
    }
    // The commands carry their ids; Compare runs on its own.
    if (const QAction* chosen = menu.exec(globalPos); chosen != nullptr && chosen->data().isValid()) {
        RunCommand(chosen->data().toInt());
    }
}

void CViewCANTree::RunCommand(int command) {
    // "Delete from view" needs the tree's node, so it is handled here; every other command goes to
    // RunCatalogueCommand with the main window as parent.
    if (command == kCmdDeleteFromView) {
        OnDeleteFromView();
        return;
    }
    RunCatalogueCommand(command, m_doc, m_mode, window());
}

void CViewCANTree::OnDeleteFromView() {
    // Uses m_lastNode, which the menu, the Delete key or the last selection set.
    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_lastNode));
}

}  // namespace morvalen
