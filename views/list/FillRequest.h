#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// The files whose contents a fill of this kind shows: the selected CAN file, or every CAN file
// for all CAN files; the FIBEX file of the selected cluster; the selected measurement point or
// sensor list. Empty when the selection names no file.
std::vector<std::string> ShownFiles(const CBrenaDoc& doc, FillKind kind);

// What tells a file's new contents from its old ones without reading it: a tool that rewrites a
// file changes its size or its modification time.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    bool operator==(const FileStamp&) const = default;
};

// The stamp of a path now; a file that cannot be looked at reads as not existing.
FileStamp StampOf(const std::string& path);

}  // namespace morvalen
