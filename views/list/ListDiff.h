#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/SessionMode.h"
#include "table/ShownList.h"

namespace morvalen {

// How a record of one list differs from the other's.
enum class RecordChangeKind { Added, Removed, Changed };

// One field of a record that two lists hold differently, as the lists show it (UTF-8).
struct FieldChange {
    std::string column;  // the column's title
    std::string before;
    std::string after;
};

struct RecordChange {
    RecordChangeKind kind = RecordChangeKind::Changed;
    std::string record;               // what identifies the record, as a reader names it ("0x123 Speed", "7")
    std::size_t rowBefore = 0;        // its row in the first list (Removed, Changed)
    std::size_t rowAfter = 0;         // its row in the second list (Added, Changed)
    std::vector<FieldChange> fields;  // Changed: each field that differs, in column order
};

// The differences between two lists of one category: records are matched by what identifies
// them (a CAN signal by its message id and bare name, a FIBEX signal by its name, a list line by
// its first field), a second record of one identity with the other list's second one, and so
// on. Removed and changed records come in the order of the first list, then the added ones in
// the order of the second. Columns are matched by their titles; a column only one list has
// reads as empty in the other.
std::vector<RecordChange> CompareLists(const ShownList& before, const ShownList& after);

// One of the two files compared: its path and, where FIBEX, its cluster.
struct CompareFile {
    std::string path;
    int32_t cluster = 0;
};

// Fills before and after with every column of the two files (of category) as their lists show
// them, in reading order, to be compared; both are read at once, the first on a thread of its own
// where one can be started. False with the reason in err of the first file that cannot be opened
// or read.
bool FillPairToCompare(const CompareFile& first, const CompareFile& second, Category category,
                       SessionMode mode, ShownList& before, ShownList& after, std::string& err);

// The records that differ as a table: every column of the second list and then those only the
// first has; a row per record change with the cells of the record as it is after (before, for a
// removed one), a changed record's changed cells marked with their value before.
struct CompareCell {
    std::string text;
    bool changed = false;
    std::string before;  // a changed cell's value before
};
struct CompareRow {
    RecordChangeKind kind = RecordChangeKind::Changed;
    std::string record;
    std::vector<CompareCell> cells;  // one per column
};
struct CompareTable {
    std::vector<std::string> columns;
    std::vector<CompareRow> rows;
};
CompareTable MakeCompareTable(const ShownList& before, const ShownList& after,
                              const std::vector<RecordChange>& changes);

}  // namespace morvalen
