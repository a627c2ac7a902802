#pragma once

#include <string>
#include <string_view>

namespace morvalen::text {

enum class FileStatus { Ok, CannotOpen, ReadError, WriteError };

struct FileResult {
    FileStatus status = FileStatus::Ok;
    std::string reason;  // the operating system's words for a failure; empty on success

    bool ok() const { return status == FileStatus::Ok; }
};

// Reads the whole file into out (one read). out is empty after a failure.
FileResult ReadWholeFile(const std::string& path, std::string& out);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it
// over path: a crash or full disk leaves either the old or the new file, never a mix.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Text before the last '/' or '\' (empty without one), and the text after it.
std::string_view FolderPart(std::string_view path);
std::string_view FileNamePart(std::string_view path);

}  // namespace morvalen::text
