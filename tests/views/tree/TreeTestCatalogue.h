#pragma once

#include <map>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "views/tree/TreeStructure.h"

namespace morvalen::testing {

// A document with the given files per category; selection indices all -2.
inline void FillCatalogue(CBrenaDoc& doc, const std::vector<std::string>& msl,
                          const std::vector<std::string>& sensor, const std::vector<std::string>& can,
                          const std::vector<std::string>& fibex) {
    doc.List(Category::Msl).files = msl;
    doc.List(Category::Sensor).files = sensor;
    doc.List(Category::Can).files = can;
    doc.List(Category::Fibex).files = fibex;
}

// Cluster names (UTF-8 files, cluster index = position) or whole scans from fixed tables;
// counts the lookups per path.
struct FakeClusters {
    std::map<std::string, std::vector<std::string>> names;
    std::map<std::string, FibexClusterScan> scans;
    std::map<std::string, int> lookups;

    ClusterLookup Lookup() {
        return [this](const std::string& path) {
            ++lookups[path];
            if (const auto scan = scans.find(path); scan != scans.end())
                return scan->second;
            FibexClusterScan scan;
            if (const auto it = names.find(path); it != names.end()) {
                for (std::size_t i = 0; i < it->second.size(); ++i)
                    scan.nodes.push_back({it->second[i], static_cast<int32_t>(i)});
            }
            return scan;
        };
    }
};

}  // namespace morvalen::testing
