#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvalen {

// Cluster names of FIBEX files, kept per path and parsed again only when the file's size or
// modification time has changed since the last lookup.
class ClusterNameCache {
  public:
    // The short names of the file's clusters in order (empty for a file that cannot be read).
    const std::vector<std::string>& ClusterNames(const std::string& path);

  private:
    struct Entry {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::vector<std::string> names;
    };
    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace morvalen
