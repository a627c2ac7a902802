#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace morvalen::text {

enum class FileStatus { Ok, CannotOpen, ReadError, WriteError };

struct FileResult {
    FileStatus status = FileStatus::Ok;
    std::string reason;  // the operating system's words for a failure; empty on success

    bool ok() const { return status == FileStatus::Ok; }
};

// Reads the whole regular file into out. Anything else (a folder, a device, a pipe) cannot be
// opened, so that a catalogue naming one never blocks or reads forever. out is empty after a
// failure.
FileResult ReadWholeFile(const std::string& path, std::string& out);

// True when path names a regular file that can be opened for reading: the fills stay silent
// about a file that cannot be opened, a command must not.
bool CanOpenRegularFile(const std::string& path);

// A regular file read piece by piece; opened as ReadWholeFile opens it.
class FileReader {
  public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    FileResult Open(const std::string& path);
    // Reads up to size bytes into data; got is 0 at the end of the file.
    FileResult Read(char* data, std::size_t size, std::size_t& got);
    // The size the file had when it was opened.
    std::size_t SizeAtOpen() const { return m_size; }

  private:
#if defined(_WIN32)
    std::FILE* m_file = nullptr;
#else
    int m_fd = -1;
#endif
    std::size_t m_size = 0;
};

// Replaces the contents of path with bytes so that the file stays what it was to the user:
// a symlink is written through to its target; mode, owner and group are kept; a file the user
// may not write (or that has no write permission at all) is refused, never replaced. The new
// bytes go to a temporary file in the same folder, flushed to disk and renamed over the old
// one, so a crash or full disk leaves either the old or the new file. A file the user owns is
// always replaced so, also where its group cannot be given to a new file (the group then becomes
// the user's): a lost group is a smaller loss than a torn file. Only where no new file can take
// its place (the folder is not writable, the file has further hard links, or it belongs to
// someone else whose ownership a new file cannot take) is the file itself overwritten: its new
// size is reserved first, so that a full disk fails the write before a byte changes; then it is
// written, cut to length and flushed. Temporaries are named as text/SaveTemporary.h says; a save
// also removes the user's own temporaries of its file that are older than a minute, which saves
// that were killed left behind (a save still running keeps its own fresh).
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// How a save puts new bytes into a file that exists.
enum class SaveWay { Replace, InPlace };

// What the choice of a SaveWay depends on.
struct SaveFacts {
    bool folderWritable = true;
    std::uintmax_t links = 1;  // the file's hard links
    bool ownedByUser = true;
    bool ownerRefused = false;  // a new file in the folder could not be given the file's owner
};

// Replace wherever a new file keeps what the file is to the user, as WriteFileAtomically says.
SaveWay ChooseSaveWay(const SaveFacts& facts);

// Text before the last '/' or '\' (empty without one), and the text after it.
std::string_view FolderPart(std::string_view path);
std::string_view FileNamePart(std::string_view path);

}  // namespace morvalen::text
