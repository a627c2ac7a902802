#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// Error: something was not read or is wrong. Warning: read, but suspicious.
enum class Severity : uint8_t { Error, Warning };

// What a reader found that it could not use; the window and the command line turn it into a
// message of their language.
enum class ProblemKind : uint8_t {
    EmptyFile,
    NotUtf8,               // not UTF-8 as a whole: read as code page 1252
    StringNotClosed,       // a string that no quote closes where the statement ends
    MessageLineNotRead,    // a BO_ line without id or colon
    SignalLineNotRead,     // an SG_ line without byte order and sign
    UnknownSignal,         // a line naming a signal of a message that no row has
    UnknownMessage,        // a line naming a message that no message line defines
    SignalOutsideMessage,  // a signal whose bits reach past its message's data bytes
    SignalsShareBits,      // a signal on bits a signal sent at the same time uses already
    SignalNameAgain,       // a second signal of one name in one message
    MessageIdAgain,        // a second message of one id in one file
};

Severity SeverityOf(ProblemKind kind);

struct Problem {
    std::size_t line = 0;    // from 1
    std::size_t column = 0;  // from 1, in bytes
    ProblemKind kind = ProblemKind::EmptyFile;
    std::string text;  // the offending text, cut to a readable length
};

// The problems of the files read, in the order they were found.
class ProblemList {
  public:
    // The offending text is kept up to this many bytes (never in the middle of a character).
    static constexpr std::size_t kTextBytes = 80;

    void Add(ProblemKind kind, std::size_t line, std::size_t column, std::string_view text = {});
    // Puts the problems from position from on in the order of their places in the file (a
    // reader finds some only once it has read further); problems of one place keep their order.
    void SortByPlace(std::size_t from = 0);
    const std::vector<Problem>& Items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool HasErrors() const;

  private:
    std::vector<Problem> m_items;
};

}  // namespace morvalen
