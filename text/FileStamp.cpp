/*
 * Reads a file's stamp: whether it exists, its size, its last write time in nanoseconds, and on
 * POSIX also its device and inode.
 */
#include "text/FileStamp.h"

#if defined(_WIN32)
#include <chrono>
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

namespace morvalen::text {

#if defined(_WIN32)

// Windows has no inode to read through the standard library: size and time must do.
FileStamp StampOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    // Any failure returns a default stamp, so exists stays false.
    if (error)
        return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    stamp.modifiedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.exists = true;
    return stamp;
}

#else

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    // stat follows symlinks, so the stamp describes the target file.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Seconds are scaled to nanoseconds before the fraction is added, so 2 s and 5 ns give
    // 2000000005.
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

#endif

}  // namespace morvalen::text
