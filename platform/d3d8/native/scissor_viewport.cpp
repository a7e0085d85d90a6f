// The scissor rectangle as a viewport and a projection, for a Direct3D without a scissor rectangle.
#include "platform/d3d8/native/scissor_viewport.h"

#include <algorithm>

// Intersects the two rectangles and keeps the depth range. A viewport of 640 by 480 at the origin
// with scissor (100, 50, 300, 700) gives X 100, Y 50, width 200, height 430. When they do not
// meet, a size becomes 0 and X and Y mean nothing.
D3DVIEWPORT8 CutViewport(const D3DVIEWPORT8 &viewport, const RECT &scissor)
{
    const LONG left = std::max(static_cast<LONG>(viewport.X), scissor.left);
    const LONG top = std::max(static_cast<LONG>(viewport.Y), scissor.top);
    const LONG right = std::min(static_cast<LONG>(viewport.X + viewport.Width), scissor.right);
    const LONG bottom = std::min(static_cast<LONG>(viewport.Y + viewport.Height), scissor.bottom);
    D3DVIEWPORT8 cut = viewport;
    cut.X = static_cast<DWORD>(left);
    cut.Y = static_cast<DWORD>(top);
    cut.Width = right > left ? static_cast<DWORD>(right - left) : 0;
    cut.Height = bottom > top ? static_cast<DWORD>(bottom - top) : 0;
    return cut;
}

D3DMATRIX StretchedProjection(const D3DMATRIX &projection, const D3DVIEWPORT8 &whole, const D3DVIEWPORT8 &cut)
{
    // The cut must not be empty, as its size divides here. For the left 400 of 800 pixels sx is 2
    // and tx is 1: x = 0, pixel 400 before, becomes 1, the cut's right edge, again pixel 400.
    const float sx = static_cast<float>(whole.Width) / static_cast<float>(cut.Width);
    const float sy = static_cast<float>(whole.Height) / static_cast<float>(cut.Height);
    const float tx = (2.0f * (static_cast<float>(whole.X) - static_cast<float>(cut.X)) + whole.Width) / cut.Width -
                     1.0f;
    const float ty = 1.0f -
                     (2.0f * (static_cast<float>(whole.Y) - static_cast<float>(cut.Y)) + whole.Height) / cut.Height;
    D3DMATRIX stretched = projection;
    for (int row = 0; row < 4; ++row) {
        // The offset is multiplied by the w column so that it survives the perspective divide;
        // depth and w stay as they were.
        stretched.m[row][0] = projection.m[row][0] * sx + projection.m[row][3] * tx;
        stretched.m[row][1] = projection.m[row][1] * sy + projection.m[row][3] * ty;
    }
    return stretched;
}
