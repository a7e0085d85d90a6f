// A draw cut to a scissor rectangle through a viewport of that rectangle: every vertex lands on the pixel the
// whole viewport puts it on, and a rectangle outside the viewport leaves nothing.
#include "platform/d3d8/native/scissor_viewport.h"

#include <gtest/gtest.h>

namespace {

struct ScreenPoint {
    float x, y, z;
};

// Where Direct3D puts a vertex given in view space: through the projection (row vectors), the divide by w and
// the viewport, with rows counted from the top.
ScreenPoint OnScreen(const D3DMATRIX &projection, const D3DVIEWPORT8 &viewport, const float v[3])
{
    float clip[4];
    for (int column = 0; column < 4; ++column)
        clip[column] = v[0] * projection.m[0][column] + v[1] * projection.m[1][column] +
                       v[2] * projection.m[2][column] + projection.m[3][column];
    const float x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    return {viewport.X + (x + 1) / 2 * viewport.Width, viewport.Y + (1 - y) / 2 * viewport.Height,
            viewport.MinZ + z * (viewport.MaxZ - viewport.MinZ)};
}

// A perspective projection as the scene sets it (D3DXMatrixPerspectiveFovLH's layout), and a flat one.
const D3DMATRIX kPerspective = {{{1.2f, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, 1.01f, 1, 0, 0, -0.1f, 0}}};
const D3DMATRIX kOrthographic = {{{0.01f, 0, 0, 0, 0, 0.02f, 0, 0, 0, 0, 0.001f, 0, -0.2f, 0, 0, 1}}};

struct CutCase {
    const char *name;
    D3DMATRIX projection;
    D3DVIEWPORT8 viewport;
    RECT scissor;
};

const CutCase kCases[] = {
    {"the LCD of the window's picture", kPerspective, {0, 0, 800, 580, 0, 1}, {312, 301, 488, 395}},
    {"a viewport off the corner", kPerspective, {40, 30, 700, 500, 0, 1}, {0, 0, 300, 200}},
    {"flat overlay, a thin strip", kOrthographic, {0, 0, 800, 580, 0, 1}, {0, 570, 800, 580}},
    {"depth range kept", kPerspective, {0, 0, 640, 480, 0.25f, 0.75f}, {100, 100, 101, 480}},
};

TEST(ScissorViewport, EveryVertexLandsWhereTheWholeViewportPutsIt)
{
    const float vertices[][3] = {{0, 0, 5}, {-3, 2, 4}, {2.5f, -1.5f, 9}, {60, 20, 3}, {-80, -25, 2}};
    for (const CutCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const D3DVIEWPORT8 cut = CutViewport(c.viewport, c.scissor);
        ASSERT_GT(cut.Width, 0u);
        ASSERT_GT(cut.Height, 0u);
        EXPECT_GE(static_cast<LONG>(cut.X), c.scissor.left);
        EXPECT_LE(static_cast<LONG>(cut.X + cut.Width), c.scissor.right);
        const D3DMATRIX stretched = StretchedProjection(c.projection, c.viewport, cut);
        for (const auto &v : vertices) {
            const ScreenPoint whole = OnScreen(c.projection, c.viewport, v);
            const ScreenPoint through = OnScreen(stretched, cut, v);
            EXPECT_NEAR(through.x, whole.x, 1e-3f);
            EXPECT_NEAR(through.y, whole.y, 1e-3f);
            EXPECT_NEAR(through.z, whole.z, 1e-6f);
        }
    }
}

TEST(ScissorViewport, ARectangleOutsideTheViewportLeavesNothing)
{
    const D3DVIEWPORT8 viewport = {100, 100, 200, 200, 0, 1};
    for (const RECT &scissor : {RECT{0, 0, 100, 100}, RECT{300, 120, 400, 180}, RECT{150, 150, 150, 250}})
        EXPECT_EQ(CutViewport(viewport, scissor).Width * CutViewport(viewport, scissor).Height, 0u);
    const D3DVIEWPORT8 inside = CutViewport(viewport, RECT{0, 0, 1000, 1000});
    EXPECT_EQ(inside.X, 100u);
    EXPECT_EQ(inside.Width, 200u);
}

} // namespace
