/*
 * Names, recognizes and creates the hidden temporaries a save writes beside its file, and sweeps
 * away stale ones. TemporaryStem fits the name into the folder's NameMax, TemporaryName adds a
 * six-hex-digit tag, CreateTemporary tries random tags with O_EXCL until a name is free, and
 * RemoveStaleTemporaries deletes old files that IsTemporaryOf matches against the same stem.
 */
#include "text/SaveTemporary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

#if !defined(_WIN32)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morvalen::text {
namespace {

constexpr std::string_view kMark = ".morvalen-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kTagDigits = 6;
constexpr std::size_t kHashLength = 9;  // "~" and eight hex digits
constexpr std::size_t kUsualNameMax = 255;

// FNV-1a: the same in every run, so that a later save finds what an earlier one left.
std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::string TemporaryStem(std::string_view name, std::size_t nameMax) {
    // fixed counts the leading dot, the mark, the tag and ".tmp": 1 + 10 + 6 + 4 = 21 bytes, so
    // with nameMax 255 a name of up to 234 bytes is kept whole.
    const std::size_t fixed = 1 + kMark.size() + kTagDigits + kEnd.size();
    std::string stem = ".";
    if (name.size() + fixed <= nameMax) {
        stem.append(name);
    } else {
        // With nameMax 255 a long name keeps 255 - 21 - 9 = 225 bytes before the hash; keep moves
        // back while the first byte cut off is a UTF-8 continuation byte, so no character is
        // split.
        std::size_t keep = nameMax > fixed + kHashLength ? nameMax - fixed - kHashLength : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        char hash[kHashLength + 1];
        std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(NameHash(name)));
        stem.append(name.substr(0, keep)).append(hash);
    }
    return stem.append(kMark);
}

std::string TemporaryName(std::string_view stem, std::uint32_t tag) {
    char digits[kTagDigits + 1];
    std::snprintf(digits, sizeof digits, "%06x", static_cast<unsigned>(tag & 0xFFFFFFu));
    return std::string(stem).append(digits).append(kEnd);
}

bool IsTemporaryOf(std::string_view name, std::string_view stem) {
    // The length test comes first, so both substr calls find their offsets inside name.
    if (name.size() != stem.size() + kTagDigits + kEnd.size() || name.substr(0, stem.size()) != stem ||
        name.substr(stem.size() + kTagDigits) != kEnd)
        return false;
    const std::string_view tag = name.substr(stem.size(), kTagDigits);
    // Only lowercase hex digits, as TemporaryName writes them with %06x.
    return std::all_of(tag.begin(), tag.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

#if !defined(_WIN32)

std::size_t NameMax(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : kUsualNameMax;
}

int CreateTemporary(const std::string& stemPath, unsigned mode, std::string& temporary) {
    constexpr int kAttempts = 100;
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = TemporaryName(stemPath, random());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only EEXIST is retried with a new tag; any other error returns -1 at once with errno
        // kept, and after 100 taken names -1 comes back with errno EEXIST.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void RemoveStaleTemporaries(const std::string& folder, std::string_view stem) {
    // A save that took longer than this between two writes and lost its temporary here fails at
    // the rename and says so; the file itself is never lost.
    constexpr std::time_t kStaleAfter = 60;
    struct CloseFolder {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir)
        return;
    const std::time_t staleBefore = std::time(nullptr) - kStaleAfter;
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW looks at a symlink itself, so S_ISREG turns it down and nothing
        // behind it is unlinked.
        if (IsTemporaryOf(entry->d_name, stem) &&
            ::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < staleBefore)
            ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

#endif

}  // namespace morvalen::text
