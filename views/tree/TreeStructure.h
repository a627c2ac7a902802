#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/BrenaDoc.h"
#include "formats/fibex/FibexClusterScan.h"
#include "resources/Strings.h"

namespace morvalen {

// What a node of the navigation tree stands for.
enum class TreeNodeKind { Root, Category, File, AllCan, Cluster, AllFibex };

// The six node pictures, by position in the image strip.
enum class TreeImage : int {
    Root = 0,
    Connector = 1,
    Category = 2,
    MslFile = 3,
    SensorList = 4,
    AllFiles = 5
};

inline constexpr int kNoNode = -1;

struct TreeNode {
    TreeNodeKind kind = TreeNodeKind::Root;
    Category category = Category::Can;  // not meaningful for the root
    int parent = kNoNode;               // index of the parent node; kNoNode for the root
    std::string label;                  // display text, UTF-8
    std::string tip;                    // display text, UTF-8; empty: no tip
    TreeImage image = TreeImage::Root;
    bool expanded = false;
    int32_t fileIndex = -1;  // File and Cluster: position in the category's file list
};

// One cluster node: its FIBEX file node, its own node, its name (file bytes) and its
// position among the clusters of its file (kNoCluster: the node of a file without clusters).
struct ClusterRecord {
    int fileNode = kNoNode;
    int clusterNode = kNoNode;
    std::string name;
    int32_t clusterIndex = 0;
};

// The whole tree as built from the catalogue. Nodes are in building order, a parent
// before its children and siblings in display order. Position i of a node list is the
// node of entry i of the category's file list; the CAN list ends with the all-CAN node.
struct TreeStructure {
    std::vector<TreeNode> nodes;
    int categoryNodes[kCategoryCount] = {kNoNode, kNoNode, kNoNode, kNoNode};  // by category number
    std::vector<int> canNodes;
    std::vector<int> fibexNodes;
    std::vector<int> mslNodes;
    std::vector<int> sensorNodes;
    std::vector<ClusterRecord> clusters;
    int allFibexNode = kNoNode;  // after the FIBEX file nodes: every cluster of every FIBEX file

    // The file node list of a category (for CAN including the all-CAN node).
    const std::vector<int>& FileNodes(Category category) const;
};

// The nodes under a FIBEX file in file order, as CFibexReader::ScanClusters gives them; none
// when it cannot be read.
using ClusterLookup = std::function<FibexClusterScan(const std::string& path)>;

// Builds the tree of the document's catalogue: root, then the MSL, Sensor, CAN (with the
// all-CAN node last) and FIBEX categories with their files, clusters under FIBEX files (with
// the all-FIBEX node last).
// Labels of the root, MSL, Sensor and all-CAN nodes come from the language's table.
TreeStructure BuildTree(const CBrenaDoc& doc, Language language, const ClusterLookup& clusterLookup);

// The label of a file node: the text after the last '/' or '\' when that separator is not
// the first character, else the whole path. Shown as UTF-8 (invalid UTF-8 as code page 1252).
std::string FileNodeLabel(std::string_view path);

// The tip of a file node: the whole path, shown like the label (the label alone does not say
// which folder the file lies in).
std::string FileNodeTip(std::string_view path);

}  // namespace morvalen
