/*
 * Checks that RunBothAtOnce finishes both callables before it returns, whichever of them throws,
 * and rethrows the first callable's exception when both throw.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "text/BothAtOnce.h"

namespace morvalen::text {
namespace {

// Both pieces of work are done before it returns, whichever throws; the first's exception wins.
TEST(BothAtOnce, RunsBothAndThrowsAgainWhatEitherThrew) {
    const struct {
        bool firstThrows;
        bool secondThrows;
        const char* thrown;
    } cases[] = {{false, false, ""}, {true, false, "first"}, {false, true, "second"}, {true, true, "first"}};
    for (const auto& c : cases) {
        // The counter is atomic because the two callables may run at the same time. Each adds one,
        // so 2 means both ran.
        std::atomic<int> done = 0;
        std::string caught;
        try {
            RunBothAtOnce(
                [&] {
                    ++done;
                    if (c.firstThrows)
                        throw std::runtime_error("first");
                },
                [&] {
                    ++done;
                    if (c.secondThrows)
                        throw std::runtime_error("second");
                });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        // This is checked after the catch, so a throw in one callable must not skip the other.
        EXPECT_EQ(done, 2) << c.thrown;
        EXPECT_EQ(caught, c.thrown);
    }
}

}  // namespace
}  // namespace morvalen::text
