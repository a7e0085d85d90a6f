// D3DX math against values worked out by hand for row vectors in a left-handed system.
#include "platform/d3dx8/d3dx8.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

D3DXVECTOR3 Transform(const D3DXVECTOR3 &v, const D3DXMATRIX &m)
{
    const float w = v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44;
    return D3DXVECTOR3((v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41) / w,
                       (v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42) / w,
                       (v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43) / w);
}

void ExpectNear(const D3DXVECTOR3 &expected, const D3DXVECTOR3 &actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

TEST(D3DXMath, RotationsTurnAxesTheLeftHandedWay)
{
    const float quarter = D3DX_PI / 2;
    D3DXMATRIX m;
    struct Case {
        D3DXMATRIX *(*rotate)(D3DXMATRIX *, float);
        D3DXVECTOR3 in, out;
    } cases[] = {
        {D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
        {D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
        {D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case &c : cases) {
        c.rotate(&m, quarter);
        ExpectNear(c.out, Transform(c.in, m));
    }
}

TEST(D3DXMath, MultiplyAppliesLeftOperandFirstAndMayAlias)
{
    D3DXMATRIX rotate, move, both;
    D3DXMatrixRotationZ(&rotate, D3DX_PI / 2);
    D3DXMatrixTranslation(&move, 10, 0, 0);
    D3DXMatrixMultiply(&both, &rotate, &move);
    ExpectNear({10, 1, 0}, Transform({1, 0, 0}, both));

    D3DXMatrixMultiply(&rotate, &rotate, &move);
    ExpectNear({10, 1, 0}, Transform({1, 0, 0}, rotate));
}

TEST(D3DXMath, LookAtPutsTheTargetOnThePositiveZAxis)
{
    D3DXMATRIX view;
    const D3DXVECTOR3 eye(0, 0, -7), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectNear({0, 0, 7}, Transform(at, view));
    ExpectNear({1, 2, 7}, Transform({1, 2, 0}, view));
}

TEST(D3DXMath, PerspectiveMapsNearAndFarToDepthZeroAndOne)
{
    D3DXMATRIX proj;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 800.0f / 580.0f, 1.0f, 100.0f);
    EXPECT_NEAR(0.0f, Transform({0, 0, 1}, proj).z, 1e-5f);
    EXPECT_NEAR(1.0f, Transform({0, 0, 100}, proj).z, 1e-5f);
    // A point on the top edge of the 45 degree field of view lands on y = 1.
    EXPECT_NEAR(1.0f, Transform({0, std::tan(D3DX_PI / 8) * 10, 10}, proj).y, 1e-5f);
}

TEST(D3DXMath, NormalizeGivesUnitLengthAndKeepsZeroFinite)
{
    D3DXVECTOR3 v(3, 0, 4), out;
    D3DXVec3Normalize(&out, &v);
    ExpectNear({0.6f, 0, 0.8f}, out);
    const D3DXVECTOR3 zero;
    D3DXVec3Normalize(&out, &zero);
    ExpectNear({0, 0, 0}, out);
}

TEST(D3DXMath, InverseUndoesAMatrixAndRefusesASingularOne)
{
    D3DXMATRIX turn, move, proj, all, back, product;
    D3DXMatrixRotationY(&turn, 0.7f);
    D3DXMatrixTranslation(&move, 1, -2, 9);
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 800.0f / 580.0f, 1.0f, 50.0f);
    all = turn * move * proj;
    float determinant = 0;
    ASSERT_NE(D3DXMatrixInverse(&back, &determinant, &all), nullptr);
    EXPECT_NE(determinant, 0.0f);
    product = all * back;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f) << i << ", " << j;

    D3DXMATRIX flat;
    D3DXMatrixScaling(&flat, 1, 0, 1);
    EXPECT_EQ(D3DXMatrixInverse(&back, &determinant, &flat), nullptr);
    EXPECT_EQ(determinant, 0.0f);
}

// A point of the viewport taken back through projection, view and world lies where projecting it again puts
// it back on that pixel, at the depth asked for, by hand and by D3DXVec3Project alike.
TEST(D3DXMath, UnprojectTakesViewportPointsBackToModelSpace)
{
    D3DXMATRIX proj, view, world;
    D3DXMatrixPerspectiveFovLH(&proj, D3DX_PI / 4, 2.0f, 1.0f, 50.0f);
    const D3DXVECTOR3 eye(0, 0, -7), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixRotationX(&world, -1.57f);
    const D3DVIEWPORT8 viewport = {100, 50, 800, 400, 0.0f, 1.0f};
    struct Case {
        D3DXVECTOR3 screen;
    } cases[] = {{{500, 250, 0}}, {{500, 250, 1}}, {{100, 50, 0.5f}}, {{900, 450, 0.25f}}, {{130, 400, 0.9f}}};
    const D3DXMATRIX all = world * view * proj;
    for (const Case &c : cases) {
        D3DXVECTOR3 model;
        ASSERT_NE(D3DXVec3Unproject(&model, &c.screen, &viewport, &proj, &view, &world), nullptr);
        const D3DXVECTOR3 clip = Transform(model, all);
        EXPECT_NEAR(viewport.X + (clip.x + 1) * viewport.Width / 2, c.screen.x, 1e-2f);
        EXPECT_NEAR(viewport.Y + (1 - clip.y) * viewport.Height / 2, c.screen.y, 1e-2f);
        EXPECT_NEAR(clip.z, c.screen.z, 1e-4f);
        D3DXVECTOR3 again;
        ASSERT_NE(D3DXVec3Project(&again, &model, &viewport, &proj, &view, &world), nullptr);
        EXPECT_NEAR(again.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(again.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(again.z, c.screen.z, 1e-4f);
    }
    // A point in the eye's own plane has no place on the viewport.
    const D3DXVECTOR3 besideTheEye(3, 0, -7);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVECTOR3 nowhere;
    EXPECT_EQ(D3DXVec3Project(&nowhere, &besideTheEye, &viewport, &proj, &view, &identity), nullptr);
    // The viewport's middle on the near plane is the point of the eye's axis one unit in front of the eye, six
    // units before the origin: with the world turned by -1.57 about X, the model's y axis points at the eye.
    D3DXVECTOR3 middle;
    const D3DXVECTOR3 centre(500, 250, 0);
    D3DXVec3Unproject(&middle, &centre, &viewport, &proj, &view, &world);
    EXPECT_NEAR(middle.x, 0, 1e-4f);
    EXPECT_NEAR(middle.y, 6 * std::sin(1.57f), 1e-3f);
    EXPECT_NEAR(middle.z, -6 * std::cos(1.57f), 1e-3f);
}

} // namespace
