#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "text/FileIo.h"

namespace morvalen::text {

// Reads up to size bytes of a file into data, as FileReader::Read does; got is 0 at the end.
using ReadInto = std::function<FileResult(char* data, std::size_t size, std::size_t& got)>;

// Hands out the bytes that read gives, while a thread of its own reads the next pieces: the copy
// out of the system's file cache then overlaps the work on the bytes before it instead of adding
// to it. Where no thread can be started, read is called directly.
class ReadAhead {
  public:
    // read is called on the thread, one piece of pieceSize bytes at a time, until it gives no
    // bytes or fails; what it reads must stay valid while this lives.
    ReadAhead(ReadInto read, std::size_t pieceSize);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Fills data with size bytes, fewer only at the end of the file; got is 0 at the end. A read
    // of the file that failed gives its result once the bytes before it are handed out.
    FileResult Read(char* data, std::size_t size, std::size_t& got);

  private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    void ReadPieces();
    // Makes the next piece the current one; false at the end of the file or on a failure.
    bool TakeNextPiece();

    const ReadInto m_read;
    const std::size_t m_pieceSize;
    bool m_direct = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_ready;
    std::vector<Piece> m_spare;
    FileResult m_failure;
    bool m_fileEnded = false;  // no piece comes any more
    bool m_stopping = false;

    Piece m_current;
    std::size_t m_taken = 0;  // bytes of the current piece handed out
    std::thread m_thread;
};

}  // namespace morvalen::text
