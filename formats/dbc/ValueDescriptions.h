#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/ContextLines.h"
#include "formats/dbc/DbcMessages.h"
#include "formats/dbc/RecentTexts.h"
#include "table/RowTable.h"

namespace morvalen::dbc {

// The value descriptions of one file's signal rows. A signal's last VAL_ line decides, by its
// pairs or by the pairs of the value table it names; a signal whose VAL_ lines give none takes
// those of the table its last GenSigVtName attribute names. A table is what its first VAL_TABLE_
// line defines, before or after its use. The lines reach this file's rows only, wherever they
// stand in it: a line on a signal read before it is written at once (files define their tables
// and signals before describing them), the rest once the whole file was read.
class ValueDescriptions {
  public:
    // index must be the fill's index; rows from firstRowOfFile on are the file's own.
    ValueDescriptions(CanRowIndex& index, std::size_t firstRowOfFile);

    // Whether the line's signal has a row by now (a later line may still define it).
    bool Describe(RowTable& rows, const ValueLine& line);
    void DefineTable(const ValueTableLine& line);
    // A GenSigVtName attribute: signal of message id takes the pairs of table.
    void NameTable(int32_t id, std::string_view signal, std::string_view table);

    // Writes what waited for the end of the file; the rows of messages defined again (see
    // MessageContext) take what was written at once on their signals' first definition.
    void Apply(RowTable& rows, const MessageContext& messages);

  private:
    // The pairs of a VAL_TABLE_ line, or of a VAL_ line that waits (kept as a table without name).
    struct Table {
        std::string pairs;
        bool defined = false;
        std::size_t holder = kNoRow;  // the row that holds the pairs
    };
    // A line that waits, by the number of its table.
    struct Waiting {
        int32_t id = 0;
        std::string signal;  // for a signal not read yet
        uint32_t table = 0;
    };

    static std::string Key(int32_t id, std::string_view signal);
    uint32_t TableNumber(std::string_view name);
    uint32_t KeepPairs(std::string_view pairs);
    bool WriteAtOnce(RowTable& rows, const ValueLine& line, CanRowIndex::Group group, std::string_view pairs,
                     std::size_t& holder);
    // Gives the group's rows of this file text, stored once or shared with holder where that row
    // holds it already; holder becomes the row that holds it. Whether a row was written.
    bool Write(RowTable& rows, int32_t id, CanRowIndex::Group group, std::string_view text,
               std::size_t& holder);
    void WriteTable(RowTable& rows, int32_t id, CanRowIndex::Group group, uint32_t table);
    // The group's first row of this file, or kNoRow.
    std::size_t FirstRowOfFile(const RowTable& rows, int32_t id, CanRowIndex::Group group) const;
    void ShareWithFirstDefinition(RowTable& rows, std::size_t row);

    CanRowIndex& m_index;
    std::size_t m_firstRow;
    RecentTexts m_recent;
    bool m_writtenAtOnce = false;
    std::unordered_map<std::string, uint32_t> m_tableNumbers;
    std::vector<Table> m_tables;
    std::unordered_map<uint32_t, Waiting> m_byGroup;             // by the group's first row
    std::unordered_map<std::string, Waiting> m_notRead;          // by Key: signals not read yet
    std::unordered_map<std::string, Waiting> m_attributeTables;  // by Key
};

}  // namespace morvalen::dbc
