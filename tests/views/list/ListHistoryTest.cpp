/*
 * Checks ListHistory. StepBetween keeps only the bytes where two versions of a file differ, and
 * BytesBefore and BytesAfter rebuild either version from the step and the other version. The
 * history keeps at most kMaxSteps steps, and a new step drops the steps that were undone.
 */
#include <gtest/gtest.h>

#include <string>

#include "views/list/ListHistory.h"

namespace morvalen {
namespace {

// Kept counts the bytes of both differing parts; for example, "c\td" becoming "c\tdd" keeps only
// the one added "d".
TEST(ListHistoryTest, AStepKeepsOnlyWhatDiffersAndGivesBackBothVersions) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        std::size_t kept;  // bytes the step holds
    } const cases[] = {
        {"a field edited", "a\tb\r\nc\td\r\n", "a\tb\r\nc\tdd\r\n", 1},
        {"a row deleted at the start", "x\r\ny\r\nz\r\n", "y\r\nz\r\n", 3},
        {"a row added at the end", "x\r\n", "x\r\ny\r\n", 3},
        {"everything new", "abc", "xyz", 6},
        {"from nothing", "", "x\r\n", 3},
        {"the same bytes", "same", "same", 0},
        {"repeated bytes", "aaaa", "aaaaaa", 2},
    };
    for (const Case& c : cases) {
        const EditStep step = StepBetween(EditKind::Edit, 1, c.before, c.after);
        EXPECT_EQ(step.before.size() + step.after.size(), c.kept) << c.name;
        EXPECT_EQ(BytesBefore(step, c.after), c.before) << c.name;
        EXPECT_EQ(BytesAfter(step, c.before), c.after) << c.name;
    }
}

TEST(ListHistoryTest, UndoneStepsGoWithANewStepAndTheOldestPastTheLimit) {
    ListHistory history;
    // kMaxSteps + 5 pushes, numbered by rowCount from 0 upward.
    for (std::size_t k = 0; k < ListHistory::kMaxSteps + 5; ++k)
        history.Push(StepBetween(EditKind::Delete, k, "a", "b"));
    std::size_t steps = 0;
    // Undo until none is left; only kMaxSteps steps remain, and the oldest of them has rowCount 5.
    for (; history.NextUndo() != nullptr; ++steps)
        history.Undone();
    EXPECT_EQ(steps, ListHistory::kMaxSteps);
    EXPECT_EQ(history.NextRedo()->rowCount, 5u);  // the five oldest are gone
    history.Redone();
    // A push after an undo drops the redo steps.
    history.Push(StepBetween(EditKind::New, 1, "b", "c"));
    EXPECT_EQ(history.NextRedo(), nullptr);
    EXPECT_EQ(history.NextUndo()->kind, EditKind::New);
}

}  // namespace
}  // namespace morvalen
