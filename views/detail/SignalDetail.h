#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "table/ShownList.h"
#include "views/detail/MessageFacts.h"
#include "views/detail/MessageIndex.h"
#include "views/detail/MessageLayout.h"
#include "views/detail/ValueDescriptions.h"

namespace morvalen {

// What the detail pane shows.
enum class DetailState {
    NoSignalList,  // a measurement point or sensor list: its rows are no signals of messages
    NoRow,         // no current row
    Signal,
};

struct SignalDetail {
    DetailState state = DetailState::NoRow;
    MessageLayout layout;                  // the current signal's message
    std::vector<MessageFact> facts;        // of the message
    std::vector<ValueDescription> values;  // of the current signal
};

// The detail of table row tableRow of shown (none, or past the table: no current row); the
// message's rows come from index, which must be told of every change of shown's rows.
SignalDetail DescribeRow(const ShownList& shown, MessageIndex& index, std::optional<std::size_t> tableRow);

}  // namespace morvalen
