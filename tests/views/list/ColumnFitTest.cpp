/*
 * Checks the helpers that size list columns. WidthsNeverSet tells from a loaded ListViewState
 * whether a category's widths all still have the default; FittedColumnWidth caps a measured width
 * at kFittedColumnMaxWidth; RowsToMeasure picks which row indexes to sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MapProfile.h"
#include "views/list/ColumnFit.h"

namespace morvalen {
namespace {

TEST(ColumnFit, WidthsNeverSetOnlyWhileAllAreTheDefault) {
    test::MapProfile profile;
    // One stored width of 61 marks CAN widths as set, while the MSL width of 60 is the default and
    // leaves MSL counted as never set.
    profile.values[{"ColumWidthCAN", "col18"}] = 61;
    profile.values[{"ColumWidthMSL", "col0"}] = 60;  // the default written back
    ListViewState state;
    state.Load(profile);
    EXPECT_FALSE(WidthsNeverSet(state, Category::Can));
    EXPECT_TRUE(WidthsNeverSet(state, Category::Msl));
    EXPECT_TRUE(WidthsNeverSet(state, Category::Fibex));
    // Capturing widths counts as setting them, even for a category with nothing stored.
    state.CaptureColumnWidths(Category::Fibex, {60, 80});
    EXPECT_FALSE(WidthsNeverSet(state, Category::Fibex));
}

TEST(ColumnFit, FittedWidthIsBounded) {
    EXPECT_EQ(FittedColumnWidth(37), 37);
    EXPECT_EQ(FittedColumnWidth(kFittedColumnMaxWidth), kFittedColumnMaxWidth);
    EXPECT_EQ(FittedColumnWidth(5000), kFittedColumnMaxWidth);
}

struct SampleCase {
    int rowCount;
    int limit;
    std::vector<int> rows;
};

class RowsToMeasureTest : public testing::TestWithParam<SampleCase> {};

TEST_P(RowsToMeasureTest, SpreadsEvenlyFromFirstToLast) {
    EXPECT_EQ(RowsToMeasure(GetParam().rowCount, GetParam().limit), GetParam().rows);
}

// Samples run from row 0 to the last row. 11 rows with a limit of 3 step by (11-1)/(3-1)=5, giving
// 0, 5 and 10. Fewer rows than the limit give every row, a limit of 1 gives row 0 alone, and a
// limit of 0 gives none.
INSTANTIATE_TEST_SUITE_P(Cases, RowsToMeasureTest,
                         testing::Values(SampleCase{0, 5, {}}, SampleCase{3, 5, {0, 1, 2}},
                                         SampleCase{5, 5, {0, 1, 2, 3, 4}}, SampleCase{11, 3, {0, 5, 10}},
                                         SampleCase{1000000, 2, {0, 999999}}, SampleCase{7, 1, {0}},
                                         SampleCase{7, 0, {}}));

}  // namespace
}  // namespace morvalen
