/*
 * Gathers what the detail pane shows for one table row: the message's rows from the index, then
 * their bit layout, the message facts and the row's value descriptions.
 */
#include "views/detail/SignalDetail.h"

#include "views/detail/SignalRow.h"
#include "views/list/CellText.h"

namespace morvalen {

SignalDetail DescribeRow(const ShownList& shown, MessageIndex& index, std::optional<std::size_t> tableRow) {
    SignalDetail detail;
    // A list without signals reports NoSignalList before the row is looked at.
    if (!HasSignalDetails(shown.category)) {
        detail.state = DetailState::NoSignalList;
        return detail;
    }
    // A missing or out-of-range row keeps the default NoRow.
    if (!tableRow || *tableRow >= shown.rows.size())
        return detail;
    const std::size_t row = *tableRow;
    const std::span<const uint32_t> messageRows = index.MessageRows(shown, row);
    detail.state = DetailState::Signal;
    detail.layout = LayOutMessage(shown, messageRows, row);
    detail.facts = MessageFacts(shown, messageRows, row);
    detail.values = ReadValueDescriptions(
        CellUtf8(shown.rows[row], ValueDescriptionsSlot(shown.category), shown.encoding));
    return detail;
}

}  // namespace morvalen
