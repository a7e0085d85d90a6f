// Memory vertex and index buffers: lock ranges, refusal of ranges past the end, the changed byte range.
#include "platform/d3d8/memory_buffer.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CNullDeviceHolder;

// Creates buffers through a null device and checks which byte ranges can be locked, which bytes
// count as changed and which index formats are accepted. Every successful lock is paired with an
// unlock, because a second lock on a buffer still locked is refused. The changed range is read
// through the concrete buffer class, which the interface pointer is cast to.
TEST(MemoryBufferTest, LockRangesInsideAreGivenAndOthersRefused)
{
    CNullDeviceHolder holder;
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(holder.device->CreateVertexBuffer(112, 0, 0x52, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    struct Case {
        UINT offset, size;
        HRESULT expected;
    };
    // A range may end at byte 112 but not beyond it: 100+12 fits and 100+13 does not. An empty
    // range at offset 112 is still accepted. In the last row the sum wraps in 32 bits, 0xfffffff0
    // + 0x20 = 0x10, so a check on the plain sum would let it through.
    const Case cases[] = {
        {0, 0, D3D_OK},
        {0, 112, D3D_OK},
        {100, 12, D3D_OK},
        {100, 13, D3DERR_INVALIDCALL},
        {112, 0, D3D_OK},
        {113, 0, D3DERR_INVALIDCALL},
        {0xfffffff0u, 0x20, D3DERR_INVALIDCALL},
    };
    for (const Case &c : cases) {
        BYTE *data = nullptr;
        EXPECT_EQ(buffer->Lock(c.offset, c.size, &data, 0), c.expected) << c.offset << "+" << c.size;
        if (c.expected == D3D_OK)
            EXPECT_EQ(buffer->Unlock(), D3D_OK);
        else
            EXPECT_EQ(data, nullptr);
    }
    D3DVERTEXBUFFER_DESC desc = {};
    buffer->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 112u);
    EXPECT_EQ(desc.FVF, 0x52u);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    buffer->Release();
}

TEST(MemoryBufferTest, ChangedRangeIsTheUnionOfWritableLocks)
{
    CNullDeviceHolder holder;
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(holder.device->CreateVertexBuffer(128, 0, 0x112, D3DPOOL_MANAGED, &buffer), D3D_OK);
    auto *memory = static_cast<CMemoryVertexBuffer *>(buffer);
    EXPECT_FALSE(memory->IsDirty());
    BYTE *data = nullptr;
    buffer->Lock(32, 16, &data, 0);
    data[0] = 7;
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    buffer->Unlock();
    // Size 0 means up to the end, so this lock covers bytes 96 to 128. Joined with the earlier 32
    // to 48 it gives one range, 32 to 128, which takes in the untouched gap between them.
    buffer->Lock(96, 0, &data, 0);
    buffer->Unlock();
    EXPECT_EQ(memory->DirtyBegin(), 32u);
    EXPECT_EQ(memory->DirtyEnd(), 128u);
    EXPECT_EQ(memory->Data()[32], 7);
    memory->ClearDirty();
    const uint64_t version = memory->Version();
    buffer->Lock(0, 0, &data, D3DLOCK_READONLY);
    buffer->Unlock();
    EXPECT_FALSE(memory->IsDirty());
    EXPECT_EQ(memory->Version(), version);
    buffer->Release();
}

TEST(MemoryBufferTest, IndexBuffersTakeOnlyIndexFormats)
{
    CNullDeviceHolder holder;
    IDirect3DIndexBuffer8 *indices = nullptr;
    EXPECT_EQ(holder.device->CreateIndexBuffer(12, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &indices), D3DERR_INVALIDCALL);
    ASSERT_EQ(holder.device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    D3DINDEXBUFFER_DESC desc = {};
    indices->GetDesc(&desc);
    EXPECT_EQ(desc.Format, D3DFMT_INDEX16);
    EXPECT_EQ(desc.Size, 12u);
    indices->Release();
}

} // namespace
