#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/SessionMode.h"
#include "formats/fibex/ClusterNameCache.h"
#include "views/tree/TreeActions.h"
#include "views/tree/TreeStructure.h"

namespace morvalen {

// The navigation tree: the catalogue's categories, files and FIBEX clusters. Choosing a
// node runs the document's select operation; a right click opens the category's menu or
// "Delete from view", as do the Menu key and Shift+F10 for the current node; Delete on a file
// node removes it from the catalogue. The owner registers it as a document observer.
class CViewCANTree : public QTreeWidget, public CDocumentObserver {
    Q_OBJECT

  public:
    CViewCANTree(CBrenaDoc& doc, SessionMode mode, QWidget* parent = nullptr);
    ~CViewCANTree() override;

    // Hint 1 rebuilds and selects the node of the current selection again; hint 2 rebuilds
    // only when the document's file lists are no longer those shown (a catalogue was read).
    void OnUpdate(int hint) override;

    // Builds the tree from the catalogue and selects the node of the current selection.
    void OnInitialUpdate();

    // "Delete from view": removes the file of the last selected or right-clicked node.
    void OnDeleteFromView();

    // Runs a command of the context menus.
    void RunCommand(int command);

    const TreeStructure& Structure() const { return m_tree; }
    QTreeWidgetItem* ItemForNode(int node) const;
    int NodeOfItem(const QTreeWidgetItem* item) const;
    int LastNode() const { return m_lastNode; }
    // The width the open nodes' labels need, indentation and icons included.
    int LabelsWidth() const { return sizeHintForColumn(0); }

    // Marks the nodes of the file at path with its problems (no mark without any) and tells
    // their count in the node's tooltip; kept through every rebuild of the tree.
    void SetFileProblems(const std::string& path, std::size_t errors, std::size_t warnings);
    // Selects the node of the file at path, as a click on it would; false when it has none.
    bool SelectFile(const std::string& path);
    // The selected nodes in the tree's order (Ctrl+click selects a second one).
    std::vector<int> SelectedNodes() const;

  signals:
    // "Compare" was chosen for two selected files of one category, or two FIBEX clusters.
    void compareRequested(const ComparePair& pair);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Build();
    // The path of a file node's file; empty for other nodes.
    std::string PathOfNode(int node) const;
    void ShowProblemMark(int node);
    void OnSelectionChanged();
    bool ShowsCatalogue() const;
    void MarkSelectionQuietly();
    void OpenMenuOfCurrentNode();
    // Opens the menu of node at a screen position and runs the chosen command.
    void OpenMenu(int node, const QPoint& globalPos, bool fromKeyboard = false);

    CBrenaDoc& m_doc;
    SessionMode m_mode;
    QList<QIcon> m_icons;
    ClusterNameCache m_clusterNames;
    TreeStructure m_tree;
    std::vector<QTreeWidgetItem*> m_items;                  // by node index
    std::vector<std::string> m_shownFiles[kCategoryCount];  // the file lists m_tree was built from
    struct FileProblemCount {
        std::size_t errors = 0;
        std::size_t warnings = 0;
    };
    std::map<std::string, FileProblemCount> m_problems;  // by path, of files with problems
    int m_lastNode = kNoNode;
    bool m_building = false;
};

}  // namespace morvalen
