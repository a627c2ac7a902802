#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/dbc/SignalLine.h"

namespace morvalen::dbc {

// The signal lines of a file read ahead, on the thread that reads the file, while the statements
// before them are read: reading a signal line is most of what its row costs. Each is kept under
// where its statement begins in the file, and the statements take them in the order of the file;
// a line they do not ask for (one inside a string that spans lines) is dropped.
class SignalPreparse {
  public:
    // Reads the signal lines that begin and end inside bytes, the file's bytes from offset on.
    // Called from one thread, a piece of the file after the other.
    void ReadPiece(std::string_view bytes, uint64_t offset);

    // The signal line whose statement begins at offset, read ahead, and the text its cells were
    // made into; nullptr when it was not read ahead (it crossed the end of a piece). Valid up to
    // the next call. offset grows from call to call.
    const ParsedSignal* Take(uint64_t offset, std::string_view& made);

  private:
    // The signal lines of a piece, in the order of the file.
    struct Batch {
        std::vector<std::pair<uint64_t, ParsedSignal>> signals;
        std::string made;
        std::size_t next = 0;  // the first not taken
    };

    std::mutex m_mutex;
    std::deque<Batch> m_ready;
    Batch m_taking;  // only the taking thread's
};

}  // namespace morvalen::dbc
