#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/dbc/CommentLine.h"
#include "formats/dbc/ContextLines.h"
#include "formats/dbc/SignalLine.h"

namespace morvalen::dbc {

// The signal lines, signal comments and value descriptions of a file read ahead, on the thread that reads the
// file, while the statements before them are read: reading such a line is most of what it costs. Each is kept
// under where its statement begins in the file, and the statements take them in the order of the file; a line
// they do not ask for (one inside a string that spans lines) is dropped.
class PreparsedLines {
  public:
    // Reads the lines that begin and end inside bytes, the file's bytes from offset on. Called
    // from one thread, a piece of the file after the other.
    void ReadPiece(std::string_view bytes, uint64_t offset);

    // The line of each kind whose statement begins at offset, as read ahead (and the text its
    // texts were made into); nullptr when it was not read ahead (it crossed the end of a piece,
    // or its string spans lines). Valid up to the next call; offset grows from call to call.
    const ParsedSignal* TakeSignal(uint64_t offset, std::string_view& made);
    const ParsedComment* TakeComment(uint64_t offset);
    const ParsedValueLine* TakeValues(uint64_t offset, std::string_view& made);

  private:
    struct Line {
        uint64_t offset;
        std::variant<ParsedSignal, ParsedComment, ParsedValueLine> parsed;
    };
    // The lines of a piece, in the order of the file.
    struct Batch {
        std::vector<Line> lines;
        std::string made;
        std::size_t next = 0;  // the first not taken
    };

    // The line read ahead at offset, whichever kind it is.
    const Line* Take(uint64_t offset);
    // The line read ahead at offset where it is of that kind, and where given its made text.
    template <class Parsed>
    const Parsed* TakeOf(uint64_t offset, std::string_view* made);

    std::mutex m_mutex;
    std::deque<Batch> m_ready;
    Batch m_taking;  // only the taking thread's
};

}  // namespace morvalen::dbc
