/*
 * Checks that QuicksortOrder returns the same permutation of indices that the reference quicksort
 * test::PlainQuicksort leaves when it sorts the keys together with the identity list 0..n-1.
 * Random segmented inputs from a fixed seed cover sizes up to 1500. The edge cases fix the results
 * for zero to three keys, where equal keys do not stay in input order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/views/list/PlainQuicksort.h"
#include "views/list/QuicksortOrder.h"

namespace morvalen {
namespace {

// Keys are taken by value, so the reference sorts a copy. The indices moved along with them give
// the expected order.
RowOrder PlainOrder(RowOrder keys) {
    RowOrder items(keys.size());
    for (uint32_t k = 0; k < items.size(); ++k)
        items[k] = k;
    test::PlainQuicksort(keys, items);
    return items;
}

// Keys made of segments that each take one shape: rising, falling, constant, or random over a
// few values; lopsided partitions follow lopsided ones, and equal keys meet across segments.
RowOrder SegmentedKeys(std::mt19937& random, std::size_t count) {
    RowOrder keys;
    while (keys.size() < count) {
        const uint32_t length = 1 + random() % 300;
        const uint32_t base = random() % 50;
        const uint32_t shape = random() % 4;
        for (uint32_t k = 0; k < length && keys.size() < count; ++k) {
            switch (shape) {
                case 0:
                    // A rising segment climbs by one every 1 + base % 3 keys. For example, base 5
                    // gives 5, 5, 5, 6, 6, 6.
                    keys.push_back(base + k / (1 + base % 3));
                    break;
                case 1:
                    keys.push_back(base + (length - k) / (1 + base % 3));
                    break;
                case 2:
                    keys.push_back(base);
                    break;
                default:
                    keys.push_back(base + random() % 4);
                    break;
            }
        }
    }
    return keys;
}

TEST(QuicksortOrder, SameOrderAsThePlainStepsOnMixedInputs) {
    // The fixed seed makes a failing round repeatable, and the message names its round and size.
    std::mt19937 random(20261216);
    for (int round = 0; round < 60; ++round) {
        const std::size_t count = 1 + random() % 1500;
        const RowOrder keys = SegmentedKeys(random, count);
        ASSERT_EQ(QuicksortOrder(keys), PlainOrder(keys)) << "round " << round << ", " << count << " keys";
    }
}

TEST(QuicksortOrder, EdgeSizes) {
    EXPECT_TRUE(QuicksortOrder({}).empty());
    EXPECT_EQ(QuicksortOrder({5}), (RowOrder{0}));
    // Equal keys are exchanged by the partition steps, not kept in place: two swap, and three
    // rotate to 1, 2, 0.
    EXPECT_EQ(QuicksortOrder({1, 1}), (RowOrder{1, 0}));
    EXPECT_EQ(QuicksortOrder({0, 0, 0}), (RowOrder{1, 2, 0}));
}

}  // namespace
}  // namespace morvalen
