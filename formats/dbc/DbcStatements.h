#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcChecks.h"
#include "formats/dbc/DbcMessages.h"
#include "formats/dbc/MessageIdSet.h"
#include "formats/dbc/MessageLayoutCheck.h"
#include "formats/dbc/SignalChanges.h"
#include "formats/dbc/SignalLine.h"
#include "formats/dbc/ValueDescriptions.h"
#include "table/Problem.h"
#include "table/RowTable.h"

namespace morvalen {

// Reads the statements of one DBC file into CAN rows (one per signal line, completed by the
// comment and value-type lines and the lines of the signal's context: value descriptions,
// senders, cycle times, message comments), from the file's bytes given in pieces: only the lines
// being read need to be in memory, never the whole file.
class DbcStatements {
  public:
    // index must be the fill's index, covering rows already (see ReadDbcBytes). What cannot be
    // used goes to problems where given, as far as checks look for it.
    DbcStatements(RowTable& rows, CanRowIndex& index, ProblemList* problems = nullptr,
                  DbcChecks checks = DbcChecks::All);

    // Reads the whole lines at the start of bytes and returns how many bytes they took. With
    // atEnd, bytes are the rest of the file and are read to their end. A statement that may go
    // on past bytes (a comment string not closed yet) is left for a later call with more bytes:
    // NeedsMore() tells so then.
    std::size_t Read(std::string_view bytes, bool atEnd);
    bool NeedsMore() const { return m_needsMore; }

    // Completes the rows once the whole file was read: the lines that reach rows of other files
    // or several rows, and how the file's rows are decoded.
    void Finish();

    // Takes back what a file that could not be read to its end added.
    void Abandon();

  private:
    // Read without the byte order mark a file may begin with.
    std::size_t ReadLines(std::string_view bytes, bool atEnd);
    std::size_t ReadCommentLine(std::string_view bytes, std::string_view line, bool atEnd,
                                std::size_t& noCloseFrom);
    void ReadValueTypeLine(std::string_view line);
    void ReadMessageComment(std::string_view line, dbc::LinePos open, std::string_view quoted);
    void ReadMessage(std::string_view line);
    void ReadValues(std::string_view line);
    void ReadAttribute(std::string_view line);
    // A problem at offset of the statement being read, of the row given where one belongs to it.
    void Report(ProblemKind kind, std::size_t offset, std::string_view text,
                std::size_t row = Problem::kNoRow);
    void ReportFirstNonUtf8(std::string_view bytes, std::size_t first);
    void ReportUnknownSignal(std::string_view line, std::string_view name);
    // Checks the signal line's row, just appended, against its message's other signals.
    void CheckSignalPlace(std::string_view line, const dbc::SignalPlace& place);
    // A line that names a message (signal empty) or a signal, which the file may define after it:
    // kept to be looked at again at the end unless it is defined already.
    void NoteReference(int32_t id, std::string_view signal, std::string_view line);
    bool Defined(int32_t id, std::string_view signal);
    void ReportUnknownReferences();

    // The statement being read: its line's number and the blanks before its keyword.
    struct Where {
        std::size_t line = 0;
        std::size_t indent = 0;
    };

    RowTable& m_rows;
    CanRowIndex& m_index;
    ProblemList* m_problems;
    std::size_t m_firstProblem;    // the first of this file's problems
    std::size_t m_lineNumber = 1;  // of the next line to read
    Where m_where;
    std::size_t m_firstRow;
    dbc::Message m_message;
    dbc::SignalCells m_cells;
    SignalChanges m_changes;
    dbc::MessageContext m_messages;
    dbc::ValueDescriptions m_values;
    std::string m_scratch;
    bool m_utf8 = true;
    bool m_needsMore = false;
    bool m_atFileStart = true;
    bool m_utf16 = false;  // the file is UTF-16 text: nothing of it is read
    bool m_sawBytes = false;
    // Only where problems are asked for: the layout of the message being read (where checked),
    // the ids seen.
    bool m_checkLayout;
    dbc::MessageLayoutCheck m_layout;
    dbc::MessageIdSet m_messageIds;
    struct Reference {
        int32_t id;
        std::string signal;
        Where where;
        std::string text;  // the line up to the name, or the whole line
    };
    std::vector<Reference> m_references;
};

}  // namespace morvalen
