#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "views/list/RecordIdentity.h"

namespace morvalen {
namespace {

TEST(RecordIdentityTest, TwinsStayApartThroughAReorder) {
    const RowTable before = {{"a"}, {"twin"}, {"b"}, {"twin"}, {"twin", ""}};
    const std::vector<RecordRef> refs = RecordRefsOf(before, {3, 4, 9});
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], (RecordRef{{"twin"}, 1}));
    EXPECT_EQ(refs[1], (RecordRef{{"twin", ""}, 0}));  // an empty field at the end makes another record

    const RowTable after = {{"twin", ""}, {"twin"}, {"a"}, {"twin"}, {"c"}};
    EXPECT_EQ(FindRecords(after, refs), (std::vector<std::optional<std::size_t>>{3, 0}));
    const RowTable oneTwinLeft = {{"twin"}, {"twin", ""}};
    EXPECT_EQ(FindRecords(oneTwinLeft, refs), (std::vector<std::optional<std::size_t>>{std::nullopt, 1}));
}

TEST(RecordIdentityTest, RowsNotInCountsEqualRows) {
    const RowTable before = {{"x"}, {"y"}, {"x"}};
    // Equal rows at both ends are matched first: of the three "x", the middle one is new.
    const RowTable now = {{"x"}, {"z"}, {"x"}, {"y"}, {"x"}};
    EXPECT_EQ(RowsNotIn(now, before), (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(RowsNotIn(before, now).empty());
    // Without equal ends, equal rows are matched in order.
    const RowTable shuffled = {{"y"}, {"x"}, {"x"}, {"x"}, {"w"}};
    EXPECT_EQ(RowsNotIn(shuffled, before), (std::vector<std::size_t>{3, 4}));
}

}  // namespace
}  // namespace morvalen
