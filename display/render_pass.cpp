// The render pass: backdrop, plate, shadow, score picture and text screen behind the console, the console with
// its tilt, turn, wobble and pressed buttons, then the name-entry screen and the fade overlay; and the plate wobble.
// The pictures are drawn nearest first, a console that shows before all else, for the same picture at less cost.
#include "game/game.h"

#include "assets/file_mesh.h"
#include "display/fade_overlay.h"
#include "display/quad.h"

#include <cmath>
#include <initializer_list>

namespace {

// Stands the quads' planes upright: a vertex (x, y, z) lands at (x, z, -y), behind the console.
constexpr float kUpright = -1.57f;
constexpr float kNormalEyeDistance = 7.0f;
constexpr float kDegree = 0.017453292f;
constexpr float kWobbleStep = 0.001f;
constexpr float kWobbleMax = 0.3f;

struct ButtonDraw {
    int mesh;
    int depthIndex;
    float pressedBelow; // a depth below this is a pressed button, lit brighter
};
// The four wolf buttons, then Game A, Game B and Time.
const ButtonDraw kButtons[CGame::ButtonCount] = {
    {MeshLowerLeft, 0, 0.02f}, {MeshLowerRight, 1, 0.02f}, {MeshUpperLeft, 2, 0.02f}, {MeshUpperRight, 3, 0.02f},
    {MeshGameA, 4, 0.0f},      {MeshGameB, 5, 0.0f},       {MeshTime, 6, 0.0f},
};

bool IsOneOf(int32_t value, std::initializer_list<int32_t> set)
{
    for (int32_t v : set)
        if (v == value)
            return true;
    return false;
}

void SetView(IDirect3DDevice8 *device, D3DXMATRIX &view, D3DXVECTOR3 &eye, D3DXVECTOR3 &at, D3DXVECTOR3 &up, float z)
{
    eye = D3DXVECTOR3(0, 0, z);
    at = D3DXVECTOR3(0, 0, 0);
    up = D3DXVECTOR3(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    device->SetTransform(D3DTS_VIEW, &view);
}

void RestoreDefaultBlend(IDirect3DDevice8 *device)
{
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

// Draws a quad blended with the given factors, unlit, then returns to the frame's blending.
void DrawBlended(IDirect3DDevice8 *device, CQuad *quad, D3DBLEND source, D3DBLEND destination)
{
    device->SetRenderState(D3DRS_SRCBLEND, source);
    device->SetRenderState(D3DRS_DESTBLEND, destination);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    quad->Draw(device);
    RestoreDefaultBlend(device);
}

// The plate drifts on two slow sines of the tick counter, as far as the wobble amplitude allows.
void PlaceWobbledPlate(CQuad *plate, float amplitude, int32_t tick)
{
    const float n = static_cast<float>(tick);
    const float sx = amplitude * std::sin(n * 0.7f * kDegree);
    const float sz = amplitude * std::cos(n * kDegree);
    const D3DXVECTOR3 corners[4] = {
        {-9.4f + sx, -10, sz}, {-9.4f + sx, -10, 7.1f + sz}, {9.4f + sx, -10, sz}, {9.4f + sx, -10, 7.1f + sz}};
    CGame::PlaceQuad(plate, corners);
}

} // namespace

void CGame::Draw(IDirect3DDevice8 *device)
{
    // Steps 1 and 2 draw with what the end of the previous pass left; setting the same view, world and light
    // here makes the first pass (and the first after a device reset) draw the same way. The background
    // texture stays the previous pass's choice; only a device without one gets this pass's.
    SetOverlayView(device);
    IDirect3DBaseTexture8 *background = nullptr;
    device->GetTexture(0, &background);
    if (!background) {
        background = BackgroundTexture();
        if (background)
            background->AddRef();
        device->SetTexture(0, background);
    }

    if (ShowsConsole()) {
        // The console goes first, so the depth test turns away the plate's and the shadow's pixels behind it
        // before they are shaded: the picture is the same, as both lie wholly behind the console and nothing
        // blends onto it. They draw as they would have before it: with the material, background texture and
        // shadow rotation the previous pass left, and the overlays' view, world and light.
        const D3DXMATRIX shadowTurn = rotationZ;
        D3DMATERIAL8 leftMaterial{}, consoleMaterial{};
        device->GetMaterial(&leftMaterial);
        DrawConsole(device);
        device->GetMaterial(&consoleMaterial);
        SetOverlayView(device);
        device->SetMaterial(&leftMaterial);
        DrawBehindConsole(device, background, shadowTurn);
        device->SetMaterial(&consoleMaterial);
        SetOverlayView(device);
    } else {
        DrawBehindConsole(device, background, rotationZ);
    }
    SAFE_RELEASE(background);

    // 11. The name entry adds the text screen onto the picture.
    if (gameState == NameEntry) {
        device->SetTexture(0, screenTexture);
        DrawBlended(device, screenQuad, D3DBLEND_SRCCOLOR, D3DBLEND_ONE);
    }

    // 12. Fade overlay and the next pass's background.
    if (fade && (gameState == Intro || (gameState == Menu && menuStep != 0)))
        fade->Draw(device);
    device->SetTexture(0, BackgroundTexture());
}

bool CGame::ShowsConsole() const
{
    return gameState != Intro && (gameState != Menu || menuStep == 2 || menuStep == -2);
}

bool CGame::ShowsScorePicture() const
{
    return gameState == Menu && IsOneOf(menuStep, {201, 202, 203, -9, -8, -5});
}

bool CGame::ShowsTextScreen() const
{
    return (gameState == Menu && (IsOneOf(menuStep, {-1, 0, 1, 100, 107, 50, 53, -6, -5}) || menuStep < -7 ||
                                  (menuStep >= 200 && menuStep <= 204))) ||
           (gameState == Intro && (introStep < 6 || IsOneOf(introStep, {8, 9, 12, 13})));
}

// The plate picture is the background in the intro and the menu's pages, the landscape wherever the console shows.
IDirect3DTexture8 *CGame::BackgroundTexture() const
{
    return ShowsConsole() ? backdropTexture : plateTexture;
}

// The view, world and light of everything but the console: the backdrop, plate and pictures behind it and the
// overlays before it.
void CGame::SetOverlayView(IDirect3DDevice8 *device)
{
    SetView(device, view, eye, at, up, -kNormalEyeDistance);
    D3DXMatrixRotationX(&world, kUpright);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetLight(0, &lightFlat);
}

// Steps 1 to 5: what lies behind the console, nearest first, so the depth test turns away the hidden pixels of
// each farther picture before they are shaded. The pictures are planes facing the eye at depths of their own
// (score picture, text screen, plate, backdrop, from the nearest) and draw without blending, so the nearest
// one at a pixel is what shows in any order; only the shadow, which multiplies the plate, must follow it.
void CGame::DrawBehindConsole(IDirect3DDevice8 *device, IDirect3DBaseTexture8 *background,
                              const D3DXMATRIX &shadowTurn)
{
    // 4. Score picture.
    if (ShowsScorePicture()) {
        device->SetTexture(0, scoreTexture);
        scoreQuad->Draw(device);
    }

    // 5. Text screen.
    if (ShowsTextScreen()) {
        device->SetTexture(0, screenTexture);
        screenQuad->Draw(device);
    }

    // 2. Plate, with the background texture.
    device->SetTexture(0, background);
    if ((gameState != Intro || IsOneOf(introStep, {6, 7, 10, 11, 12})) &&
        ((menuStep > -8 && menuStep != -5) || menuStep == -10))
        plateQuad->Draw(device);

    // 1. Backdrop, with the background texture.
    if (gameState == Intro ||
        (gameState == Menu && (IsOneOf(menuStep, {-1, 0, 1, 100, 107}) || (menuStep >= 50 && menuStep <= 53) ||
                               menuStep >= 200 || menuStep < -3)))
        backQuad->Draw(device);

    // 3. The console's shadow multiplies what lies behind it; it turns with the previous pass's wobble.
    if (detail == 1 && ShowsConsole()) {
        D3DXMATRIX upright;
        D3DXMatrixRotationX(&upright, kUpright);
        D3DXMatrixMultiply(&world, &upright, &shadowTurn);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, shadowTexture);
        DrawBlended(device, shadowQuad, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
    }
}

// Steps 6 and 7: the camera, then the console's body and its seven buttons along the model's up axis.
void CGame::DrawConsole(IDirect3DDevice8 *device)
{
    // Zoomed in, the eye backs off as the console turns; a turn during a zoom restores the distance.
    float eyeZ = -viewDistance;
    if (viewDistance == 4.0f)
        eyeZ = 0.14f - viewDistance - turnAngle;
    else if (viewDistance < 7.0f && turnAngle > 0.1f)
        eyeZ = -kNormalEyeDistance;
    SetView(device, view, eye, at, up, eyeZ);
    consoleView = view;

    device->SetLight(0, &lightNormal);
    const float x = tiltUpDown, y = tiltLeftRight, t = turnAngle, wx = wobble[0], wy = wobble[1];
    float angleX = x - 1.57f + wx;
    float angleY = y + t + wy;
    switch (turnVariant) {
    case 1:
        angleY = y - t + wy;
        break;
    case 2:
        angleX = x + t - 1.57f + wx;
        angleY = y + wy;
        break;
    case 3:
        angleX = x - t - 1.57f + wx;
        angleY = y + wy;
        break;
    default:
        break;
    }
    D3DXMatrixRotationX(&rotationX, angleX);
    D3DXMatrixRotationY(&rotationY, angleY);
    D3DXMatrixRotationZ(&rotationZ, wobble[2]);
    const D3DXMATRIX turned = rotationX * rotationY * rotationZ;
    world = turned;
    device->SetTransform(D3DTS_WORLD, &world);
    if (meshes[MeshBody])
        meshes[MeshBody]->RenderMesh(device, true, true);
    for (const ButtonDraw &button : kButtons) {
        const float depth = buttonDepth[button.depthIndex];
        device->SetLight(0, depth < button.pressedBelow ? &lightPressed : &lightNormal);
        D3DXMATRIX lift;
        D3DXMatrixTranslation(&lift, 0, depth, 0);
        world = lift * turned;
        device->SetTransform(D3DTS_WORLD, &world);
        if (meshes[button.mesh])
            meshes[button.mesh]->RenderMesh(device, true, true);
    }
}

void CGame::PlateWobbleUp()
{
    plateWobble = std::fmin(plateWobble + kWobbleStep, kWobbleMax);
    PlaceWobbledPlate(plateQuad, plateWobble, tickCounter);
}

void CGame::PlateWobbleDown()
{
    plateWobble = std::fmax(plateWobble - kWobbleStep, 0.0f);
    PlaceWobbledPlate(plateQuad, plateWobble, tickCounter);
}
