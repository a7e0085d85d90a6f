// The device state every frame relies on, and the scene's camera onto the back buffer.
#include "display/game_scene.h"

#include "assets/d3d_util.h"

void CGameScene::PrepareFrameStates(IDirect3DDevice8 *device, UINT backBufferWidth, UINT backBufferHeight)
{
    D3DMATERIAL8 material;
    MakeMaterial(material, 1, 1, 1, 1);
    device->SetMaterial(&material);

    // Colour is the texture lit by the vertex colour; alpha is the vertex colour's (the alpha operation stays
    // at its default, which selects argument 1).
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);

    device->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);

    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    device->SetTransform(D3DTS_WORLD, &world);

    const float aspect = backBufferHeight ? static_cast<float>(backBufferWidth) / static_cast<float>(backBufferHeight)
                                          : 1.0f;
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, aspect, 1.0f, 50.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    viewport = D3DVIEWPORT8{0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f};

    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);

    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}
