#include "text/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace morvalen::text {
namespace {

FileResult Failure(FileStatus status, int error) {
    return {status, std::strerror(error)};
}

// Flushes a written file to the disk before it replaces the old one.
bool SyncFile(std::FILE* file) {
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

std::string TemporaryNameBeside(const std::string& path) {
    std::random_device random;
    const unsigned tag = random() & 0xFFFFFFu;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%06x.tmp", tag);
    return path + suffix;
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Failure(FileStatus::CannotOpen, errno);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec)
        out.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        out.clear();
        return Failure(FileStatus::ReadError, error);
    }
    return {};
}

FileResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = TemporaryNameBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return Failure(FileStatus::CannotOpen, errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && SyncFile(file);
    int error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return Failure(FileStatus::WriteError, error);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return {FileStatus::WriteError, ec.message()};
    }
    return {};
}

std::string_view FolderPart(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

std::string_view FileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace morvalen::text
