#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/ColumnSet.h"

namespace morvalen {

// Kept apart from the record model: the tree's Qt code includes this, and Qt's signals keyword
// would clash with the model's field of that name.

// A node the tree shows under a FIBEX file: a cluster (index 0 and up), or for a file without
// clusters whose signals give rows, one node for them (kNoCluster, named after the project;
// an empty name stands for the file name).
inline constexpr int32_t kNoCluster = -1;

struct FibexClusterNode {
    std::string name;  // bytes of the file
    int32_t clusterIndex = kNoCluster;

    bool operator==(const FibexClusterNode&) const = default;
};

// The nodes under a FIBEX file in the tree, and how the bytes of their names are shown.
struct FibexClusterScan {
    std::vector<FibexClusterNode> nodes;
    CellEncoding encoding = CellEncoding::Utf8;
    std::string problem;  // the first problem in the part that was read, empty when none
};

}  // namespace morvalen
