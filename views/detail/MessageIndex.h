#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "table/ShownList.h"
#include "text/LargeMemory.h"

namespace morvalen {

// The rows of each message of a CAN or FIBEX list, so that finding the signals of the current
// row's message costs as much as the message has signals, not a pass over the list. A CAN
// message is the rows of one file (row source) with the same id and message name; a FIBEX frame
// the rows of one file with the same frame name, CAN id and slot id. Built on the first lookup
// after Invalidate.
class MessageIndex {
  public:
    // The rows changed (fill, sort, edit): the next lookup builds the index again.
    void Invalidate();

    // The table rows of row's message, ascending, row among them. shown's rows must be those of
    // the last lookup unless Invalidate was called since (another list or row count rebuilds on
    // its own). Empty for a row past the table or a list without signal details.
    std::span<const uint32_t> MessageRows(const ShownList& shown, std::size_t row);

    // True when the next lookup builds the index first.
    bool NeedsBuild() const { return !m_built; }

  private:
    void Build(const ShownList& shown);

    bool m_built = false;
    const ShownList* m_builtFor = nullptr;
    Category m_category = Category::Can;
    std::size_t m_rowCount = 0;
    text::LargeVector<uint32_t> m_messageOfRow;
    std::vector<uint32_t> m_firstOfMessage;  // offsets into m_rowsByMessage, one more than messages
    text::LargeVector<uint32_t> m_rowsByMessage;
};

}  // namespace morvalen
