/*
 * Tests the tree-view actions that turn node indices of a built TreeStructure into document
 * operations: selection, removal, compare pairs, reselecting after a load, and context menus. The
 * fixture fills a catalogue of two MSL files, one sensor list, two CAN files and two FIBEX files,
 * gives the second FIBEX file three clusters through FakeClusters, and builds the tree. Removals
 * change the document's lists, so the tree is rebuilt before the next node is mapped; otherwise
 * stored node indices would point at the old layout. HintLog records the hints the document sends,
 * so the tests can compare exact sequences.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/views/tree/TreeTestCatalogue.h"
#include "views/tree/TreeActions.h"

namespace morvalen {
namespace {

using testing::FakeClusters;
using testing::FillCatalogue;

// Records the hints a document sends.
struct HintLog : CDocumentObserver {
    std::vector<int> hints;
    // Hints are appended in arrival order, so the tests can compare whole sequences.
    void OnUpdate(int hint) override { hints.push_back(hint); }
};

// Two MSL, one sensor list, two CAN files, two FIBEX files (the second with three clusters).
class TreeActions : public ::testing::Test {
  protected:
    void SetUp() override {
        FillCatalogue(m_doc, {"/m/a.msl", "/m/b.msl"}, {"/s/x.snl"}, {"/c/one.dbc", "/c/two.dbc"},
                      {"/f/empty.xml", "/f/car.xml"});
        // Only car.xml gets clusters, so empty.xml is the FIBEX file without cluster nodes.
        m_clusters.names["/f/car.xml"] = {"Powertrain", "Body", "Chassis"};
        // The cluster names must be set before the tree is built, because BuildTree reads them
        // through the lookup at build time.
        Rebuild();
    }

    void Rebuild() { m_tree = BuildTree(m_doc, Language::German, m_clusters.Lookup()); }
    // This member shadows the enum name inside the fixture, so the parameter type is spelled
    // morvalen::Category. The result is the node index of that category's node.
    int Category(morvalen::Category category) const {
        return m_tree.categoryNodes[static_cast<int>(category)];
    }

    CBrenaDoc m_doc;
    FakeClusters m_clusters;
    TreeStructure m_tree;
};

TEST_F(TreeActions, NodeToSelectionMapsEachKindOfNode) {
    using Kind = NodeSelection::Kind;
    struct Case {
        const char* name;
        int node;
        Kind kind;
        int32_t index;
        const char* clusterName;
        int32_t clusterIndex;
    };
    // Root, no node, an index past the end and category nodes all give None. A FIBEX file with
    // clusters also gives None, while the one without clusters maps to cluster kNoCluster of its
    // own file.
    const Case cases[] = {
        {"root", 0, Kind::None, 0, "", 0},
        {"no node", kNoNode, Kind::None, 0, "", 0},
        {"node past the end", static_cast<int>(m_tree.nodes.size()), Kind::None, 0, "", 0},
        {"MSL category", Category(Category::Msl), Kind::None, 0, "", 0},
        {"CAN category", Category(Category::Can), Kind::None, 0, "", 0},
        {"first CAN file", m_tree.canNodes[0], Kind::CanFile, 0, "", 0},
        {"second CAN file", m_tree.canNodes[1], Kind::CanFile, 1, "", 0},
        {"all-CAN node", m_tree.canNodes[2], Kind::CanFile, kAllFiles, "", 0},
        {"FIBEX file", m_tree.fibexNodes[1], Kind::None, 0, "", 0},
        {"FIBEX file without nodes", m_tree.fibexNodes[0], Kind::FibexCluster, 0, "", kNoCluster},
        {"second cluster of file 1", m_tree.clusters[1].clusterNode, Kind::FibexCluster, 1, "Body", 1},
        {"third cluster of file 1", m_tree.clusters[2].clusterNode, Kind::FibexCluster, 1, "Chassis", 2},
        {"all-FIBEX node", m_tree.allFibexNode, Kind::FibexCluster, kAllFiles, "", kNoCluster},
        {"second MSL file", m_tree.mslNodes[1], Kind::MslFile, 1, "", 0},
        {"sensor list", m_tree.sensorNodes[0], Kind::SensorFile, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeSelection selection = NodeToSelection(m_tree, c.node);
        EXPECT_EQ(selection.kind, c.kind);
        // index is checked only for kinds other than None, and the cluster fields only for
        // FibexCluster.
        if (c.kind != Kind::None) {
            EXPECT_EQ(selection.index, c.index);
        }
        if (c.kind == Kind::FibexCluster) {
            EXPECT_EQ(selection.clusterName, c.clusterName);
            EXPECT_EQ(selection.clusterIndex, c.clusterIndex);
        }
    }
}

TEST_F(TreeActions, TwoFilesOfOneCategoryOrTwoClustersCanBeCompared) {
    const int cluster1 = m_tree.clusters[1].clusterNode;
    const int cluster2 = m_tree.clusters[2].clusterNode;
    // Defaulted members let the non-comparable cases give only a name, nodes and false.
    const struct {
        const char* name;
        std::vector<int> nodes;
        bool comparable;
        morvalen::Category category = morvalen::Category::Can;
        std::string before = {};
        std::string after = {};
        int32_t clusterBefore = 0;
        int32_t clusterAfter = 0;
    } cases[] = {
        {"two CAN files",
         {m_tree.canNodes[0], m_tree.canNodes[1]},
         true,
         morvalen::Category::Can,
         "/c/one.dbc",
         "/c/two.dbc",
         0,
         0},
        {"two MSL files",
         {m_tree.mslNodes[1], m_tree.mslNodes[0]},
         true,
         morvalen::Category::Msl,
         "/m/b.msl",
         "/m/a.msl",
         0,
         0},
        {"two clusters of one FIBEX file",
         {cluster1, cluster2},
         true,
         morvalen::Category::Fibex,
         "/f/car.xml",
         "/f/car.xml",
         1,
         2},
        {"one file", {m_tree.canNodes[0]}, false},
        {"three files", {m_tree.mslNodes[0], m_tree.mslNodes[1], m_tree.mslNodes[0]}, false},
        {"files of two categories", {m_tree.canNodes[0], m_tree.mslNodes[0]}, false},
        {"a file and All", {m_tree.canNodes[0], m_tree.canNodes[2]}, false},
        {"a file and its category", {m_tree.canNodes[0], Category(morvalen::Category::Can)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ComparePair> pair = CompareSelection(m_tree, m_doc, c.nodes);
        ASSERT_EQ(pair.has_value(), c.comparable);
        if (!pair)
            continue;
        EXPECT_EQ(pair->category, c.category);
        EXPECT_EQ(pair->before, c.before);
        EXPECT_EQ(pair->after, c.after);
        EXPECT_EQ(pair->clusterBefore, c.clusterBefore);
        EXPECT_EQ(pair->clusterAfter, c.clusterAfter);
    }
}

TEST_F(TreeActions, ApplySelectionRunsTheSelectOperation) {
    HintLog log;
    m_doc.AddObserver(&log);

    // Selecting the all-CAN node stores kAllFiles and sends two hints in this order.
    ApplySelection(m_doc, NodeToSelection(m_tree, m_tree.canNodes.back()));
    EXPECT_EQ(m_doc.SelectionIndex(Category::Can), kAllFiles);
    EXPECT_EQ(log.hints, (std::vector<int>{kHintAboutToSelect, kHintSelection}));

    ApplySelection(m_doc, NodeToSelection(m_tree, m_tree.clusters[1].clusterNode));
    EXPECT_EQ(m_doc.SelectionIndex(Category::Fibex), 1);
    // Selecting in one category clears the others: the FIBEX cluster leaves CAN at kNotSelected,
    // and later the MSL file clears Sensor.
    EXPECT_EQ(m_doc.SelectionIndex(Category::Can), kNotSelected);
    EXPECT_EQ(m_doc.SelectedClusterName(), "Body");
    EXPECT_EQ(m_doc.SelectedClusterIndex(), 1);

    ApplySelection(m_doc, NodeToSelection(m_tree, m_tree.sensorNodes[0]));
    EXPECT_EQ(m_doc.SelectionIndex(Category::Sensor), 0);
    ApplySelection(m_doc, NodeToSelection(m_tree, m_tree.mslNodes[1]));
    EXPECT_EQ(m_doc.SelectionIndex(Category::Msl), 1);
    EXPECT_EQ(m_doc.SelectionIndex(Category::Sensor), kNotSelected);

    // A FIBEX file node with clusters under it or a category changes nothing and sends no hint.
    log.hints.clear();
    // Both nodes map to None, so ApplySelection neither touches the document nor sends a hint.
    ApplySelection(m_doc, NodeToSelection(m_tree, m_tree.fibexNodes[1]));
    ApplySelection(m_doc, NodeToSelection(m_tree, Category(Category::Sensor)));
    EXPECT_TRUE(log.hints.empty());
    EXPECT_EQ(m_doc.SelectionIndex(Category::Msl), 1);
    // log is a local, so it is removed from m_doc before it goes out of scope.
    m_doc.RemoveObserver(&log);
}

TEST_F(TreeActions, NodeToRemovalTakesFilesOnly) {
    struct Case {
        const char* name;
        int node;
        bool remove;
        morvalen::Category category;
        int32_t index;
    };
    // Only file nodes can be removed, including a FIBEX file that has clusters. Root, no node,
    // category, all-CAN and cluster nodes give remove false.
    const Case cases[] = {
        {"root", 0, false, Category::Can, 0},
        {"no node", kNoNode, false, Category::Can, 0},
        {"FIBEX category", Category(Category::Fibex), false, Category::Can, 0},
        {"all-CAN node", m_tree.canNodes.back(), false, Category::Can, 0},
        {"cluster", m_tree.clusters[0].clusterNode, false, Category::Can, 0},
        {"second CAN file", m_tree.canNodes[1], true, Category::Can, 1},
        {"second FIBEX file", m_tree.fibexNodes[1], true, Category::Fibex, 1},
        {"second MSL file", m_tree.mslNodes[1], true, Category::Msl, 1},
        {"sensor list", m_tree.sensorNodes[0], true, Category::Sensor, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeRemoval removal = NodeToRemoval(m_tree, c.node);
        EXPECT_EQ(removal.remove, c.remove);
        if (c.remove) {
            EXPECT_EQ(removal.category, c.category);
            EXPECT_EQ(removal.index, c.index);
        }
    }
}

TEST_F(TreeActions, ApplyRemovalRemovesTheFileAndKeepsTheSelectedFile) {
    HintLog log;
    m_doc.AddObserver(&log);
    m_doc.SelectMslFile(1);
    // Hints from the selection are cleared so that only the removal's hints are checked.
    log.hints.clear();

    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_tree.mslNodes[0]));
    EXPECT_EQ(m_doc.List(Category::Msl).files, std::vector<std::string>{"/m/b.msl"});
    // Removing the earlier file shifts b.msl from index 1 to 0, and the selection follows it to 0.
    EXPECT_EQ(m_doc.SelectionIndex(Category::Msl), 0);
    EXPECT_EQ(log.hints, std::vector<int>{kHintFilesChanged});

    // Rebuilt because the removal changed the node layout that later indices come from.
    Rebuild();
    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_tree.fibexNodes[0]));
    EXPECT_EQ(m_doc.List(Category::Fibex).files, std::vector<std::string>{"/f/car.xml"});
    Rebuild();
    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_tree.canNodes[1]));
    EXPECT_EQ(m_doc.List(Category::Can).files, std::vector<std::string>{"/c/one.dbc"});
    Rebuild();
    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_tree.sensorNodes[0]));
    EXPECT_TRUE(m_doc.List(Category::Sensor).files.empty());

    log.hints.clear();
    Rebuild();
    // The all-CAN node is not a removal, so the list keeps its one file and no hint is sent.
    ApplyRemoval(m_doc, NodeToRemoval(m_tree, m_tree.canNodes.back()));
    EXPECT_EQ(m_doc.List(Category::Can).files.size(), 1u);
    EXPECT_TRUE(log.hints.empty());
    m_doc.RemoveObserver(&log);
}

// Reads a catalogue file text so that several indices can be set at once.
void LoadIndices(CBrenaDoc& doc, const std::string& catalogue) {
    doc.LoadCatalogue(catalogue);
}

TEST(FindNodeToReselect, FollowsTheFirstSelectedCategoryInTheOrderMslCanFibexSensor) {
    const std::string files =
        "MSL:/m/a.msl\r\nMSL:/m/b.msl\r\nMSL:/m/c.msl\r\nCAN:/c/one.dbc\r\nCAN:/c/two.dbc\r\n"
        "FIBEX:/f/car.xml\r\nSensor:/s/x.snl\r\nSensor:/s/y.snl\r\n";
    struct Case {
        const char* name;
        const char* indices;
        int removeMsl;  // an MSL file removed after reading (-1: none), as "Delete from view" does
        morvalen::Category category;
        int position;  // in the category's node list; -1: no node
    };
    // The first category whose index names an existing file wins, checked in the order MSL, CAN,
    // FIBEX, Sensor. CAN or FIBEX at -1 or -2 gives no node and lets a later category win, as "any
    // file before all CAN files" shows.
    const Case cases[] = {
        {"nothing selected", "", -1, Category::Can, -1},
        {"CAN -2 selects nothing", "CANCurrFileIdx:-2\r\n", -1, Category::Can, -1},
        {"second CAN file", "CANCurrFileIdx:1\r\n", -1, Category::Can, 1},
        {"CAN -1 selects nothing", "CANCurrFileIdx:-1\r\n", -1, Category::Can, -1},
        {"FIBEX -1 selects nothing", "FIBEXCurrFileIdx:-1\r\n", -1, Category::Fibex, -1},
        {"last MSL file", "MSLCurrFileIdx:2\r\n", -1, Category::Msl, 2},
        {"last sensor list", "SensorCurrFileIdx:1\r\n", -1, Category::Sensor, 1},
        {"FIBEX file", "FIBEXCurrFileIdx:0\r\n", -1, Category::Fibex, 0},
        {"MSL before CAN", "CANCurrFileIdx:1\r\nMSLCurrFileIdx:0\r\n", -1, Category::Msl, 0},
        {"CAN before FIBEX", "CANCurrFileIdx:0\r\nFIBEXCurrFileIdx:0\r\n", -1, Category::Can, 0},
        {"FIBEX before Sensor", "FIBEXCurrFileIdx:0\r\nSensorCurrFileIdx:1\r\n", -1, Category::Fibex, 0},
        {"any file before all CAN files", "CANCurrFileIdx:-1\r\nSensorCurrFileIdx:0\r\n", -1,
         Category::Sensor, 0},
        {"selected MSL file keeps its node after an earlier one goes",
         "MSLCurrFileIdx:2\r\nCANCurrFileIdx:1\r\n", 0, Category::Msl, 1},
        {"a later removal leaves the selection", "MSLCurrFileIdx:1\r\n", 2, Category::Msl, 1},
        {"removing the selected file selects nothing", "MSLCurrFileIdx:1\r\n", 1, Category::Msl, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrenaDoc doc;
        LoadIndices(doc, files + c.indices);
        if (c.removeMsl >= 0) {
            doc.RemoveMslFile(c.removeMsl);
        }
        FakeClusters clusters;
        const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
        // A position of -1 stands for kNoNode. Otherwise at() takes the file node from the
        // category's list and throws if that position is missing.
        const int expected =
            c.position < 0 ? kNoNode : tree.FileNodes(c.category).at(static_cast<size_t>(c.position));
        EXPECT_EQ(FindNodeToReselect(tree, doc), expected);
    }
}

TEST(FindNodeToReselect, MslIndexThreeOfTwoFilesSelectsNothing) {
    CBrenaDoc doc;
    FillCatalogue(doc, {"/m/a.msl", "/m/b.msl"}, {"/s/x.snl"}, {"/c/one.dbc"}, {});
    // Index 3 lies past the two MSL files, so no node is found even though other categories hold
    // files.
    doc.SelectMslFile(3);
    FakeClusters clusters;
    const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
    EXPECT_EQ(FindNodeToReselect(tree, doc), kNoNode);
}

TEST_F(TreeActions, MenuForNodeOpensTheCategoryMenusAndElseTheRemovalMenu) {
    struct Case {
        const char* name;
        int node;
        int menu;
    };
    // The four category nodes each open their own menu. Every other node, including kNoNode, opens
    // kMenuTreeNode.
    const Case cases[] = {
        {"MSL category", Category(Category::Msl), kMenuTreeMsl},
        {"CAN category", Category(Category::Can), kMenuTreeCan},
        {"FIBEX category", Category(Category::Fibex), kMenuTreeFibex},
        {"Sensor category", Category(Category::Sensor), kMenuTreeSensor},
        {"root", 0, kMenuTreeNode},
        {"file", m_tree.mslNodes[0], kMenuTreeNode},
        {"all-CAN node", m_tree.canNodes.back(), kMenuTreeNode},
        {"cluster", m_tree.clusters[0].clusterNode, kMenuTreeNode},
        {"no node", kNoNode, kMenuTreeNode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuForNode(m_tree, c.node), c.menu);
    }
}

TEST(MenuCommands, EachMenuHoldsItsCommandsInOrder) {
    struct Case {
        int menu;
        std::vector<int> commands;
    };
    // The command ids are compared in their listed order, and 132, which is not a menu, gives an
    // empty span.
    const Case cases[] = {
        {kMenuTreeNode, {32774}},          {kMenuTreeMsl, {32773, 32782}}, {kMenuTreeCan, {32783}},
        {kMenuTreeSensor, {32784, 32785}}, {kMenuTreeFibex, {32788}},      {132, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const std::span<const int> commands = MenuCommands(c.menu);
        EXPECT_EQ(std::vector<int>(commands.begin(), commands.end()), c.commands);
    }
}

}  // namespace
}  // namespace morvalen
