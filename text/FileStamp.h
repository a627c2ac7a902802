#pragma once

#include <cstdint>
#include <string>

namespace morvalen::text {

// What tells a file's present contents from those the program last read or wrote, without
// reading it: another program that rewrites the file changes its size or modification time,
// and one that replaces it (as safe writers do) gives it another inode.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // modification time in nanoseconds since the epoch

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names now (through symlinks); a file that cannot be looked at
// reads as not existing.
FileStamp StampOf(const std::string& path);

}  // namespace morvalen::text
