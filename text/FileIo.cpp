#include "text/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "text/LargeMemory.h"
#include "text/SaveTemporary.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace morvalen::text {
namespace {

namespace fs = std::filesystem;

FileResult Failure(FileStatus status, int error) {
    return {status, std::strerror(error)};
}

constexpr const char* kNotRegular = "Not a regular file";
constexpr std::size_t kReadStep = std::size_t{1} << 16;

// The path of name in the folder of path.
std::string Beside(const std::string& path, std::string_view name) {
    return path.substr(0, path.size() - FileNamePart(path).size()).append(name);
}

#if defined(_WIN32)

FileResult WriteThroughTemporary(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return Failure(FileStatus::CannotOpen, EACCES);
    // Windows takes names of 255 characters, which UTF-8 takes at least as many bytes for.
    constexpr std::size_t kNameMax = 255;
    std::random_device random;
    const std::string temporary =
        TemporaryName(Beside(path, TemporaryStem(FileNamePart(path), kNameMax)), random());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return Failure(FileStatus::CannotOpen, errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    int error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return Failure(FileStatus::WriteError, error);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return {FileStatus::WriteError, ec.message()};
    }
    return {};
}

#else

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that a failing close is seen; false then.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path finally names: symlinks are followed, also one whose target does not exist
// yet (writing creates the target, as any editor would).
std::string FinalTarget(const std::string& path) {
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            break;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

std::string FolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// Makes the file ready to hold size bytes before any of its bytes changes, so that a full disk
// fails the write while the file is still whole. 0, or the system's error.
int ReserveSize(int fd, off_t oldSize, std::size_t size) {
    // An empty range is no request to posix_fallocate but an error.
    if (size == 0)
        return 0;
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error == EOPNOTSUPP || error == EINVAL) {
        // The file system cannot reserve; its free space has to cover the growth.
        struct statvfs space {};
        if (::fstatvfs(fd, &space) != 0)
            return errno;
        const std::uintmax_t growth = size > static_cast<std::uintmax_t>(oldSize) ? size - oldSize : 0;
        return growth <= std::uintmax_t{space.f_bavail} * space.f_frsize ? 0 : ENOSPC;
    }
    if (error == 0)
        return 0;
    // Some file systems keep what they reserved before giving up, which lengthens the file.
    struct stat now {};
    const bool grown = ::fstat(fd, &now) == 0 && now.st_size != oldSize;
    return grown && ::ftruncate(fd, oldSize) != 0 ? errno : error;
}

// Overwrites the file itself: the only way to keep it where a new file cannot take its place.
FileResult WriteInPlace(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd.valid())
        return Failure(FileStatus::CannotOpen, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return Failure(FileStatus::WriteError, errno);
    if (const int error = ReserveSize(fd.get(), info.st_size, bytes.size()))
        return Failure(FileStatus::WriteError, error);
    if (!WriteAll(fd.get(), bytes) || ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd.get()) != 0 || !fd.Close())
        return Failure(FileStatus::WriteError, errno);
    return {};
}

// Writes bytes to a new file named by stemPath and renames it over path (old: what path was, or
// null for a new file). Where the new file cannot be given old's owner, facts decide again.
FileResult WriteThroughTemporary(const std::string& path, const std::string& stemPath, const struct stat* old,
                                 SaveFacts facts, std::string_view bytes) {
    std::string temporary;
    // A new file gets the usual rights (umask applies); an old file's are copied below.
    Descriptor fd(CreateTemporary(stemPath, old ? 0600 : 0666, temporary));
    if (!fd.valid())
        return Failure(FileStatus::CannotOpen, errno);
    if (old != nullptr) {
        // Owner first: changing it may clear set-id bits that the mode then restores. A group the
        // user is not in cannot be given; the owner alone still keeps the file the user's.
        facts.ownerRefused = ::fchown(fd.get(), old->st_uid, old->st_gid) != 0 &&
                             ::fchown(fd.get(), old->st_uid, static_cast<gid_t>(-1)) != 0;
        if (ChooseSaveWay(facts) == SaveWay::InPlace) {
            fd.Close();
            ::unlink(temporary.c_str());
            return WriteInPlace(path, bytes);
        }
        ::fchmod(fd.get(), old->st_mode & 07777);
    }
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close() ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        const FileResult failed = Failure(FileStatus::WriteError, errno);
        ::unlink(temporary.c_str());
        return failed;
    }
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return {};
}

FileResult WriteKeepingTheFile(const std::string& path, std::string_view bytes) {
    const std::string target = FinalTarget(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode))
            return {FileStatus::WriteError, kNotRegular};
        // A file without any write permission was made read-only on purpose, also for root.
        if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Failure(FileStatus::CannotOpen, EACCES);
    }
    const std::string folder = FolderOf(target);
    const bool folderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    const int folderError = errno;
    if (!exists && !folderWritable)
        return Failure(FileStatus::CannotOpen, folderError);
    const std::string stem = TemporaryStem(FileNamePart(target), NameMax(folder));
    if (folderWritable)
        RemoveStaleTemporaries(folder, stem);
    // Whether a new file can take the owner is found out on the temporary itself.
    const SaveFacts facts{folderWritable, exists ? info.st_nlink : 1, !exists || info.st_uid == ::geteuid(),
                          false};
    if (ChooseSaveWay(facts) == SaveWay::InPlace)
        return WriteInPlace(target, bytes);
    return WriteThroughTemporary(target, Beside(target, stem), exists ? &info : nullptr, facts, bytes);
}

#endif

}  // namespace

FileReader::~FileReader() {
#if defined(_WIN32)
    if (m_file)
        std::fclose(m_file);
#else
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

#if defined(_WIN32)

FileResult FileReader::Open(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return {FileStatus::CannotOpen, kNotRegular};
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return Failure(FileStatus::CannotOpen, errno);
    m_size = static_cast<std::size_t>(fs::file_size(path, ec));
    return {};
}

FileResult FileReader::Read(char* data, std::size_t size, std::size_t& got) {
    got = std::fread(data, 1, size, m_file);
    return got == 0 && std::ferror(m_file) ? Failure(FileStatus::ReadError, errno) : FileResult{};
}

#else

FileResult FileReader::Open(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return Failure(FileStatus::CannotOpen, errno);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        return Failure(FileStatus::CannotOpen, errno);
    if (S_ISDIR(info.st_mode))
        return Failure(FileStatus::CannotOpen, EISDIR);
    if (!S_ISREG(info.st_mode))
        return {FileStatus::CannotOpen, kNotRegular};
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_size = static_cast<std::size_t>(info.st_size);
    return {};
}

FileResult FileReader::Read(char* data, std::size_t size, std::size_t& got) {
    ssize_t n = 0;
    do
        n = ::read(m_fd, data, size);
    while (n < 0 && errno == EINTR);
    got = n > 0 ? static_cast<std::size_t>(n) : 0;
    return n < 0 ? Failure(FileStatus::ReadError, errno) : FileResult{};
}

#endif

bool CanOpenRegularFile(const std::string& path) {
    // Opened as every read opens it: regular files only, the path as the platform takes it.
    FileReader file;
    return file.Open(path).ok();
}

FileResult ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    FileReader file;
    FileResult result = file.Open(path);
    if (!result.ok())
        return result;
    // Read straight into the text, sized as the file said; a file that grew meanwhile is read on.
    out.reserve(file.SizeAtOpen());
    AdviseHugePages(out.data(), out.capacity());
    out.resize(file.SizeAtOpen());
    std::size_t filled = 0;
    std::size_t got = 1;
    while (result.ok() && got > 0 && filled < out.size()) {
        result = file.Read(out.data() + filled, out.size() - filled, got);
        filled += got;
    }
    out.resize(filled);
    char buffer[kReadStep];
    while (result.ok() && got > 0) {
        result = file.Read(buffer, sizeof buffer, got);
        out.append(buffer, got);
    }
    if (!result.ok())
        out.clear();
    return result;
}

FileResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
#if defined(_WIN32)
    return WriteThroughTemporary(path, bytes);
#else
    return WriteKeepingTheFile(path, bytes);
#endif
}

SaveWay ChooseSaveWay(const SaveFacts& facts) {
    const bool keptByANewFile =
        facts.folderWritable && facts.links <= 1 && (facts.ownedByUser || !facts.ownerRefused);
    return keptByANewFile ? SaveWay::Replace : SaveWay::InPlace;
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
