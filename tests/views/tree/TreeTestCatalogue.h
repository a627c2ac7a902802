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

// Cluster names from a fixed table; counts the lookups per path.
struct FakeClusters {
    std::map<std::string, std::vector<std::string>> names;
    std::map<std::string, int> lookups;

    ClusterLookup Lookup() {
        return [this](const std::string& path) {
            ++lookups[path];
            const auto it = names.find(path);
            return it == names.end() ? std::vector<std::string>() : it->second;
        };
    }
};

}  // namespace morvalen::testing
