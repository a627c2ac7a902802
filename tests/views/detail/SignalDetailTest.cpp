/*
 * Tests DescribeRow, which turns one row of a shown list into a SignalDetail with a state, a
 * layout of the row's message, its value descriptions and its facts. The three-signal CAN list
 * puts rows 0 and 2 in message "Engine" and row 1 in "Brake". The cases check that a layout
 * gathers only the rows of the current row's message, and that a missing row or a list of another
 * category gives a placeholder state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/views/detail/SignalRows.h"
#include "views/detail/SignalDetail.h"

namespace morvalen {
namespace {

ShownList TwoMessages() {
    // A and C take the defaults of test::CanSignal for id and bytes, so they share id 291 and 8
    // data bytes; B has id 292 and 2 bytes.
    return test::CanList({
        {.name = "A", .start = 0, .message = "Engine", .valueDescriptions = "0=Off; 1=On"},
        {.name = "B", .start = 0, .message = "Brake", .id = "292", .bytes = 2},
        {.name = "C", .start = 8, .message = "Engine"},
    });
}

TEST(DescribeRow, TheCurrentRowsMessageAndValues) {
    const ShownList shown = TwoMessages();
    MessageIndex index;
    // Row 2 is C, so the layout places A and C, with A first and C current at index 1.
    const SignalDetail detail = DescribeRow(shown, index, 2);
    ASSERT_EQ(detail.state, DetailState::Signal);
    ASSERT_EQ(detail.layout.placed.size(), 2u);
    EXPECT_EQ(detail.layout.placed[0].name, "A");
    EXPECT_EQ(detail.layout.current, 1u);
    EXPECT_EQ(detail.layout.bytes, 8);
    // C has no value descriptions; A's "0=Off; 1=On" gives the two pairs checked below.
    EXPECT_TRUE(detail.values.empty());
    ASSERT_FALSE(detail.facts.empty());
    EXPECT_EQ(detail.facts.front().value, "Engine");

    const SignalDetail first = DescribeRow(shown, index, 0);
    EXPECT_EQ(first.values, (std::vector<ValueDescription>{{"0", "Off"}, {"1", "On"}}));
    EXPECT_EQ(DescribeRow(shown, index, 1).layout.bytes, 2);
}

TEST(DescribeRow, NoRowAndListsOfOtherRows) {
    ShownList shown = TwoMessages();
    MessageIndex index;
    EXPECT_EQ(DescribeRow(shown, index, std::nullopt).state, DetailState::NoRow);
    // Index 3 is past the three rows and is taken like no row at all.
    EXPECT_EQ(DescribeRow(shown, index, 3).state, DetailState::NoRow);
    // Msl and Sensor lists give NoSignalList even for a valid row, with no layout and no facts.
    for (const Category category : {Category::Msl, Category::Sensor}) {
        shown.category = category;
        const SignalDetail detail = DescribeRow(shown, index, 0);
        EXPECT_EQ(detail.state, DetailState::NoSignalList);
        EXPECT_TRUE(detail.layout.placed.empty());
        EXPECT_TRUE(detail.facts.empty());
    }
}

}  // namespace
}  // namespace morvalen
