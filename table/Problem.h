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
    NotUtf8,                // not UTF-8 as a whole: read as code page 1252
    StringNotClosed,        // a string that no quote closes where the statement ends
    MessageLineNotRead,     // a BO_ line without id or colon
    SignalLineNotRead,      // an SG_ line without byte order and sign
    UnknownSignal,          // a line naming a signal of a message that no row has
    UnknownMessage,         // a line naming a message that no message line defines
    SignalOutsideMessage,   // a signal whose bits reach past its message's data bytes
    SignalsShareBits,       // a signal on bits a signal sent at the same time uses already
    SignalNameAgain,        // a second signal of one name in one message
    MessageIdAgain,         // a second message of one id in one file
    Utf16Text,              // text in UTF-16, which the reader does not read
    XmlNotWellFormed,       // XML that breaks off or breaks a rule; text: what, and the element open
    EncodingNotSupported,   // an XML declaration naming an encoding the reader does not read
    FibexVersionTooOld,     // a FIBEX file of a version below 2: not shown
    NoClusters,             // a FIBEX file that defines no cluster
    UnknownReference,       // an element referring to an id that no element has; text: element and id
    SignalWithoutCoding,    // a signal without a coding: no unit, scaling or limits
    ClusterWithoutSignals,  // a cluster that sends no signal
    MoreFieldsThanHeader,   // a list line with more fields than the header names
    NotANumber,             // a numeric list column holding something else
    NotText,                // bytes that are not text: nothing is shown
    FileMissing,            // a catalogue entry for a file that does not exist
    FileUnreadable,         // a catalogue entry for a file that cannot be read
};

Severity SeverityOf(ProblemKind kind);

struct Problem {
    // No row of the reader's table belongs to the problem.
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    std::size_t line = 0;    // from 1; 0 for a problem of the whole file
    std::size_t column = 0;  // from 1, in bytes
    ProblemKind kind = ProblemKind::EmptyFile;
    std::string text;          // the offending text, cut to a readable length
    std::size_t row = kNoRow;  // the row of the table read that the problem belongs to
};

// The problems of the files read, in the order they were found.
class ProblemList {
  public:
    // The offending text is kept up to this many bytes (never in the middle of a character).
    static constexpr std::size_t kTextBytes = 80;

    void Add(ProblemKind kind, std::size_t line, std::size_t column, std::string_view text = {},
             std::size_t row = Problem::kNoRow);
    // Puts the problems from position from on in the order of their places in the file (a
    // reader finds some only once it has read further); problems of one place keep their order.
    void SortByPlace(std::size_t from = 0);
    const std::vector<Problem>& Items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool HasErrors() const;
    // Gives every problem that names a row the row renumber gives for it.
    template <typename Renumber>
    void RenumberRows(Renumber renumber) {
        for (Problem& problem : m_items)
            if (problem.row != Problem::kNoRow)
                problem.row = renumber(problem.row);
    }

  private:
    std::vector<Problem> m_items;
};

}  // namespace morvalen
