// Where the back buffer meets the window's pixels: the back buffer follows the drawable's pixel size on
// high-density displays, and the picture keeps its shape wherever the window's shape differs from it.
#pragma once

struct PictureRect {
    int x, y, width, height;
};

// A size given in the window's units (what the window system calls its size) in the drawable's pixels.
unsigned InDrawablePixels(unsigned size, int windowSize, int drawableSize);

// The largest rectangle of the picture's shape centred in the target, in the target's pixels; the rest of the
// target is left for bars.
PictureRect FitPicture(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight);
