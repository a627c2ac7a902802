/*
 * Answers each lookup from a per-path entry that records whether the file existed, its size, its
 * modification time and the scan made then. The file is scanned again with a new CFibexReader only
 * when one of these differs from the entry, and a missing file keeps an empty scan.
 */
#include "formats/fibex/ClusterNameCache.h"

#include <system_error>

#include "formats/fibex/FibexReader.h"

namespace morvalen {

const FibexClusterScan& ClusterNameCache::ClusterNames(const std::string& path) {
    std::error_code sizeError;
    std::error_code timeError;
    const std::filesystem::path file(path);
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, timeError);
    // Failing to get either the size or the time counts as a missing file, so a new path with no
    // file gets an empty scan.
    const bool exists = !sizeError && !timeError;

    const auto [it, inserted] = m_entries.try_emplace(path);
    Entry& entry = it->second;
    const bool unchanged = !inserted && entry.exists == exists &&
                           (!exists || (entry.size == size && entry.modified == modified));
    if (unchanged)
        return entry.scan;

    entry.exists = exists;
    entry.size = exists ? size : 0;
    entry.modified = exists ? modified : std::filesystem::file_time_type{};
    entry.scan = exists ? CFibexReader().ScanClusters(path) : FibexClusterScan{};
    return entry.scan;
}

}  // namespace morvalen
