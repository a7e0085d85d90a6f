// The fade overlay: forty levels whose white quads have the opacities of tools/tables.json, the drawing states
// put back after each draw, and its buffers in the default pool.
#include "display/fade_overlay.h"
#include "support/memory_sheets.h"
#include "support/tables_json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using testsupport::CNullDeviceHolder;

// Checks the fade quads through a null device that records what is set and drawn. The tests that
// need a device build their own holder and overlay, then read back the bound stream, the last
// draw, the states or the count of default-pool resources. The cast relies on the holder's device
// really being a CNullDevice, since static_cast checks nothing.
CNullDevice *Null(IDirect3DDevice8 *device) { return static_cast<CNullDevice *>(device); }

TEST(FadeOverlayTest, AlphaTableMatchesTheTablesFile)
{
    // The section is compared as text, so the table is spelled out in the same form: no spaces,
    // and a comma before each entry but the first.
    std::string ours = "\"fadeAlphas\":[";
    for (int k = 0; k < CFadeOverlay::kLevels; ++k)
        ours += (k ? "," : "") + std::to_string(CFadeOverlay::kAlphas[k]);
    EXPECT_EQ(ours + "]", testsupport::TablesJsonSection("fadeAlphas"));
}

TEST(FadeOverlayTest, EachLevelDrawsWhiteWithItsOwnOpacityOverTheTemplateQuad)
{
    CNullDeviceHolder holder;
    CFadeOverlay fade(holder.device);
    const float corners[4][3] = {{-0.9f, 5.5f, -0.7f}, {-0.9f, 5.5f, 0.7f}, {0.9f, 5.5f, -0.7f}, {0.9f, 5.5f, 0.7f}};
    for (int level = 39; level >= 0; --level) {
        fade.Draw(holder.device, level);
        const CDeviceState &state = Null(holder.device)->State();
        ASSERT_NE(state.streams[0].buffer, nullptr);
        EXPECT_EQ(state.streams[0].stride, 28u);
        EXPECT_EQ(state.vertexShader, 0x52u);
        FadeVertex vertices[4];
        BYTE *data = nullptr;
        // A size of 0 locks the whole buffer. The vertices are copied out so that it can be
        // unlocked before the checks.
        ASSERT_EQ(state.streams[0].buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
        std::memcpy(vertices, data, sizeof(vertices));
        state.streams[0].buffer->Unlock();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(vertices[i].color, D3DCOLOR_ARGB(CFadeOverlay::kAlphas[level], 255, 255, 255));
            EXPECT_EQ(vertices[i].x, corners[i][0]);
            EXPECT_EQ(vertices[i].y, corners[i][1]);
            EXPECT_EQ(vertices[i].z, corners[i][2]);
            EXPECT_EQ(vertices[i].ny, 1.0f);
        }
    }
    EXPECT_EQ(CFadeOverlay::kAlphas[39], 255);
    EXPECT_EQ(Null(holder.device)->LastDraw().type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(Null(holder.device)->LastDraw().primitiveCount, 2u);
    EXPECT_EQ(Null(holder.device)->DrawCount(), 40u);
}

TEST(FadeOverlayTest, DrawingPutsLightingBlendingAndTheTextureArgumentBack)
{
    CNullDeviceHolder holder;
    CFadeOverlay fade(holder.device);
    fade.Draw(holder.device, CVeil::kCovered);
    // No state is set here before the draw, so the values expected back are Direct3D's own
    // defaults.
    DWORD value = 0;
    holder.device->GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
    holder.device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(FALSE));
    holder.device->GetTextureStageState(0, D3DTSS_COLORARG1, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTA_TEXTURE));
}

TEST(FadeOverlayTest, ItsBuffersMustGoBeforeADeviceReset)
{
    CNullDeviceHolder holder;
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    // The overlay is on the heap so that it can end between the two resets: Reset fails while
    // default-pool resources are alive, and the delete releases the forty buffers.
    auto *fade = new CFadeOverlay(holder.device);
    EXPECT_EQ(Null(holder.device)->LiveDefaultPoolResources(), 40);
    EXPECT_EQ(holder.device->Reset(&params), D3DERR_INVALIDCALL);
    delete fade;
    EXPECT_EQ(holder.device->Reset(&params), D3D_OK);
}

} // namespace
