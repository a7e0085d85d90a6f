// The device dialog's scale on displays of different density.
#include "platform/win32/imgui/dialog_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogScale, GrowsInQuarterStepsWithTheDisplaysDensity)
{
    struct Case {
        float dotsPerInch, scale;
    };
    const Case cases[] = {
        {96.0f, 1.0f},   {91.8f, 1.0f}, // an ordinary desktop monitor
        {120.0f, 1.25f}, {144.0f, 1.5f}, {163.0f, 1.75f},
        {192.0f, 2.0f},  {288.0f, 3.0f}, {60.0f, 1.0f}, // never smaller than designed
        {1000.0f, 4.0f},                                // nor beyond four times
        {0.0f, 1.0f},    {-5.0f, 1.0f},                 // unknown
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(DialogScaleForDpi(c.dotsPerInch), c.scale) << c.dotsPerInch;
}

} // namespace
