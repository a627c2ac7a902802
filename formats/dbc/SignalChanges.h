#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/dbc/CanRowIndex.h"
#include "table/RowTable.h"

namespace morvalen {

// The comment and value-type lines of one DBC file, written into the rows once the file is
// read. Of the lines that name one signal key only the last decides each cell, so a row is
// written once however often the file names its key: the lines cost time linear in rows +
// lines, also for a file that names one key thousands of times.
class SignalChanges {
  public:
    // index must cover the rows the changes name (the fill's index) and outlive this object.
    explicit SignalChanges(const CanRowIndex& index) : m_index(index) {}

    // A comment line for the group, given by the bytes between its quotes (they must stay valid
    // until Apply); it reaches the group's rows at positions below rowsBefore.
    void Comment(uint32_t group, std::string_view quoted, std::size_t rowsBefore);

    // A value-type line for the group; it reaches the group's rows at positions below rowsBefore.
    void ValueType(uint32_t group, int32_t valueType, std::size_t rowsBefore);

    // Writes the changes into rows (the rows the index covers) and forgets them.
    void Apply(RowTable& rows);

  private:
    // Row positions fit 32 bits, as in the index.
    struct Change {
        std::string_view comment;
        uint32_t group = 0;
        uint32_t commentBefore = 0;
        int32_t valueType = 0;
        uint32_t valueTypeBefore = 0;
        int32_t realType = 0;  // the last value type 1 or 2, which makes the format a real one
        uint32_t realTypeBefore = 0;
    };

    Change& Of(uint32_t group);

    const CanRowIndex& m_index;
    std::vector<uint32_t> m_changeOf;  // per group: position in m_changes + 1, 0 for none
    std::vector<Change> m_changes;
};

}  // namespace morvalen
