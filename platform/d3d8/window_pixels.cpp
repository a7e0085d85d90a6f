// Sizes and placement of the picture in the window's pixels.
#include "platform/d3d8/window_pixels.h"

#include <cstdint>

unsigned InDrawablePixels(unsigned size, int windowSize, int drawableSize)
{
    if (windowSize <= 0 || drawableSize <= 0 || windowSize == drawableSize)
        return size;
    const uint64_t scaled = (static_cast<uint64_t>(size) * static_cast<uint64_t>(drawableSize) +
                             static_cast<uint64_t>(windowSize) / 2) /
                            static_cast<uint64_t>(windowSize);
    return static_cast<unsigned>(scaled > 0 ? scaled : 1);
}

PictureRect FitPicture(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return PictureRect{0, 0, targetWidth > 0 ? targetWidth : 0, targetHeight > 0 ? targetHeight : 0};
    // Compared as cross products, so equal shapes fill the target exactly, without rounding.
    const int64_t across = static_cast<int64_t>(targetWidth) * pictureHeight;
    const int64_t down = static_cast<int64_t>(targetHeight) * pictureWidth;
    PictureRect rect = {0, 0, targetWidth, targetHeight};
    if (across > down) {
        // The target is wider: bars at the sides.
        rect.width = static_cast<int>((down + pictureHeight / 2) / pictureHeight);
        rect.x = (targetWidth - rect.width) / 2;
    } else if (across < down) {
        // The target is taller: bars at the top and bottom.
        rect.height = static_cast<int>((across + pictureWidth / 2) / pictureWidth);
        rect.y = (targetHeight - rect.height) / 2;
    }
    return rect;
}
