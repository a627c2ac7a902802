/*
 * Builds the bit picture of one message from the rows of its signals. Each row becomes a
 * PlacedSignal with its name, multiplexing and bit cells. Every bit of the message then records
 * which signals use it, which one it is drawn for, and whether two signals shown together share
 * it. Finally, neighbouring bits of a byte drawn for the same signal are merged into runs. The
 * steps must run in this order: MarkBits reads the placed signals and layout.current, and FindRuns
 * reads each bit's shown signal.
 */
#include "views/detail/MessageLayout.h"

#include "views/detail/SignalRow.h"
#include "views/list/CellText.h"

namespace morvalen {
namespace {

// Every signal is placed against messageBytes, which is the current row's length, so all signals
// of the layout are laid into the same number of bytes.
PlacedSignal PlaceSignal(const ShownList& shown, std::size_t row, int messageBytes) {
    const RowView view = shown.rows[row];
    const SignalBits bits = ReadSignalBits(shown.category, view);
    PlacedSignal signal;
    signal.tableRow = row;
    signal.name = SignalName(shown.category, view, shown.encoding);
    signal.multiplexing = CellUtf8(view, MultiplexingSlot(shown.category), shown.encoding);
    signal.mux = ReadMultiplexing(signal.multiplexing);
    signal.bits = PlaceBits(bits.lsbPosition, bits.length, bits.order, messageBytes);
    return signal;
}

// For example, with users {2, 5, 7} and current 5 the result is 5. With current 3, where only 7 is
// shown together with 3, it is 7. When none is shown together with the current signal, or there is
// no current signal, it is 2.
uint32_t ShownSignal(const MessageLayout& layout, const std::vector<uint32_t>& users) {
    if (users.empty())
        return kNoSignal;
    if (layout.current == kNoSignal)
        return users.front();
    const Multiplexing& current = layout.placed[layout.current].mux;
    uint32_t together = kNoSignal;
    for (const uint32_t signal : users) {
        if (signal == layout.current)
            return signal;
        // Only the first signal shown together with the current one is kept, and the loop goes on
        // because the current signal itself, found later, still wins.
        if (together == kNoSignal && ShownTogether(layout.placed[signal].mux, current))
            together = signal;
    }
    return together != kNoSignal ? together : users.front();
}

void MarkBits(MessageLayout& layout) {
    // Each bit starts with no users, kNoSignal and no overlap; a message of 0 bytes gets no bits
    // and, later, no runs.
    layout.bits.assign(static_cast<std::size_t>(layout.bytes) * 8, BitUse());
    // Signals are visited by ascending index, so each users list comes out ascending.
    for (uint32_t signal = 0; signal < layout.placed.size(); ++signal) {
        for (const BitCell& cell : layout.placed[signal].bits.cells)
            layout.bits[static_cast<std::size_t>(cell.byte) * 8 + cell.bit].users.push_back(signal);
    }
    std::vector<Multiplexing> muxOfUsers;
    for (BitUse& use : layout.bits) {
        use.shown = ShownSignal(layout, use.users);
        // The vector is cleared rather than rebuilt, so its storage is reused from bit to bit.
        muxOfUsers.clear();
        for (const uint32_t signal : use.users)
            muxOfUsers.push_back(layout.placed[signal].mux);
        use.overlap = AnyShownTogether(muxOfUsers);
    }
}

void FindRuns(MessageLayout& layout) {
    for (int byte = 0; byte < layout.bytes; ++byte) {
        // The inner while always consumes at least the bit it starts on, so the for loop ends. For
        // bits 7 to 0 drawn as A,A,A,none,B,B,B,B this gives runs (7..5, A) and (3..0, B), and the
        // unused bit 4 makes no run.
        for (int bit = 7; bit >= 0;) {
            const uint32_t signal = layout.At(byte, bit).shown;
            const int high = bit;
            while (bit >= 0 && layout.At(byte, bit).shown == signal)
                --bit;
            if (signal != kNoSignal)
                layout.runs.push_back({byte, high, bit + 1, signal});
        }
    }
}

}  // namespace

MessageLayout LayOutMessage(const ShownList& shown, std::span<const uint32_t> messageRows,
                            std::size_t currentRow) {
    MessageLayout layout;
    if (currentRow >= shown.rows.size())
        return layout;
    // The byte count comes from the current row alone; MessageBytes clamps it to
    // 0..kMaxMessageBytes.
    layout.bytes = MessageBytes(shown.category, shown.rows[currentRow]);
    layout.placed.reserve(messageRows.size());
    for (const uint32_t row : messageRows) {
        // current is an index into placed, not a table row; it stays kNoSignal when currentRow is
        // not among messageRows.
        if (row == currentRow)
            layout.current = static_cast<uint32_t>(layout.placed.size());
        layout.placed.push_back(PlaceSignal(shown, row, layout.bytes));
    }
    MarkBits(layout);
    FindRuns(layout);
    return layout;
}

}  // namespace morvalen
