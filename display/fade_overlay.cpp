// The fade overlay: forty white quads whose opacity rises with shrinking steps, the one of the veil's level drawn
// per frame.
#include "display/fade_overlay.h"

#include <cstring>

// Bakes one vertex buffer per opacity level up front, so drawing a frame only picks a buffer by
// level and never rewrites vertices.
static_assert(sizeof(FadeVertex) == 28, "the overlay vertex format is 28 bytes");

// The steps shrink from 17 (18 to 35) to 1 (254 to 255, fully opaque).
const BYTE CFadeOverlay::kAlphas[kLevels] = {
    18,  35,  51,  66,  80,  93,  105, 116, 126, 136, 145, 154, 162, 169, 176, 182, 188, 194, 199, 204,
    209, 213, 217, 221, 224, 227, 230, 233, 236, 238, 240, 242, 244, 246, 248, 250, 252, 253, 254, 255,
};

CFadeOverlay::CFadeOverlay(IDirect3DDevice8 *device)
    : vertices{{-0.9f, 5.5f, -0.7f, 0, 1, 0, 0},
               {-0.9f, 5.5f, 0.7f, 0, 1, 0, 0},
               {0.9f, 5.5f, -0.7f, 0, 1, 0, 0},
               {0.9f, 5.5f, 0.7f, 0, 1, 0, 0}}
{
    for (int k = 0; k < kLevels; ++k) {
        if (FAILED(device->CreateVertexBuffer(sizeof(vertices), 0, D3DFVF_FADEVERTEX, D3DPOOL_DEFAULT, &buffers[k]))) {
            // Null marks a level without a buffer, which the destructor skips; the other levels
            // are still built.
            buffers[k] = nullptr;
            continue;
        }
        // The corners are shared by all levels; only the colour changes before each copy, so level
        // 0 uploads alpha 18.
        for (FadeVertex &v : vertices)
            v.color = D3DCOLOR_ARGB(kAlphas[k], 255, 255, 255);
        BYTE *data = nullptr;
        if (SUCCEEDED(buffers[k]->Lock(0, sizeof(vertices), &data, 0))) {
            std::memcpy(data, vertices, sizeof(vertices));
            buffers[k]->Unlock();
        }
    }
}

CFadeOverlay::~CFadeOverlay()
{
    for (IDirect3DVertexBuffer8 *&buffer : buffers)
        SAFE_RELEASE(buffer);
}

void CFadeOverlay::Draw(IDirect3DDevice8 *device, int level)
{
    // Unlit, so the vertex colour is used as stored, not computed from the normals.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetStreamSource(0, buffers[level], sizeof(FadeVertex));
    device->SetVertexShader(D3DFVF_FADEVERTEX);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // Sets fixed values, not those found on entry, so a caller using other states must set them
    // again.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}
