// D3DXIntersect against small meshes made in memory: the nearest face met, from either side, its barycentric
// place and distance, and rays that pass by, point away or run in a face's plane.
#include "platform/d3d8/null/null_device.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/d3dx8/d3dx8_mesh.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class D3DXIntersectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferWidth = 64;
        params.BackBufferHeight = 64;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
    }
    void TearDown() override
    {
        SAFE_RELEASE(mesh);
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
    // Two unit squares facing -z, one at z = 0 and one behind it at z = 2, as position + normal vertices; the
    // far one first, so the nearest face is not simply the first met.
    void MakeTwoSquares(DWORD options)
    {
        MeshData data;
        data.fvf = D3DFVF_XYZ | D3DFVF_NORMAL;
        const float corners[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (float z : {2.0f, 0.0f})
            for (const auto &c : corners) {
                const float vertex[6] = {c[0], c[1], z, 0, 0, -1};
                const BYTE *bytes = reinterpret_cast<const BYTE *>(vertex);
                data.vertices.insert(data.vertices.end(), bytes, bytes + sizeof(vertex));
            }
        for (DWORD base : {0u, 4u}) {
            data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
            data.attributes.insert(data.attributes.end(), {0u, 0u});
        }
        ASSERT_EQ(CreateMeshFromData(options, device, data, &mesh), D3D_OK);
    }

    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    ID3DXMesh *mesh = nullptr;
};

TEST_F(D3DXIntersectTest, FindsTheNearestFaceFromEitherSide)
{
    for (DWORD options :
         {static_cast<DWORD>(D3DXMESH_SYSTEMMEM), static_cast<DWORD>(D3DXMESH_SYSTEMMEM | D3DXMESH_32BIT)}) {
        SCOPED_TRACE(options);
        SAFE_RELEASE(mesh);
        MakeTwoSquares(options);
        struct Case {
            D3DXVECTOR3 pos, dir;
            DWORD face;
            float dist;
        } cases[] = {
            // From in front: the square at z = 0 (faces 2 and 3), two lengths of dir away.
            {{0.25f, 0.25f, -1}, {0, 0, 0.5f}, 2, 2.0f},
            {{0.75f, 0.75f, -1}, {0, 0, 1}, 3, 1.0f},
            // From behind: the square at z = 2 is nearer.
            {{0.25f, 0.25f, 5}, {0, 0, -1}, 0, 3.0f},
            // Between the two, looking forward.
            {{0.25f, 0.25f, 1}, {0, 0, 1}, 0, 1.0f},
        };
        for (const Case &c : cases) {
            BOOL hit = FALSE;
            DWORD face = 99;
            float u = -1, v = -1, dist = -1;
            ASSERT_EQ(D3DXIntersect(mesh, &c.pos, &c.dir, &hit, &face, &u, &v, &dist), D3D_OK);
            EXPECT_TRUE(hit);
            EXPECT_EQ(face, c.face);
            EXPECT_NEAR(dist, c.dist, 1e-5f);
            EXPECT_GE(u, 0.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(u + v, 1.0f);
        }
    }
}

TEST_F(D3DXIntersectTest, BarycentricPlaceNamesThePointMet)
{
    MakeTwoSquares(D3DXMESH_SYSTEMMEM);
    // Face 2 is (0,0,0), (0,1,0), (1,0,0): the point V0 + u (V1 - V0) + v (V2 - V0) is (v, u, 0).
    const D3DXVECTOR3 pos(0.3f, 0.2f, -4), dir(0, 0, 1);
    BOOL hit = FALSE;
    DWORD face = 0;
    float u = 0, v = 0, dist = 0;
    D3DXIntersect(mesh, &pos, &dir, &hit, &face, &u, &v, &dist);
    ASSERT_TRUE(hit);
    EXPECT_EQ(face, 2u);
    EXPECT_NEAR(u, 0.2f, 1e-5f);
    EXPECT_NEAR(v, 0.3f, 1e-5f);
    EXPECT_NEAR(dist, 4.0f, 1e-5f);
}

TEST_F(D3DXIntersectTest, RaysThatPassByPointAwayOrRunAlongMeetNothing)
{
    MakeTwoSquares(D3DXMESH_SYSTEMMEM);
    struct Case {
        D3DXVECTOR3 pos, dir;
    } cases[] = {
        {{1.5f, 0.5f, -1}, {0, 0, 1}},  // beside the squares
        {{0.5f, 0.5f, -1}, {0, 0, -1}}, // away from them
        {{0.5f, -1, 0}, {0, 1, 0}},     // in the near square's plane
        {{0.5f, 0.5f, -1}, {0, 0, 0}},  // no direction at all
    };
    for (const Case &c : cases) {
        BOOL hit = TRUE;
        float dist = -7;
        ASSERT_EQ(D3DXIntersect(mesh, &c.pos, &c.dir, &hit, nullptr, nullptr, nullptr, &dist), D3D_OK);
        EXPECT_FALSE(hit);
        EXPECT_EQ(dist, -7.0f); // untouched without a hit
    }
    BOOL hit = FALSE;
    const D3DXVECTOR3 pos(0, 0, 0), dir(0, 0, 1);
    EXPECT_EQ(D3DXIntersect(nullptr, &pos, &dir, &hit, nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

} // namespace
