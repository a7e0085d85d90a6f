// The back buffer in the window's pixels and the picture's place between bars.
#include "platform/d3d8/window_pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPixels, SizesFollowTheDrawablesDensity)
{
    struct Case {
        unsigned size;
        int windowSize, drawableSize;
        unsigned expected;
    };
    const Case cases[] = {
        {800, 800, 800, 800},   // an ordinary display
        {800, 800, 1600, 1600}, // twice the density
        {580, 580, 870, 870},   // one and a half
        {599, 800, 1000, 749},  // rounded to the nearest pixel
        {800, 0, 1600, 800},    // no window size known: the size stays
        {800, 800, 0, 800},     // no drawable yet
        {1, 4, 1, 1},           // never below one pixel
    };
    for (const Case &c : cases)
        EXPECT_EQ(InDrawablePixels(c.size, c.windowSize, c.drawableSize), c.expected)
            << c.size << " " << c.windowSize << " " << c.drawableSize;
}

TEST(WindowPixels, PictureKeepsItsShapeBetweenBars)
{
    struct Case {
        int pictureWidth, pictureHeight, targetWidth, targetHeight;
        PictureRect expected;
    };
    const Case cases[] = {
        {800, 600, 800, 600, {0, 0, 800, 600}},       // same size
        {800, 600, 1600, 1200, {0, 0, 1600, 1200}},   // same shape, larger
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}}, // 4:3 on 16:9: bars at the sides
        {800, 580, 1920, 1080, {215, 0, 1490, 1080}}, // the window's shape on a wide display
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},   // 4:3 on 5:4: bars at the top and bottom
        {1920, 1080, 640, 480, {0, 60, 640, 360}},    // a wide picture on a 4:3 display
        {0, 480, 640, 480, {0, 0, 640, 480}},         // no picture yet: the whole target
    };
    for (const Case &c : cases) {
        const PictureRect at = FitPicture(c.pictureWidth, c.pictureHeight, c.targetWidth, c.targetHeight);
        EXPECT_EQ(at.x, c.expected.x) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.targetWidth;
        EXPECT_EQ(at.y, c.expected.y) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.targetWidth;
        EXPECT_EQ(at.width, c.expected.width) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.targetWidth;
        EXPECT_EQ(at.height, c.expected.height) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.targetWidth;
    }
}

} // namespace
