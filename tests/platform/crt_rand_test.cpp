// crt::rand and crt::srand: the Windows C runtime's sequence for a few seeds, worked out apart from the code (the
// seed 1 row is the sequence that runtime is known to give), restarting by srand, and the range.
#include "platform/crt/crt_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

struct Case {
    unsigned seed;
    int first[6];
};

const Case kCases[] = {
    {1, {41, 18467, 6334, 26500, 19169, 15724}},
    {0, {38, 7719, 21238, 2437, 8855, 11797}},
    {42, {175, 400, 17869, 30056, 16083, 12879}},
    {1234567, {1150, 4571, 2640, 11774, 4033, 26693}},
    // The largest starting value: the state wraps at 2^32.
    {UINT_MAX, {35, 29739, 3374, 11141, 31308, 7870}},
};

TEST(CrtRandTest, FirstValuesAfterSrand)
{
    for (const Case &c : kCases) {
        crt::srand(c.seed);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(crt::rand(), c.first[i]) << "seed " << c.seed << ", value " << i;
    }
}

TEST(CrtRandTest, SrandRestartsTheSequenceWhereverItStood)
{
    crt::srand(42);
    for (int i = 0; i < 1000; ++i)
        crt::rand();
    crt::srand(42);
    EXPECT_EQ(crt::rand(), 175);
    EXPECT_EQ(crt::rand(), 400);
}

TEST(CrtRandTest, ValuesCoverTheRangeUpToRandMax)
{
    crt::srand(7);
    int lowest = crt::kRandMax, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int value = crt::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, crt::kRandMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, crt::kRandMax);
}

} // namespace
