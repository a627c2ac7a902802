#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/BrenaDoc.h"
#include "document/CatalogueCommands.h"
#include "views/tree/TreeStructure.h"

namespace morvalen {

// What choosing a node asks of the document.
struct NodeSelection {
    enum class Kind { None, CanFile, FibexCluster, MslFile, SensorFile };
    Kind kind = Kind::None;
    int32_t index = 0;  // file position; -1 for all CAN files
    std::string clusterName;
    int32_t clusterIndex = 0;
};

// The select operation for a chosen node: a CAN file or the all-CAN node (-1), a cluster
// (its file's position, name and cluster index), a FIBEX file with no node under it (as the
// cluster kNoCluster, without a name), an MSL or sensor list; nothing for the root, a
// category, a FIBEX file with nodes under it or kNoNode.
NodeSelection NodeToSelection(const TreeStructure& tree, int node);

// Runs the select operation of NodeToSelection on the document; does nothing for None.
void ApplySelection(CBrenaDoc& doc, const NodeSelection& selection);

// What "Delete from view" on a node removes: a file of any category, never the all-CAN
// node, the root, a category or a cluster.
struct NodeRemoval {
    bool remove = false;
    Category category = Category::Can;
    int32_t index = 0;
};

NodeRemoval NodeToRemoval(const TreeStructure& tree, int node);

// Removes the file of NodeToRemoval from the catalogue (the document sends hint 1).
void ApplyRemoval(CBrenaDoc& doc, const NodeRemoval& removal);

// The node to select after a build: the first selection index >= 0 in the order MSL, CAN,
// FIBEX, Sensor decides alone (its file node when the index names a file, else kNoNode);
// with none, the all-CAN node when all CAN files are selected, else kNoNode.
int FindNodeToReselect(const TreeStructure& tree, const CBrenaDoc& doc);

// Two files of one category, or two FIBEX clusters, to be compared; the first as before.
struct ComparePair {
    Category category = Category::Can;
    std::string before;
    std::string after;
    int32_t clusterBefore = 0;
    int32_t clusterAfter = 0;
};

// The pair two selected nodes make, in their order: two files of one category (never an "All"
// node) or two FIBEX clusters; none for any other choice.
std::optional<ComparePair> CompareSelection(const TreeStructure& tree, const CBrenaDoc& doc,
                                            std::span<const int> nodes);

// Context menus of the tree.
inline constexpr int kMenuTreeNode = 131;
inline constexpr int kMenuTreeMsl = 133;
inline constexpr int kMenuTreeCan = 134;
inline constexpr int kMenuTreeSensor = 135;
inline constexpr int kMenuTreeFibex = 136;

// The removal menu's command; the category menus hold the add and create commands of
// document/CatalogueCommands.h.
inline constexpr int kCmdDeleteFromView = 32774;

// The menu for a right-clicked node: a category's own menu, else the removal menu.
int MenuForNode(const TreeStructure& tree, int node);

// The command ids of a menu's items, in order; empty for an unknown menu.
std::span<const int> MenuCommands(int menu);

}  // namespace morvalen
