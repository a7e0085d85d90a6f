// Textured quads: the vertices a new quad has, what Upload commits, how it is drawn, and that a device reset
// keeps the uploaded corners.
#include "display/quad.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::CNullDeviceHolder;

// The four vertices currently in the quad's vertex buffer (found through the stream Draw binds).
std::vector<QuadVertex> BufferVertices(IDirect3DDevice8 *device, CQuad &quad)
{
    // Drawing first binds the quad's buffer to stream 0, where the next line finds it. It also
    // adds to the device's draw count.
    quad.Draw(device);
    IDirect3DVertexBuffer8 *buffer = static_cast<CNullDevice *>(device)->State().streams[0].buffer;
    std::vector<QuadVertex> vertices(4);
    BYTE *data = nullptr;
    // A missing buffer or a failed lock gives an empty vector, which the first test checks for by
    // size.
    if (!buffer || buffer->Lock(0, 0, &data, D3DLOCK_READONLY) != D3D_OK)
        return {};
    std::memcpy(vertices.data(), data, sizeof(QuadVertex) * 4);
    buffer->Unlock();
    return vertices;
}

// Exact comparison is right here because the values are stored and copied, not calculated. The
// normal is the same for each vertex: (0, 1, 0).
void ExpectVertex(const QuadVertex &v, float x, float y, float z, float tu, float tv)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    EXPECT_EQ(v.nx, 0.0f);
    EXPECT_EQ(v.ny, 1.0f);
    EXPECT_EQ(v.nz, 0.0f);
    EXPECT_EQ(v.u, tu);
    EXPECT_EQ(v.v, tv);
}

TEST(QuadTest, NewQuadLiesAtTheOriginWithATenthOfTheTexture)
{
    CNullDeviceHolder holder;
    CQuad quad(holder.device);
    // The corners go in strip order, two on the left and then two on the right, with v falling
    // from the first to the second of each pair.
    const float tex[4][2] = {{0, 0.1f}, {0, 0}, {0.1f, 0.1f}, {0.1f, 0}};
    const std::vector<QuadVertex> inBuffer = BufferVertices(holder.device, quad);
    ASSERT_EQ(inBuffer.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Both the quad's own vertices and the buffer are checked, so a new quad must have filled
        // its buffer without a call to Upload.
        ExpectVertex(quad.Vertex(i), 0, 0, 0, tex[i][0], tex[i][1]);
        ExpectVertex(inBuffer[i], 0, 0, 0, tex[i][0], tex[i][1]);
    }
}

TEST(QuadTest, ChangesReachTheBufferOnlyOnUpload)
{
    CNullDeviceHolder holder;
    CQuad quad(holder.device);
    // The score picture's corners.
    const float corners[4][3] = {{-3, -9.5f, -0.2f}, {-3, -9.5f, 2.8f}, {3, -9.5f, -0.2f}, {3, -9.5f, 2.8f}};
    const float tex[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        quad.SetCorner(i, corners[i][0], corners[i][1], corners[i][2]);
        quad.SetTexCoord(i, tex[i][0], tex[i][1]);
    }
    quad.SetCorner(4, 99, 99, 99); // no fifth corner: ignored
    // The corners set above have x at -3 or 3, so a 0 here shows that the buffer still holds the
    // new quad's vertices.
    for (const QuadVertex &v : BufferVertices(holder.device, quad))
        EXPECT_EQ(v.x, 0.0f);
    quad.Upload();
    const std::vector<QuadVertex> inBuffer = BufferVertices(holder.device, quad);
    for (int i = 0; i < 4; ++i)
        ExpectVertex(inBuffer[i], corners[i][0], corners[i][1], corners[i][2], tex[i][0], tex[i][1]);
}

TEST(QuadTest, DrawsATwoTriangleStripOfItsOwnFormat)
{
    CNullDeviceHolder holder;
    CQuad quad(holder.device);
    quad.Draw(holder.device);
    auto *device = static_cast<CNullDevice *>(holder.device);
    // A vertex is eight floats, three each for position and normal and two for texture, which
    // makes 32 bytes; four of them fill the 128-byte buffer checked below.
    EXPECT_EQ(device->State().streams[0].stride, 32u);
    EXPECT_EQ(device->State().vertexShader, 0x112u);
    EXPECT_EQ(device->DrawCount(), 1u);
    EXPECT_EQ(device->LastDraw().type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(device->LastDraw().startVertex, 0u);
    // A strip of n vertices makes n - 2 triangles, so the four corners give 2.
    EXPECT_EQ(device->LastDraw().primitiveCount, 2u);
    D3DVERTEXBUFFER_DESC desc = {};
    device->State().streams[0].buffer->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 128u);
    // Direct3D keeps managed resources through a device reset, which the next test relies on; a
    // buffer in the default pool would have to be released and made again.
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(desc.FVF, 0x112u);
}

TEST(QuadTest, DeviceResetKeepsTheUploadedCorners)
{
    CNullDeviceHolder holder;
    CQuad quad(holder.device);
    quad.SetCorner(3, 8.56f, -9.9f, 1.92f);
    quad.Upload();
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    ASSERT_EQ(holder.device->Reset(&params), D3D_OK);
    // BufferVertices draws again, which binds the stream afresh after the reset. A buffer refilled
    // with a new quad's vertices would give 0 here instead of 8.56.
    EXPECT_EQ(BufferVertices(holder.device, quad)[3].x, 8.56f);
}

} // namespace
