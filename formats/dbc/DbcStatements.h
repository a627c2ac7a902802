#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/SignalChanges.h"
#include "table/RowTable.h"

namespace morvalen {

namespace dbc {

// The message whose signals the following signal lines describe, with its cells formatted once.
struct Message {
    uint32_t source = 0;  // the file's source in the table: how its rows are decoded
    int32_t id = 0;
    std::string idText = "0";
    std::string_view idWidth;  // empty until the first message line of the file
    std::string dataLengthText = "0";
};

// The four format texts, stored once per file and shared by the rows that show them.
class FormatCells {
  public:
    void Set(RowTable& rows, std::size_t row, std::string_view format);

  private:
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
    std::size_t m_firstRow[4] = {kNoRow, kNoRow, kNoRow, kNoRow};
};

}  // namespace dbc

// Reads the statements of one DBC file into CAN rows (one per signal line, completed by the
// comment and value-type lines), from the file's bytes given in pieces: only the lines being
// read need to be in memory, never the whole file.
class DbcStatements {
  public:
    // index must be the fill's index, covering rows already (see ReadDbcBytes).
    DbcStatements(RowTable& rows, CanRowIndex& index);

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

    RowTable& m_rows;
    CanRowIndex& m_index;
    std::size_t m_firstRow;
    dbc::Message m_message;
    dbc::FormatCells m_formats;
    SignalChanges m_changes;
    bool m_utf8 = true;
    bool m_needsMore = false;
    bool m_atFileStart = true;
};

}  // namespace morvalen
