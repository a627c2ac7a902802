/*
 * Tests MessageFacts, which turns the rows of one message into an ordered list of facts, each a
 * string id and a text, and HexIdentifier, which formats a message id. The test helpers CanList
 * and FibexList build the rows, and single cells are set afterwards for transmitter, cycle time,
 * file, comment or slot id. Facts with empty text are left out, and lists that are neither CAN nor
 * FIBEX give none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/StringIds.h"
#include "tests/views/detail/SignalRows.h"
#include "views/detail/MessageFacts.h"

namespace morvalen {
namespace {

using Facts = std::vector<MessageFact>;

TEST(MessageFacts, CanMessageWithTheReceiversOfAllItsSignals) {
    // The receivers of all four signals are merged, each once in the order first seen: "Dash,
    // Gateway" and "Gateway, Brake", then nothing, then "Dash", give "Dash, Gateway, Brake".
    ShownList shown = test::CanList({
        {.name = "A", .receivers = "Dash, Gateway"},
        {.name = "B", .receivers = "Gateway, Brake"},
        {.name = "C"},
        {.name = "D", .receivers = "Dash"},
    });
    // The message-level cells are set on row 1 only, and row 1 is also the row the facts are asked
    // for.
    shown.rows.SetCell(1, kCanSlotTransmitter, "Engine_ECU");
    shown.rows.SetCell(1, kCanSlotCycleTime, "100");
    shown.rows.SetCell(1, kCanSlotFile, "car.dbc");
    // The comment is shown whole, line breaks and all; a code page 1252 byte is decoded.
    shown.rows.SetCell(1, kCanSlotMessageComment, "First line\nsecond line, T\xFCr");
    const std::vector<uint32_t> rows = {0, 1, 2, 3};
    // The message name and the id 0x123, which is 291, come from the helper's defaults. The
    // identifier is shown as hex with the decimal in parentheses.
    EXPECT_EQ(MessageFacts(shown, rows, 1), (Facts{
                                                {kIdsColMessage, "Engine"},
                                                {kIdsDetailIdentifier, "0x123 (291)"},
                                                {kIdsCanColDataBytes, "8"},
                                                {kIdsColTransmitter, "Engine_ECU"},
                                                {kIdsColReceivers, "Dash, Gateway, Brake"},
                                                {kIdsColCycleTime, "100"},
                                                {kIdsColFile, "car.dbc"},
                                                {kIdsDetailMessageComment, "First line\nsecond line, Tür"},
                                            }));
}

TEST(MessageFacts, EmptyFactsAreLeftOut) {
    // With the message name and the hex id empty, the message fact is dropped and the identifier
    // falls back to the decimal "291" alone.
    const ShownList shown = test::CanList({{.name = "A", .message = "", .idHex = ""}});
    const std::vector<uint32_t> rows = {0};
    EXPECT_EQ(MessageFacts(shown, rows, 0),
              (Facts{{kIdsDetailIdentifier, "291"}, {kIdsCanColDataBytes, "8"}}));
}

TEST(MessageFacts, FibexFrameWithThePdusPosition) {
    // In "12+32" the part after the plus is the PDU's position, 32. A start bit without a plus
    // gives position 0. A CAN id of -1 means the row has no CAN frame.
    ShownList shown = test::FibexList({{.name = "A", .startBit = "12+32", .pdu = "Pdu1", .canId = "2047"},
                                       {.name = "B", .startBit = "3", .pdu = "Pdu0", .canId = "2048"},
                                       {.name = "C", .startBit = "3", .canId = "-1"}});
    shown.rows.SetCell(0, kFibexSlotCycleTime, "20");
    shown.rows.SetCell(2, kFibexSlotSlotId, "12");
    const std::vector<uint32_t> rows = {0};
    EXPECT_EQ(MessageFacts(shown, rows, 0), (Facts{
                                                {kIdsColFrame, "Frame"},
                                                {kIdsColPdu, "Pdu1"},
                                                {kIdsDetailPduPosition, "32"},
                                                {kIdsDetailIdentifier, "0x7FF (2047)"},
                                                {kIdsFibexColFrameBytes, "8"},
                                                {kIdsColCycleTime, "20"},
                                            }));
    // A PDU at the frame's start; a 29-bit id.
    EXPECT_EQ(MessageFacts(shown, rows, 1)[2], (MessageFact{kIdsDetailPduPosition, "0"}));
    // 2048 is one past the largest 11-bit id, so it is written with eight hex digits.
    EXPECT_EQ(MessageFacts(shown, rows, 1)[3], (MessageFact{kIdsDetailIdentifier, "0x00000800 (2048)"}));
    // No PDU and no CAN frame: the slot id names the frame.
    EXPECT_EQ(MessageFacts(shown, rows, 2), (Facts{
                                                {kIdsColFrame, "Frame"},
                                                {kIdsFibexColSlotId, "12"},
                                                {kIdsFibexColFrameBytes, "8"},
                                            }));
}

// The same rows relabeled as an MSL list produce no facts.
TEST(MessageFacts, NoneForOtherLists) {
    ShownList shown = test::CanList({{.name = "A"}});
    shown.category = Category::Msl;
    const std::vector<uint32_t> rows = {0};
    EXPECT_TRUE(MessageFacts(shown, rows, 0).empty());
}

struct HexCase {
    uint32_t id;
    std::string hex;
};

// 0x7FF is the largest 11-bit value. 0x800 is the first value shown with eight digits,
// zero-padded.
TEST(HexIdentifier, ThreeDigitsUpTo11BitsElseEight) {
    const HexCase cases[] = {{0, "0x000"},
                             {0x12, "0x012"},
                             {0x7FF, "0x7FF"},
                             {0x800, "0x00000800"},
                             {0x1FFFFFFF, "0x1FFFFFFF"},
                             {0xABCDEF, "0x00ABCDEF"}};
    for (const HexCase& c : cases)
        EXPECT_EQ(HexIdentifier(c.id), c.hex) << c.id;
}

}  // namespace
}  // namespace morvalen
