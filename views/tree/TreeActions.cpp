/*
 * Turns tree nodes into requests on the document: which file or cluster to select, which file to
 * remove, which pair to compare, which node to select again after a rebuild, and which context
 * menu and commands to offer. Each function takes a node as an index into TreeStructure::nodes and
 * looks it up in the per-category node lists, whose positions match the document's file positions,
 * with the all-CAN node appended as the last CAN entry. A node number outside the vector gives no
 * selection, no removal, no pair or the removal menu. Only ApplySelection and ApplyRemoval change
 * the document.
 */
#include "views/tree/TreeActions.h"

#include <algorithm>

namespace morvalen {
namespace {

// Bounds-checked lookup: a negative or too large node number gives nullptr, so callers need no
// range check of their own.
const TreeNode* NodeAt(const TreeStructure& tree, int node) {
    if (node < 0 || static_cast<size_t>(node) >= tree.nodes.size()) {
        return nullptr;
    }
    return &tree.nodes[static_cast<size_t>(node)];
}

// Position of node in a node list, or -1.
int32_t PositionIn(const std::vector<int>& nodes, int node) {
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it == nodes.end() ? -1 : static_cast<int32_t>(it - nodes.begin());
}

// The items of each context menu in order; MenuCommands hands them out as spans, so they stay
// static arrays.
constexpr int kNodeMenu[] = {kCmdDeleteFromView};
constexpr int kMslMenu[] = {kCmdAddMslLists, kCmdNewMslList};
constexpr int kCanMenu[] = {kCmdAddCanFiles};
constexpr int kSensorMenu[] = {kCmdAddSensorLists, kCmdNewSensorList};
constexpr int kFibexMenu[] = {kCmdAddFibexFiles};

}  // namespace

NodeSelection NodeToSelection(const TreeStructure& tree, int node) {
    NodeSelection selection;
    if (NodeAt(tree, node) == nullptr) {
        return selection;
    }
    // CAN is checked first. Its last entry is the all-CAN node, so the last position maps to
    // kAllFiles: with two CAN files canNodes holds three nodes, and position 2 selects all files.
    if (const int32_t i = PositionIn(tree.canNodes, node); i >= 0) {
        selection.kind = NodeSelection::Kind::CanFile;
        selection.index = static_cast<size_t>(i) + 1 == tree.canNodes.size() ? kAllFiles : i;
        return selection;
    }
    // The all-FIBEX node selects every file and no particular cluster.
    if (node == tree.allFibexNode) {
        selection.kind = NodeSelection::Kind::FibexCluster;
        selection.index = kAllFiles;
        selection.clusterIndex = kNoCluster;
        return selection;
    }
    const auto cluster =
        std::find_if(tree.clusters.begin(), tree.clusters.end(),
                     [node](const ClusterRecord& record) { return record.clusterNode == node; });
    if (cluster != tree.clusters.end()) {
        selection.kind = NodeSelection::Kind::FibexCluster;
        // The cluster's file position comes from the file node it hangs under, not from the
        // cluster node itself.
        selection.index = PositionIn(tree.fibexNodes, cluster->fileNode);
        // clusterName is the name as the scan gave it, not the converted label shown in the tree.
        selection.clusterName = cluster->name;
        selection.clusterIndex = cluster->clusterIndex;
        return selection;
    }
    // A FIBEX file with no node under it (no cluster, no signal, or not readable) shows its
    // empty list and why it is empty, instead of leaving the list of another file on screen.
    const bool fibexFileWithNodes =
        std::any_of(tree.clusters.begin(), tree.clusters.end(),
                    [node](const ClusterRecord& record) { return record.fileNode == node; });
    // A FIBEX file that has clusters falls through to None here: only its clusters select.
    if (const int32_t i = PositionIn(tree.fibexNodes, node); i >= 0 && !fibexFileWithNodes) {
        selection.kind = NodeSelection::Kind::FibexCluster;
        selection.index = i;
        selection.clusterIndex = kNoCluster;
        return selection;
    }
    // What is left are MSL and sensor file nodes; the root and the category nodes match neither
    // and keep kind None.
    if (const int32_t i = PositionIn(tree.mslNodes, node); i >= 0) {
        selection.kind = NodeSelection::Kind::MslFile;
        selection.index = i;
    } else if (const int32_t j = PositionIn(tree.sensorNodes, node); j >= 0) {
        selection.kind = NodeSelection::Kind::SensorFile;
        selection.index = j;
    }
    return selection;
}

// Forwards to the document's select call of the selection's kind; the index and cluster fields are
// passed on unchecked.
void ApplySelection(CBrenaDoc& doc, const NodeSelection& selection) {
    switch (selection.kind) {
        case NodeSelection::Kind::CanFile:
            doc.SelectCanFile(selection.index);
            break;
        case NodeSelection::Kind::FibexCluster:
            doc.SelectFibexCluster(selection.index, selection.clusterName, selection.clusterIndex);
            break;
        case NodeSelection::Kind::MslFile:
            doc.SelectMslFile(selection.index);
            break;
        case NodeSelection::Kind::SensorFile:
            doc.SelectSensorFile(selection.index);
            break;
        case NodeSelection::Kind::None:
            break;
    }
}

// Only file nodes can be removed; the all-CAN, all-FIBEX, cluster, root and category nodes have
// other kinds and give remove false.
NodeRemoval NodeToRemoval(const TreeStructure& tree, int node) {
    const TreeNode* target = NodeAt(tree, node);
    if (target == nullptr || target->kind != TreeNodeKind::File) {
        return {};
    }
    // The position in the category's file-node list equals the document's file index, since file
    // nodes are added in file order.
    const int32_t i = PositionIn(tree.FileNodes(target->category), node);
    if (i < 0) {
        return {};
    }
    return {true, target->category, i};
}

void ApplyRemoval(CBrenaDoc& doc, const NodeRemoval& removal) {
    if (!removal.remove) {
        return;
    }
    switch (removal.category) {
        case Category::Can:
            doc.RemoveCanFile(removal.index);
            break;
        case Category::Fibex:
            doc.RemoveFibexFile(removal.index);
            break;
        case Category::Msl:
            doc.RemoveMslFile(removal.index);
            break;
        case Category::Sensor:
            doc.RemoveSensorFile(removal.index);
            break;
    }
}

std::optional<ComparePair> CompareSelection(const TreeStructure& tree, const CBrenaDoc& doc,
                                            std::span<const int> nodes) {
    // Exactly two nodes; any other count, zero included, gives no pair.
    if (nodes.size() != 2)
        return std::nullopt;
    const NodeSelection first = NodeToSelection(tree, nodes[0]);
    const NodeSelection second = NodeToSelection(tree, nodes[1]);
    // Both must select the same kind: a CAN file against a FIBEX cluster, or any node that selects
    // nothing, gives no pair.
    if (first.kind == NodeSelection::Kind::None || first.kind != second.kind)
        return std::nullopt;
    // Maps the selection kind to the catalogue whose paths are compared; CanFile takes the default
    // branch.
    const auto category = [](NodeSelection::Kind kind) {
        switch (kind) {
            case NodeSelection::Kind::FibexCluster:
                return Category::Fibex;
            case NodeSelection::Kind::MslFile:
                return Category::Msl;
            case NodeSelection::Kind::SensorFile:
                return Category::Sensor;
            default:
                return Category::Can;
        }
    }(first.kind);
    const std::vector<std::string>& files = doc.List(category).files;
    // An index names a file only inside the list, which rules out the kAllFiles of the all-CAN and
    // all-FIBEX nodes; two clusters of one file give the same path twice, told apart by their
    // cluster indices.
    const auto named = [&files](int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < files.size();
    };
    if (!named(first.index) || !named(second.index))
        return std::nullopt;
    return ComparePair{category, files[static_cast<std::size_t>(first.index)],
                       files[static_cast<std::size_t>(second.index)], first.clusterIndex,
                       second.clusterIndex};
}

// The first category in this order with a selection index of zero or more decides; later
// categories are not looked at.
int FindNodeToReselect(const TreeStructure& tree, const CBrenaDoc& doc) {
    for (const Category category : {Category::Msl, Category::Can, Category::Fibex, Category::Sensor}) {
        const int32_t index = doc.SelectionIndex(category);
        if (index < 0) {
            continue;
        }
        // The all-CAN node at the end of the CAN list is not a file.
        const size_t fileCount = doc.List(category).files.size();
        const std::vector<int>& nodes = tree.FileNodes(category);
        // Both bounds are needed: with three CAN files canNodes has four entries, so index 3
        // passes the node-list test alone and would pick the all-CAN node.
        if (static_cast<size_t>(index) < fileCount && static_cast<size_t>(index) < nodes.size()) {
            return nodes[static_cast<size_t>(index)];
        }
        // An index past the files gives kNoNode rather than trying the next category.
        return kNoNode;
    }
    // The all-CAN and all-FIBEX nodes are never selected again: selecting one would refill the
    // list.
    return kNoNode;
}

// Only category nodes get their own add and create menu; files, clusters, the all nodes, the root
// and unknown node numbers get the removal menu.
int MenuForNode(const TreeStructure& tree, int node) {
    const TreeNode* target = NodeAt(tree, node);
    if (target == nullptr || target->kind != TreeNodeKind::Category) {
        return kMenuTreeNode;
    }
    switch (target->category) {
        case Category::Msl:
            return kMenuTreeMsl;
        case Category::Can:
            return kMenuTreeCan;
        case Category::Sensor:
            return kMenuTreeSensor;
        case Category::Fibex:
            return kMenuTreeFibex;
    }
    // Reached only for a Category value outside the enumerators.
    return kMenuTreeNode;
}

// The spans view the static arrays above, so they stay valid for the whole run.
std::span<const int> MenuCommands(int menu) {
    switch (menu) {
        case kMenuTreeNode:
            return kNodeMenu;
        case kMenuTreeMsl:
            return kMslMenu;
        case kMenuTreeCan:
            return kCanMenu;
        case kMenuTreeSensor:
            return kSensorMenu;
        case kMenuTreeFibex:
            return kFibexMenu;
        default:
            return {};
    }
}

}  // namespace morvalen
