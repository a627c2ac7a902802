#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcLineText.h"
#include "table/RowTable.h"

namespace morvalen::dbc {

// The message whose signals the following signal lines describe, with its cells formatted once.
struct Message {
    uint32_t source = 0;  // the file's source in the table: how its rows are decoded
    int32_t id = 0;
    std::string idText = "0";
    std::string_view idWidth;  // empty until the first message line of the file
    std::string dataLengthText = "0";
    std::string name;
    std::string idHex;  // empty until the first message line of the file
    std::string transmitter;
    // The group holding the message's cells for its rows; made with the first of them.
    uint32_t group = RowTable::kNoGroup;
};

// Reads a message line, "BO_ <id> <name>: <data length> <transmitter>", into message. A
// "BO_TX_BU_" line is read as a message line too: a message of id 0 without name or transmitter.
// False for a message line without id or colon (what it gives is read all the same).
bool ReadMessageLine(std::string_view line, Message& message);

// The message-level lines of one file, further senders (BO_TX_BU_), cycle times (the
// GenMsgCycleTime attribute and its default) and message comments, and the file's message blocks
// (a message line and the signal rows after it) they reach. They are written once the file was
// read: a line reaches every block of its message id, before or after it in the file.
class MessageContext {
  public:
    // index must be the fill's index (it numbers the messages the lines name).
    explicit MessageContext(const CanRowIndex& index);

    // A message line of id starts a block; the signal rows appended from firstRow on are its own.
    void StartBlock(int32_t id, std::size_t firstRow);

    // Senders a BO_TX_BU_ line adds to message id, as the line lists them.
    void AddSenders(int32_t id, std::string_view senders);
    // The cycle time of message id; the default of messages without one. As written.
    void SetCycleTime(int32_t id, std::string_view value);
    void SetDefaultCycleTime(std::string_view value);
    // The comment of message id, decoded.
    void SetComment(int32_t id, std::string_view text);

    // Writes transmitters, cycle times and comments into the groups of the blocks' rows, rows up
    // to endRow.
    void Apply(RowTable& rows, std::size_t endRow);

    // The row ranges [first, end) of the blocks whose message id an earlier block of the file has
    // already, up to endRow.
    std::vector<std::pair<std::size_t, std::size_t>> BlocksDefinedAgain(std::size_t endRow) const;

  private:
    // Positions in 32 bits: a file has as many blocks and message lines as messages.
    struct Block {
        int32_t id;
        uint32_t first;
    };
    // A text kept in m_texts.
    struct Text {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    // What the lines give one message id; small, since most messages of a file have one.
    struct Lines {
        Text cycleTime;
        Text comment;
        uint32_t senders = kNoSenders;  // position in m_senders
    };
    static constexpr uint32_t kNoSenders = 0xFFFFFFFFu;

    std::size_t BlockEnd(std::size_t block, std::size_t endRow) const {
        return block + 1 < m_blocks.size() ? m_blocks[block + 1].first : endRow;
    }
    // The lines of message id: by the index's number of the message where it has rows of this
    // file already (no look-up of its own), else by id.
    Lines& LinesOf(int32_t id);
    const Lines* FoundLinesOf(int32_t id) const;
    void TakeLinesOfMessagesReadSince();
    Text Keep(std::string_view text);
    std::string_view TextOf(Text text) const {
        return std::string_view(m_texts).substr(text.offset, text.size);
    }
    void ApplyToGroup(RowTable& rows, uint32_t group, const Lines* lines) const;

    const CanRowIndex& m_index;
    uint32_t m_firstMessage;  // the index's number of the first message of this file
    std::vector<Block> m_blocks;
    std::vector<Lines> m_linesOfMessage;                 // by number - m_firstMessage
    std::unordered_map<int32_t, Lines> m_linesOfOthers;  // by id
    std::string m_texts;
    std::vector<std::vector<std::string>> m_senders;
    std::string m_defaultCycleTime;
};

}  // namespace morvalen::dbc
