#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/dbc/CanRowIndex.h"
#include "table/RowTable.h"

namespace morvalen {

// The comment and value-type lines of one DBC file. A line that names a signal of this file
// defined once is written into its row at once. A line that reaches several rows, or rows of
// files read before, is kept until the file is read whole (a file that fails to read then
// changes no row of another file): of such lines only the last decides each cell, so a row is
// written once however often the file names its key, and the lines cost time linear in rows +
// lines, also for a file that names one key thousands of times.
class SignalChanges {
  public:
    // index must cover the rows the changes name (the fill's index) and outlive this object;
    // rows from firstRowOfFile on are the file's own.
    SignalChanges(CanRowIndex& index, std::size_t firstRowOfFile)
        : m_index(index), m_firstRowOfFile(firstRowOfFile) {}

    // A comment line for the group of message id, given by the bytes between its quotes; it
    // reaches the group's rows at positions below rowsBefore.
    void Comment(RowTable& rows, int32_t id, CanRowIndex::Group group, std::string_view quoted,
                 std::size_t rowsBefore);

    // A value-type line for the group of message id; it reaches the group's rows at positions
    // below rowsBefore.
    void ValueType(RowTable& rows, int32_t id, CanRowIndex::Group group, int32_t valueType,
                   std::size_t rowsBefore);

    // Writes the kept changes into rows (the rows the index covers) and forgets them. A comment
    // of a UTF-8 file that reaches a row of a file decoded as code page 1252 is written in code
    // page 1252, so that it reads the same there (where 1252 can hold it).
    void Apply(RowTable& rows, bool fileIsUtf8);

  private:
    // Row positions fit 32 bits, as in the index.
    struct Change {
        int32_t id = 0;
        std::string comment;  // decoded
        uint32_t commentBefore = 0;
        int32_t valueType = 0;
        uint32_t valueTypeBefore = 0;
        int32_t realType = 0;  // the last value type 1 or 2, which makes the format a real one
        uint32_t realTypeBefore = 0;
    };

    bool WritesAtOnce(CanRowIndex::Group group) const {
        return !group.several && group.first >= m_firstRowOfFile;
    }

    CanRowIndex& m_index;
    std::size_t m_firstRowOfFile;
    std::unordered_map<uint32_t, Change> m_changes;  // by the first row of the group
    std::string m_scratch;
};

}  // namespace morvalen
