// The render pass, in the order it draws: the console with its tilt, turn, wobble and pressed buttons when it
// shows; behind it, nearest first, the score picture, the text screen, the plate and the backdrop, then the
// shadow onto them; before it the name-entry screen and the veil. Nearest first, for the same picture at less cost.
#include "display/game_scene.h"

#include "assets/file_mesh.h"
#include "display/fade_overlay.h"
#include "display/quad.h"

#include <cmath>

namespace {

// Stands the quads' planes upright: a vertex (x, y, z) lands at (x, z, -y), behind the console.
constexpr float kQuarterTurn = 1.57f;
constexpr float kUpright = -kQuarterTurn;
constexpr float kNormalEyeDistance = 7.0f;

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

// The camera on the z axis at distance z, looking at the origin, y up.
D3DXMATRIX EyeView(float z)
{
    const D3DXVECTOR3 eye(0, 0, z), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    return view;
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

} // namespace

void CGameScene::Draw(const CGame &game, IDirect3DDevice8 *device)
{
    // Everything draws with this tick's values: the background texture of its state, the shadow turned with its
    // wobble. A pass thus shows the same picture whatever the pass before it drew, and one frame shows a tick.
    if (game.Shows(LayerConsole)) {
        // The console goes first, so the depth test turns away the plate's and the shadow's pixels behind it
        // before they are shaded: the picture is the same, as both lie wholly behind the console and nothing
        // blends onto it. They draw with the material the console leaves, and the overlays' view, world and light.
        DrawConsole(game, device);
    }
    SetOverlayView(device);
    DrawBehindConsole(game, device);
    // The shadow leaves its turned world; the overlays before the console stand upright.
    SetOverlayView(device);

    // The name entry adds the text screen onto the picture.
    if (game.Shows(LayerNameScreen)) {
        device->SetTexture(0, screenTexture);
        DrawBlended(device, screenQuad.get(), D3DBLEND_SRCCOLOR, D3DBLEND_ONE);
    }

    // The veil; the pass leaves its background texture bound, as it leaves the overlays' view.
    if (fade && game.Shows(LayerVeil))
        fade->Draw(device, game.fade.Level());
    device->SetTexture(0, BackgroundTexture(game));
}

bool CGameScene::LcdChangeDrawsAlone(const CGame &game) const
{
    return game.Shows(LayerConsole) && !game.Shows(LayerNameScreen) && !game.Shows(LayerVeil);
}

void CGameScene::DrawLcdChange(const CGame &game, IDirect3DDevice8 *device)
{
    // The LCD's faces pass the depth test where they showed and fail where something nearer covers them; what
    // the pass draws after them is drawn again, so it covers them where it did. The pass's state is left as Draw
    // leaves it.
    DrawConsole(game, device, true);
    SetOverlayView(device);
    device->SetTexture(0, BackgroundTexture(game));
}

// The plate picture is the background in the intro and the menu's pages, the landscape wherever the console shows.
IDirect3DTexture8 *CGameScene::BackgroundTexture(const CGame &game) const
{
    return game.Shows(LayerConsole) ? backdropTexture : plateTexture;
}

// The view, world and light of everything but the console: the backdrop, plate and pictures behind it and the
// overlays before it.
void CGameScene::SetOverlayView(IDirect3DDevice8 *device)
{
    const D3DXMATRIX view = EyeView(-kNormalEyeDistance);
    device->SetTransform(D3DTS_VIEW, &view);
    D3DXMATRIX world;
    D3DXMatrixRotationX(&world, kUpright);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetLight(0, &lightFlat);
}

// What lies behind the console, nearest first, so the depth test turns away the hidden pixels of
// each farther picture before they are shaded. The pictures are planes facing the eye at depths of their own
// (score picture, text screen, plate, backdrop, from the nearest) and draw without blending, so the nearest
// one at a pixel is what shows in any order; only the shadow, which multiplies the plate, must follow it.
void CGameScene::DrawBehindConsole(const CGame &game, IDirect3DDevice8 *device)
{
    // The score picture.
    if (game.Shows(LayerScorePicture)) {
        device->SetTexture(0, scoreTexture);
        scoreQuad->Draw(device);
    }

    // The text screen.
    if (game.Shows(LayerTextScreen)) {
        device->SetTexture(0, screenTexture);
        screenQuad->Draw(device);
    }

    // The plate, with the background texture.
    device->SetTexture(0, BackgroundTexture(game));
    if (game.Shows(LayerPlate))
        plateQuad->Draw(device);

    // The backdrop, with the background texture.
    if (game.Shows(LayerBackdrop))
        backQuad->Draw(device);

    // The console's shadow multiplies what lies behind it; it turns with the console's wobble about Z.
    if (game.detail == 1 && game.Shows(LayerConsole)) {
        D3DXMATRIX upright, aboutX, aboutY, aboutZ, world;
        D3DXMatrixRotationX(&upright, kUpright);
        ConsoleRotations(game, &aboutX, &aboutY, &aboutZ);
        D3DXMatrixMultiply(&world, &upright, &aboutZ);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, shadowTexture);
        DrawBlended(device, shadowQuad.get(), D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
    }
}

// Zoomed in, the eye backs off as the console turns; a turn during a zoom restores the distance.
float ConsoleEyeZ(const CGame &game)
{
    const float viewDistance = game.pose.viewDistance, turnAngle = game.pose.turnAngle;
    if (viewDistance == 4.0f)
        return 0.14f - viewDistance - turnAngle;
    if (viewDistance < 7.0f && turnAngle > 0.1f)
        return -kNormalEyeDistance;
    return -viewDistance;
}

void CGameScene::ConsoleRotations(const CGame &game, D3DXMATRIX *aboutX, D3DXMATRIX *aboutY, D3DXMATRIX *aboutZ)
{
    const float x = game.pose.tiltUpDown, y = game.pose.tiltLeftRight, t = game.pose.turnAngle,
                wx = game.pose.wobble[0], wy = game.pose.wobble[1];
    // The model lies along its up axis; the console stands upright at a quarter turn back about X.
    float angleX = x - kQuarterTurn + wx;
    float angleY = y + t + wy;
    switch (game.pose.turnVariant) {
    case 1:
        angleY = y - t + wy;
        break;
    case 2:
        angleX = x + t - kQuarterTurn + wx;
        angleY = y + wy;
        break;
    case 3:
        angleX = x - t - kQuarterTurn + wx;
        angleY = y + wy;
        break;
    default:
        break;
    }
    D3DXMatrixRotationX(aboutX, angleX);
    D3DXMatrixRotationY(aboutY, angleY);
    D3DXMatrixRotationZ(aboutZ, game.pose.wobble[2]);
}

// The pixels the body's LCD faces cover with this tick's values.
bool CGameScene::LcdScreenRect(const CGame &game, RECT *rect) const
{
    if (!game.Shows(LayerConsole) || !lcdBoxKnown)
        return false;
    D3DXMATRIX aboutX, aboutY, aboutZ;
    ConsoleRotations(game, &aboutX, &aboutY, &aboutZ);
    return ScreenRectOf(lcdBox, aboutX * aboutY * aboutZ * EyeView(ConsoleEyeZ(game)), rect);
}

// The pixels the plate covers where it stands now, upright before the overlays' eye.
bool CGameScene::PlateScreenRect(const CGame &game, RECT *rect) const
{
    if (!game.Shows(LayerPlate))
        return false;
    ModelBox box = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (int i = 0; i < 4; ++i) {
        const QuadVertex &v = plateQuad->Vertex(i);
        box.lowest = {std::fmin(box.lowest.x, v.x), std::fmin(box.lowest.y, v.y), std::fmin(box.lowest.z, v.z)};
        box.highest = {std::fmax(box.highest.x, v.x), std::fmax(box.highest.y, v.y), std::fmax(box.highest.z, v.z)};
    }
    D3DXMATRIX upright;
    D3DXMatrixRotationX(&upright, kUpright);
    return ScreenRectOf(box, upright * EyeView(-kNormalEyeDistance), rect);
}

// The corners of the box through its world and view, the camera's projection and viewport, widened by a pixel
// for the edges' rounding and cut to the viewport. False when a corner lies behind the eye.
bool CGameScene::ScreenRectOf(const ModelBox &box, const D3DXMATRIX &worldView, RECT *rect) const
{
    const D3DXMATRIX all = worldView * projection;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const float p[4] = {corner & 1 ? box.highest.x : box.lowest.x, corner & 2 ? box.highest.y : box.lowest.y,
                            corner & 4 ? box.highest.z : box.lowest.z, 1};
        float clip[4] = {};
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                clip[j] += p[k] * all.m[k][j];
        if (clip[3] < 1e-3f)
            return false;
        const float x = viewport.X + (clip[0] / clip[3] + 1) * 0.5f * viewport.Width;
        const float y = viewport.Y + (1 - clip[1] / clip[3]) * 0.5f * viewport.Height;
        left = std::fmin(left, x), right = std::fmax(right, x);
        top = std::fmin(top, y), bottom = std::fmax(bottom, y);
    }
    const auto clamp = [](float v, DWORD from, DWORD to) {
        return static_cast<LONG>(std::fmin(std::fmax(v, static_cast<float>(from)), static_cast<float>(to)));
    };
    rect->left = clamp(std::floor(left) - 1, viewport.X, viewport.X + viewport.Width);
    rect->top = clamp(std::floor(top) - 1, viewport.Y, viewport.Y + viewport.Height);
    rect->right = clamp(std::ceil(right) + 1, viewport.X, viewport.X + viewport.Width);
    rect->bottom = clamp(std::ceil(bottom) + 1, viewport.Y, viewport.Y + viewport.Height);
    return rect->right > rect->left && rect->bottom > rect->top;
}

// The camera, then the console's body (from its LCD faces on, if asked) and its seven buttons along the model's
// up axis.
void CGameScene::DrawConsole(const CGame &game, IDirect3DDevice8 *device, bool fromLcd)
{
    consoleView = EyeView(ConsoleEyeZ(game));
    device->SetTransform(D3DTS_VIEW, &consoleView);
    device->SetLight(0, &lightNormal);
    D3DXMATRIX aboutX, aboutY, aboutZ;
    ConsoleRotations(game, &aboutX, &aboutY, &aboutZ);
    consoleTurn = aboutX * aboutY * aboutZ;
    device->SetTransform(D3DTS_WORLD, &consoleTurn);
    if (fromLcd)
        meshes[MeshBody]->RenderMeshFrom(device, kLcdMaterial);
    else
        meshes[MeshBody]->RenderMesh(device, true, true);
    for (const ButtonDraw &button : kButtons) {
        const float depth = game.pose.buttonDepth[button.depthIndex];
        device->SetLight(0, depth < button.pressedBelow ? &lightPressed : &lightNormal);
        D3DXMATRIX lift;
        D3DXMatrixTranslation(&lift, 0, depth, 0);
        const D3DXMATRIX world = lift * consoleTurn;
        device->SetTransform(D3DTS_WORLD, &world);
        meshes[button.mesh]->RenderMesh(device, true, true);
    }
}
