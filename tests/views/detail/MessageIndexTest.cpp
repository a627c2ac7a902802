/*
 * Tests MessageIndex, which groups the rows of a CAN or FIBEX list into messages and returns, for
 * a given row, the ascending rows of its message. The index builds on the first query and builds
 * again after Invalidate or when the row count changes; a reorder of the same size needs
 * Invalidate. CAN rows are grouped by source file, id and message name, and FIBEX rows by frame
 * name, CAN id and slot id. Other list categories and rows past the end give nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/views/detail/SignalRows.h"
#include "views/detail/MessageIndex.h"

namespace morvalen {
namespace {

using test::CanSignal;
using test::CanSignalRow;
using test::FibexSignal;

// Copies the returned span into a vector so that EXPECT_EQ can compare it with the expected rows.
std::vector<uint32_t> RowsOf(MessageIndex& index, const ShownList& shown, std::size_t row) {
    const std::span<const uint32_t> rows = index.MessageRows(shown, row);
    return std::vector<uint32_t>(rows.begin(), rows.end());
}

// Messages told apart by file, id and name: rows 0, 2, 5 are one message; each other row is a
// message of its own although it shares two of the three.
ShownList TwoFiles() {
    ShownList shown;
    // Two per-cell sources stand for two files. Each row's source decides which file it belongs
    // to.
    const uint32_t first = shown.rows.AddSource(SourceEncoding::PerCell);
    const uint32_t second = shown.rows.AddSource(SourceEncoding::PerCell);
    shown.rows.AppendRow(CanSignalRow({.name = "A", .message = "Engine", .id = "291"}), first);
    shown.rows.AppendRow(CanSignalRow({.name = "B", .message = "Engine", .id = "291"}), second);
    shown.rows.AppendRow(CanSignalRow({.name = "C", .message = "Engine", .id = "291"}), first);
    shown.rows.AppendRow(CanSignalRow({.name = "D", .message = "Brake", .id = "291"}), first);
    shown.rows.AppendRow(CanSignalRow({.name = "E", .message = "Engine", .id = "292"}), first);
    shown.rows.AppendRow(CanSignalRow({.name = "F", .message = "Engine", .id = "291"}), first);
    return shown;
}

TEST(MessageIndex, SameFileIdAndNameMakeAMessage) {
    const ShownList shown = TwoFiles();
    MessageIndex index;
    // Row 1 differs only by file, row 3 only by message name, and row 4 only by id.
    const std::vector<std::vector<uint32_t>> expected = {{0, 2, 5}, {1}, {0, 2, 5}, {3}, {4}, {0, 2, 5}};
    for (std::size_t row = 0; row < shown.rows.size(); ++row)
        EXPECT_EQ(RowsOf(index, shown, row), expected[row]) << row;
}

TEST(MessageIndex, FollowsTheRowsAfterAReorderOnceInvalidated) {
    ShownList shown = TwoFiles();
    MessageIndex index;
    ASSERT_EQ(RowsOf(index, shown, 0), (std::vector<uint32_t>{0, 2, 5}));
    // The first query built the index.
    EXPECT_FALSE(index.NeedsBuild());
    // Row k becomes the row that was at order[k]: A, C, F now stand at 5, 1, 3.
    const std::vector<uint32_t> order = {4, 2, 1, 5, 3, 0};
    shown.rows.Reorder(order);
    index.Invalidate();
    EXPECT_TRUE(index.NeedsBuild());
    // A, C and F now stand at 5, 1 and 3, which are returned in ascending order.
    EXPECT_EQ(RowsOf(index, shown, 5), (std::vector<uint32_t>{1, 3, 5}));
    EXPECT_EQ(RowsOf(index, shown, 1), (std::vector<uint32_t>{1, 3, 5}));
    // Order[0] is 4, so row 0 now holds E, which is alone. Row 4 holds D from old row 3.
    EXPECT_EQ(RowsOf(index, shown, 0), (std::vector<uint32_t>{0}));
    EXPECT_EQ(RowsOf(index, shown, 4), (std::vector<uint32_t>{4}));
}

TEST(MessageIndex, IdAndNameAreNotRunTogether) {
    // Joined without a separator, id and name would give "291X" for rows 0, 1 and 2 alike. Only
    // rows 1 and 3 really match.
    const ShownList shown = test::CanList({
        {.name = "A", .message = "1X", .id = "29"},
        {.name = "B", .message = "X", .id = "291"},
        {.name = "C", .message = "", .id = "291X"},
        {.name = "D", .message = "X", .id = "291"},
    });
    MessageIndex index;
    EXPECT_EQ(RowsOf(index, shown, 0), (std::vector<uint32_t>{0}));
    EXPECT_EQ(RowsOf(index, shown, 1), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(RowsOf(index, shown, 2), (std::vector<uint32_t>{2}));
}

TEST(MessageIndex, AnotherRowCountBuildsAgainOnItsOwn) {
    ShownList shown = TwoFiles();
    MessageIndex index;
    ASSERT_EQ(RowsOf(index, shown, 3), (std::vector<uint32_t>{3}));
    // G goes into row 3's file with the same name and id, so it joins D's message. The count
    // rising from 6 to 7 makes the index build again without Invalidate.
    shown.rows.AppendRow(CanSignalRow({.name = "G", .message = "Brake", .id = "291"}),
                         shown.rows.RowSource(3));
    EXPECT_EQ(RowsOf(index, shown, 6), (std::vector<uint32_t>{3, 6}));
}

TEST(MessageIndex, FibexFramesByNameCanIdAndSlotId) {
    ShownList shown = test::FibexList({
        {.name = "A", .frame = "F1", .canId = "16"},
        {.name = "B", .frame = "F1", .canId = "17"},
        {.name = "C", .frame = "F2", .canId = "16"},
        {.name = "D", .frame = "F1", .pdu = "P2", .canId = "16"},
        {.name = "E", .frame = "F1", .canId = "16"},
    });
    // Slot id 7 separates E from A, although their frame name and CAN id are the same.
    shown.rows.SetCell(4, kFibexSlotSlotId, "7");
    MessageIndex index;
    // The PDU does not part a frame; a CAN id, frame name or slot id does.
    EXPECT_EQ(RowsOf(index, shown, 0), (std::vector<uint32_t>{0, 3}));
    EXPECT_EQ(RowsOf(index, shown, 1), (std::vector<uint32_t>{1}));
    EXPECT_EQ(RowsOf(index, shown, 2), (std::vector<uint32_t>{2}));
    EXPECT_EQ(RowsOf(index, shown, 4), (std::vector<uint32_t>{4}));
}

TEST(MessageIndex, NothingForOtherListsOrRowsPastTheEnd) {
    MessageIndex index;
    ShownList shown = TwoFiles();
    // A row equal to the row count is past the end.
    EXPECT_TRUE(RowsOf(index, shown, shown.rows.size()).empty());
    shown.category = Category::Msl;
    EXPECT_TRUE(RowsOf(index, shown, 0).empty());
    shown.category = Category::Sensor;
    EXPECT_TRUE(RowsOf(index, shown, 0).empty());
}

TEST(MessageIndex, ManyMessagesOfOneSignalBesideOneOfTwo) {
    // Every row its own message but the last two: the table's probing must not go quadratic.
    ShownList shown;
    // Ids 0 to 29999 each get one signal, and T then shares id 29999 with the last of them.
    shown.rows.reserve(30001, kCanRowSlots);
    for (int message = 0; message < 30000; ++message)
        shown.rows.AppendRow(CanSignalRow({.name = "S", .id = std::to_string(message)}));
    shown.rows.AppendRow(CanSignalRow({.name = "T", .id = "29999"}));
    MessageIndex index;
    EXPECT_EQ(RowsOf(index, shown, 29999), (std::vector<uint32_t>{29999, 30000}));
    EXPECT_EQ(RowsOf(index, shown, 12345), (std::vector<uint32_t>{12345}));
}

}  // namespace
}  // namespace morvalen
