/*
 * Tests BuildTree, which turns a CBrenaDoc catalogue into a flat vector of TreeNode. Each node
 * names its parent by index, and the tree also keeps index lists per category, the category node
 * indices, the all-FIBEX node and one ClusterRecord per FIBEX cluster. FakeClusters provides
 * cluster names or whole FibexClusterScan results for each FIBEX path and counts the lookups.
 * FileNodeLabel and FileNodeTip, which derive a file node's text from its path, are tested on
 * their own and through built trees.
 */
#include <gtest/gtest.h>

#include "tests/views/tree/TreeTestCatalogue.h"
#include "views/tree/TreeStructure.h"

namespace morvalen {
namespace {

using testing::FakeClusters;
using testing::FillCatalogue;

const TreeNode& NodeOf(const TreeStructure& tree, int node) {
    // at() makes a bad node index fail the test by throwing instead of reading past the vector.
    return tree.nodes.at(static_cast<size_t>(node));
}

const TreeNode& CategoryNode(const TreeStructure& tree, Category category) {
    return NodeOf(tree, tree.categoryNodes[static_cast<int>(category)]);
}

TEST(BuildTree, EmptyCatalogueHasRootFourExpandedCategoriesAndTheAllCanNode) {
    CBrenaDoc doc;
    FakeClusters clusters;
    const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());

    // Seven nodes: the root, four categories, the all-CAN node and the all-FIBEX node.
    ASSERT_EQ(tree.nodes.size(), 7u);
    const TreeNode& root = tree.nodes[0];
    EXPECT_EQ(root.kind, TreeNodeKind::Root);
    EXPECT_EQ(root.parent, kNoNode);
    EXPECT_TRUE(root.expanded);
    // Categories under the root in the order MSL, Sensor, CAN, FIBEX.
    std::vector<int> children;
    // The root's children are collected in vector order, so comparing them with the category list
    // checks the build order MSL, Sensor, CAN, FIBEX.
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        if (tree.nodes[i].parent == 0) {
            children.push_back(static_cast<int>(i));
        }
    }
    const std::vector<int> categories = {tree.categoryNodes[static_cast<int>(Category::Msl)],
                                         tree.categoryNodes[static_cast<int>(Category::Sensor)],
                                         tree.categoryNodes[static_cast<int>(Category::Can)],
                                         tree.categoryNodes[static_cast<int>(Category::Fibex)]};
    EXPECT_EQ(children, categories);
    for (const int node : categories) {
        EXPECT_EQ(NodeOf(tree, node).kind, TreeNodeKind::Category);
        EXPECT_TRUE(NodeOf(tree, node).expanded);
        EXPECT_EQ(NodeOf(tree, node).image, TreeImage::Category);
    }
    // The all-CAN node is the only entry in canNodes. The all-FIBEX node has its own field and is
    // not in fibexNodes.
    ASSERT_EQ(tree.canNodes.size(), 1u);
    const TreeNode& allCan = NodeOf(tree, tree.canNodes[0]);
    EXPECT_EQ(allCan.kind, TreeNodeKind::AllCan);
    EXPECT_EQ(allCan.parent, tree.categoryNodes[static_cast<int>(Category::Can)]);
    EXPECT_EQ(allCan.image, TreeImage::AllFiles);
    EXPECT_TRUE(tree.mslNodes.empty());
    EXPECT_TRUE(tree.sensorNodes.empty());
    EXPECT_TRUE(tree.fibexNodes.empty());
    EXPECT_TRUE(tree.clusters.empty());
    const TreeNode& allFibex = NodeOf(tree, tree.allFibexNode);
    EXPECT_EQ(allFibex.kind, TreeNodeKind::AllFibex);
    EXPECT_EQ(allFibex.parent, tree.categoryNodes[static_cast<int>(Category::Fibex)]);
    EXPECT_EQ(allFibex.image, TreeImage::AllFiles);
    EXPECT_EQ(allFibex.label, "Alle");
}

struct LabelCase {
    const char* name;
    Language language;
    const char* root;
    const char* msl;
    const char* sensor;
    const char* allCan;
};

TEST(BuildTree, LabelsFollowTheTableButCanFibexAndAllTipsStayTheSame) {
    // The root, MSL, Sensor and all-CAN labels change with the language. The CAN and FIBEX labels
    // and every tip shown stay the same in both languages.
    const LabelCase cases[] = {
        {"German", Language::German, "Signale", "Messstellen", "Sensoren", "Alle"},
        {"English", Language::English, "Signals", "Sensor location", "Sensors", "All"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBrenaDoc doc;
        FakeClusters clusters;
        const TreeStructure tree = BuildTree(doc, c.language, clusters.Lookup());
        EXPECT_EQ(tree.nodes[0].label, c.root);
        EXPECT_EQ(tree.nodes[0].tip, "");
        EXPECT_EQ(CategoryNode(tree, Category::Msl).label, c.msl);
        EXPECT_EQ(CategoryNode(tree, Category::Msl).tip, "Definition des Messortes");
        EXPECT_EQ(CategoryNode(tree, Category::Sensor).label, c.sensor);
        EXPECT_EQ(CategoryNode(tree, Category::Sensor).tip, "Definition der Sensoren");
        EXPECT_EQ(CategoryNode(tree, Category::Can).label, "CAN dbc");
        EXPECT_EQ(CategoryNode(tree, Category::Can).tip, "Messages aus CAN DBC Dateien");
        EXPECT_EQ(CategoryNode(tree, Category::Fibex).label, "FIBEX");
        EXPECT_EQ(CategoryNode(tree, Category::Fibex).tip, "Messages aus FIBEX Dateien");
        EXPECT_EQ(NodeOf(tree, tree.canNodes.back()).label, c.allCan);
        EXPECT_EQ(NodeOf(tree, tree.canNodes.back()).tip, "Zeige alle CAN Message Definitionen");
    }
}

TEST(BuildTree, FilesSitUnderTheirCategoryInListOrderWithTheirImages) {
    CBrenaDoc doc;
    FillCatalogue(doc, {"C:\\m\\a.msl", "C:\\m\\b.msl"}, {"/s/x.snl"}, {"C:\\c\\one.dbc", "C:\\c\\two.dbc"},
                  {"/f/bus.xml"});
    FakeClusters clusters;
    const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());

    struct Expect {
        Category category;
        const std::vector<int>& nodes;
        std::vector<std::string> labels;
        TreeImage image;
    };
    // The labels are the last path segment for both kinds of separator. canNodes ends with the
    // all-CAN node.
    const Expect expects[] = {
        {Category::Msl, tree.mslNodes, {"a.msl", "b.msl"}, TreeImage::MslFile},
        {Category::Sensor, tree.sensorNodes, {"x.snl"}, TreeImage::SensorList},
        {Category::Can, tree.canNodes, {"one.dbc", "two.dbc", "Alle"}, TreeImage::Connector},
        {Category::Fibex, tree.fibexNodes, {"bus.xml"}, TreeImage::Connector},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(static_cast<int>(e.category));
        ASSERT_EQ(e.nodes.size(), e.labels.size());
        for (size_t i = 0; i < e.nodes.size(); ++i) {
            const TreeNode& node = NodeOf(tree, e.nodes[i]);
            EXPECT_EQ(node.label, e.labels[i]);
            EXPECT_EQ(node.parent, tree.categoryNodes[static_cast<int>(e.category)]);
            EXPECT_EQ(node.category, e.category);
            // Only File nodes carry a list position and a file image, so the all-CAN entry skips
            // these checks.
            if (node.kind == TreeNodeKind::File) {
                EXPECT_EQ(node.fileIndex, static_cast<int32_t>(i));
                EXPECT_EQ(node.image, e.image);
            }
        }
    }
    // The all-CAN node comes after the CAN files, also in building order.
    EXPECT_GT(tree.canNodes.back(), tree.canNodes[1]);
    EXPECT_EQ(NodeOf(tree, tree.canNodes.back()).kind, TreeNodeKind::AllCan);
}

TEST(BuildTree, TheSamePathTwiceGivesTwoNodes) {
    CBrenaDoc doc;
    FillCatalogue(doc, {"C:\\m\\a.msl", "C:\\m\\a.msl"}, {}, {"/c/x.dbc", "/c/x.dbc"}, {});
    FakeClusters clusters;
    const TreeStructure tree = BuildTree(doc, Language::English, clusters.Lookup());

    // Equal paths are not merged: two distinct nodes share one label, and the second keeps file
    // index 1.
    ASSERT_EQ(tree.mslNodes.size(), 2u);
    EXPECT_NE(tree.mslNodes[0], tree.mslNodes[1]);
    EXPECT_EQ(NodeOf(tree, tree.mslNodes[0]).label, NodeOf(tree, tree.mslNodes[1]).label);
    EXPECT_EQ(NodeOf(tree, tree.mslNodes[1]).fileIndex, 1);
    // Three CAN entries: two files plus the all-CAN node.
    EXPECT_EQ(tree.canNodes.size(), 3u);
}

TEST(BuildTree, FibexFileWithThreeClustersGivesThreeRecordsAlsoAfterARebuild) {
    CBrenaDoc doc;
    FillCatalogue(doc, {}, {}, {}, {"/f/empty.xml", "/f/car.xml"});
    FakeClusters clusters;
    clusters.names["/f/car.xml"] = {"Powertrain", "Body", "Chassis"};

    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
        ASSERT_EQ(tree.fibexNodes.size(), 2u);
        ASSERT_EQ(tree.clusters.size(), 3u);
        const char* names[] = {"Powertrain", "Body", "Chassis"};
        for (int i = 0; i < 3; ++i) {
            const ClusterRecord& record = tree.clusters[static_cast<size_t>(i)];
            // Each record points back to the FIBEX file node; its cluster index counts 0, 1, 2 in
            // scan order.
            EXPECT_EQ(record.fileNode, tree.fibexNodes[1]);
            EXPECT_EQ(record.clusterIndex, i);
            EXPECT_EQ(record.name, names[i]);
            const TreeNode& node = NodeOf(tree, record.clusterNode);
            EXPECT_EQ(node.kind, TreeNodeKind::Cluster);
            EXPECT_EQ(node.parent, tree.fibexNodes[1]);
            EXPECT_EQ(node.label, names[i]);
            EXPECT_EQ(node.tip, std::string("Cluster: ") + names[i]);
            EXPECT_EQ(node.image, TreeImage::Connector);
        }
        // File nodes stay collapsed so that their clusters show only when opened.
        EXPECT_FALSE(NodeOf(tree, tree.fibexNodes[1]).expanded);
    }
    // Each build asks for every FIBEX file once, including the file without clusters, so two
    // builds give two lookups each; nothing is kept between builds.
    EXPECT_EQ(clusters.lookups["/f/car.xml"], 2);
    EXPECT_EQ(clusters.lookups["/f/empty.xml"], 2);
}

TEST(BuildTree, ClusterNamesKeepTheirBytesAndShowAsText) {
    CBrenaDoc doc;
    FillCatalogue(doc, {}, {}, {}, {"/f/a.xml"});
    FakeClusters clusters;
    clusters.names["/f/a.xml"] = {"M\xFCnchen"};  // code page 1252, not UTF-8
    const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
    ASSERT_EQ(tree.clusters.size(), 1u);
    // The record keeps the raw bytes, and only the node label is converted to UTF-8.
    EXPECT_EQ(tree.clusters[0].name, "M\xFCnchen");
    EXPECT_EQ(NodeOf(tree, tree.clusters[0].clusterNode).label, "M\xC3\xBCnchen");
}

// Names show in the encoding the file declares, as the list shows its cells.
TEST(BuildTree, ClusterLabelsFollowTheDeclaredEncoding) {
    const struct {
        CellEncoding encoding;
        const char* name;
        const char* label;
    } cases[] = {
        {CellEncoding::Latin1, "\x80\xE4", "\xC2\x80\xC3\xA4"},
        {CellEncoding::Cp1252, "\x80\xE4", "\xE2\x82\xAC\xC3\xA4"},
        {CellEncoding::Utf8, "\xC3\xA4", "\xC3\xA4"},
    };
    for (const auto& c : cases) {
        CBrenaDoc doc;
        FillCatalogue(doc, {}, {}, {}, {"/f/a.xml"});
        FakeClusters clusters;
        // The scan holds one named entry at cluster index 0 and declares the encoding used for the
        // label.
        clusters.scans["/f/a.xml"] = FibexClusterScan{{{c.name, 0}}, c.encoding, ""};
        const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
        ASSERT_EQ(tree.clusters.size(), 1u);
        EXPECT_EQ(tree.clusters[0].name, c.name);
        EXPECT_EQ(NodeOf(tree, tree.clusters[0].clusterNode).label, c.label) << c.name;
    }
}

// A file without clusters gets one node for its signals, named after its project or the file.
TEST(BuildTree, FileWithoutClustersGetsOneNodeForItsSignals) {
    const struct {
        const char* project;
        const char* label;
    } cases[] = {{"Eth\xE4", "Eth\xC3\xA4"}, {"", "ethernet.xml"}};
    for (const auto& c : cases) {
        CBrenaDoc doc;
        FillCatalogue(doc, {}, {}, {}, {"/f/ethernet.xml"});
        FakeClusters clusters;
        clusters.scans["/f/ethernet.xml"] =
            FibexClusterScan{{{c.project, kNoCluster}}, CellEncoding::Latin1, ""};
        const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
        ASSERT_EQ(tree.clusters.size(), 1u);
        const ClusterRecord& record = tree.clusters[0];
        EXPECT_EQ(record.clusterIndex, kNoCluster);
        EXPECT_EQ(record.fileNode, tree.fibexNodes[0]);
        const TreeNode& node = NodeOf(tree, record.clusterNode);
        EXPECT_EQ(node.kind, TreeNodeKind::Cluster);
        EXPECT_EQ(node.label, c.label);
        EXPECT_EQ(node.tip, std::string("Signale ohne Cluster: ") + c.label);
    }
}

struct PathCase {
    const char* name;
    const char* path;
    const char* label;
    const char* tip;
};

TEST(FileNode, LabelIsTheNameAfterTheLastSeparatorTipTheWholePath) {
    const PathCase cases[] = {
        {"windows path", "C:\\data\\cars.dbc", "cars.dbc", "C:\\data\\cars.dbc"},
        {"linux path", "/home/anna/cars.dbc", "cars.dbc", "/home/anna/cars.dbc"},
        {"mixed separators, last wins", "C:/data\\sub/cars.dbc", "cars.dbc", "C:/data\\sub/cars.dbc"},
        {"network share", "\\\\server\\share\\x.msl", "x.msl", "\\\\server\\share\\x.msl"},
        {"no separator", "cars.dbc", "cars.dbc", "cars.dbc"},
        {"separator first", "\\cars.dbc", "\\cars.dbc", "\\cars.dbc"},
        {"root folder", "/cars.dbc", "/cars.dbc", "/cars.dbc"},
        {"separator last", "C:\\data\\", "", "C:\\data\\"},
        {"empty path", "", "", ""},
        {"code page 1252 folder", "C:\\M\xFCller\\a.dbc", "a.dbc", "C:\\M\xC3\xBCller\\a.dbc"},
        {"UTF-8 name", "/daten/\xC3\xA4.msl", "\xC3\xA4.msl", "/daten/\xC3\xA4.msl"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNodeLabel(c.path), c.label);
        EXPECT_EQ(FileNodeTip(c.path), c.tip);
    }
}

TEST(FileNode, CatalogueFileNodesCarryLabelAndTip) {
    CBrenaDoc doc;
    FillCatalogue(doc, {}, {}, {"C:\\data\\cars.dbc"}, {});
    FakeClusters clusters;
    const TreeStructure tree = BuildTree(doc, Language::German, clusters.Lookup());
    // With no other CAN files, canNodes[0] is this catalogue's file node and not the all-CAN node.
    const TreeNode& node = NodeOf(tree, tree.canNodes[0]);
    EXPECT_EQ(node.label, "cars.dbc");
    EXPECT_EQ(node.tip, "C:\\data\\cars.dbc");
}

}  // namespace
}  // namespace morvalen
