// The veil's level: it starts covering, and moves one level a call between clear and covered.
#include "game/veil.h"

#include <gtest/gtest.h>

namespace {

TEST(VeilTest, LevelStaysBetweenClearAndCovered)
{
    CVeil veil;
    EXPECT_TRUE(veil.Covered());
    veil.Cover();
    EXPECT_EQ(veil.Level(), 39);
    for (int i = 0; i < 45; ++i)
        veil.Uncover();
    EXPECT_TRUE(veil.Clear());
    veil.Cover();
    veil.Cover();
    EXPECT_EQ(veil.Level(), 2);
    veil.CoverAtOnce();
    EXPECT_EQ(veil.Level(), CVeil::kCovered);
}

} // namespace
