/*
 * A thread fills pieces of pieceSize bytes through m_read and queues them in m_ready, at most two
 * ahead, while Read copies out of the current piece. When that piece is used up, TakeNextPiece
 * gives its buffer back to m_spare for reuse and waits for the next. m_mutex guards the shared
 * queues and flags, and m_changed wakes either side. Where no thread starts, Read calls m_read
 * itself.
 */
#include "text/ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace morvalen::text {
namespace {

// Pieces read and not yet handed out: two keep the thread busy while the reader works on one,
// and hold the memory used to a few pieces.
constexpr std::size_t kPiecesAhead = 2;

}  // namespace

ReadAhead::ReadAhead(ReadInto read, std::size_t pieceSize) : m_read(std::move(read)), m_pieceSize(pieceSize) {
    try {
        // Started in the body, so every member the thread touches is already built; a system_error
        // leaves Read to call m_read directly.
        m_thread = std::thread([this] { ReadPieces(); });
    } catch (const std::system_error&) {
        m_direct = true;
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock so the thread cannot miss it between testing its wait condition and
        // going to sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ReadAhead::ReadPieces() {
    while (true) {
        Piece piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < kPiecesAhead; });
            if (m_stopping)
                return;
            if (!m_spare.empty()) {
                piece = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        if (!piece.bytes)
            piece.bytes = std::make_unique_for_overwrite<char[]>(m_pieceSize);
        FileResult result = m_read(piece.bytes.get(), m_pieceSize, piece.size);
        // A failure and an empty read both end the file; at a plain end m_failure holds an ok
        // result, which Read tells apart from a failure.
        const bool ended = !result.ok() || piece.size == 0;
        {
            const std::lock_guard lock(m_mutex);
            if (ended) {
                m_failure = std::move(result);
                m_fileEnded = true;
            } else {
                m_ready.push_back(std::move(piece));
            }
        }
        m_changed.notify_all();
        if (ended)
            return;
    }
}

bool ReadAhead::TakeNextPiece() {
    std::unique_lock lock(m_mutex);
    if (m_current.bytes)
        m_spare.push_back(std::move(m_current));
    m_current = {};
    m_taken = 0;
    // Wakes the thread for the room left by the piece taken in the previous call, which popped it
    // without notifying.
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_fileEnded; });
    if (m_ready.empty())
        return false;
    m_current = std::move(m_ready.front());
    m_ready.pop_front();
    return true;
}

FileResult ReadAhead::Read(char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (m_direct) {
        // As the thread would: up to size bytes, short only at the end.
        while (got < size) {
            std::size_t part = 0;
            FileResult result = m_read(data + got, size - got, part);
            if (!result.ok())
                return result;
            if (part == 0)
                break;
            got += part;
        }
        return {};
    }
    while (got < size) {
        // m_taken equals m_current.size both at the start (0 and 0) and when a piece is used up,
        // so the first call takes a piece too.
        if (m_taken == m_current.size && !TakeNextPiece()) {
            const std::lock_guard lock(m_mutex);
            if (!m_failure.ok()) {
                got = 0;
                return m_failure;
            }
            break;
        }
        const std::size_t part = std::min(size - got, m_current.size - m_taken);
        std::memcpy(data + got, m_current.bytes.get() + m_taken, part);
        m_taken += part;
        got += part;
    }
    return {};
}

}  // namespace morvalen::text
