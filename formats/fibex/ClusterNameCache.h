#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/fibex/FibexClusterScan.h"

namespace morvalen {

// The tree nodes of FIBEX files, kept per path and read again only when the file's size or
// modification time has changed since the last lookup.
class ClusterNameCache {
  public:
    // The file's cluster nodes in order (none for a file that cannot be read), as ScanClusters.
    const FibexClusterScan& ClusterNames(const std::string& path);

  private:
    struct Entry {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        FibexClusterScan scan;
    };
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace morvalen
