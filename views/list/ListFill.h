#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/SessionMode.h"
#include "table/ColumnSet.h"
#include "table/ListRow.h"
#include "table/ShownList.h"
#include "views/list/ListViewState.h"

namespace morvalen {

// A file that could not be read, to be shown to the user once.
struct FillProblem {
    std::string file;    // the file's path; empty when the reason names it
    std::string reason;  // UTF-8
};

// What a refill did.
struct FillOutcome {
    FillKind kind = FillKind::None;
    bool contentChanged = false;  // false: rows and columns are as they were
    bool titleChanged = false;    // false: the title stays (nothing selected, or a read error)
    std::string title;            // the new title, UTF-8 (paths as the catalogue holds them)
    std::optional<FillProblem> problem;
};

// Whether a CAN or FIBEX fill ends by sorting; the dump keeps the reading order.
enum class FillOrder { SortedLikeTheList, ReadingOrder };

// The refill on a selection change: runs the fill ChooseFill names (CAN, FIBEX, measurement
// point or sensor list) into shown, sorts CAN and FIBEX rows by the state's sort column (reset
// to 0 when outside the new column set) unless told to keep the reading order, and gives the title. A file
// that cannot be opened gives no rows and no problem; a read error inside a CAN file leaves the CAN columns
// with no rows, keeps the title and reports the file.
FillOutcome FillList(const CBrenaDoc& doc, SessionMode mode, ListViewState& state, ShownList& shown,
                     FillOrder order = FillOrder::SortedLikeTheList);

// The column click: sorts all rows by column with its sort kind and makes it the sort
// column. A column outside the set changes nothing.
void SortShownList(ShownList& shown, ListViewState& state, int column);

}  // namespace morvalen
