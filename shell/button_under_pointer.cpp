// The console's buttons under a pointer: every mesh of the console is tested with the world matrix the render
// pass drew it with, through the scene's camera, and the nearest one met decides.
#include "shell/button_under_pointer.h"

#include "assets/file_mesh.h"
#include "display/game_scene.h"
#include "platform/d3d8/window_pixels.h"

#include <cmath>

namespace {

// The button meshes in buttonDepth order, as the render pass lifts them.
const ConsoleMesh kButtonMeshes[CGame::ButtonCount] = {MeshLowerLeft, MeshLowerRight, MeshUpperLeft, MeshUpperRight,
                                                       MeshGameA,     MeshGameB,      MeshTime};

// How far along the ray from the near plane to the far plane the mesh is first met, as a share of that way, so
// meshes with different world matrices compare; false when the ray misses it.
bool MeetMesh(const CFileMesh *mesh, const D3DXMATRIX &world, const D3DXMATRIX &projection, const D3DXMATRIX &view,
              const D3DVIEWPORT8 &picture, float x, float y, float *share)
{
    ID3DXMesh *shape = mesh ? mesh->GetSysMemMesh() : nullptr;
    if (!shape)
        return false;
    const D3DXVECTOR3 onNear(x, y, 0.0f), onFar(x, y, 1.0f);
    D3DXVECTOR3 from, to;
    if (!D3DXVec3Unproject(&from, &onNear, &picture, &projection, &view, &world) ||
        !D3DXVec3Unproject(&to, &onFar, &picture, &projection, &view, &world))
        return false;
    const D3DXVECTOR3 way = to - from;
    BOOL hit = FALSE;
    return SUCCEEDED(D3DXIntersect(shape, &from, &way, &hit, nullptr, nullptr, nullptr, share)) && hit;
}

D3DXMATRIX ButtonWorld(const CGame &game, const CGameScene &scene, int button)
{
    D3DXMATRIX lift;
    D3DXMatrixTranslation(&lift, 0, game.pose.buttonDepth[button], 0);
    return lift * scene.consoleTurn;
}

// The middle of the box around every face of the mesh, in the mesh's own space; false for an empty mesh.
bool MeshMiddle(const CFileMesh *mesh, D3DXVECTOR3 *middle)
{
    bool found = false;
    D3DXVECTOR3 lowest, highest;
    for (DWORD subset = 0; mesh && subset < mesh->GetMaterialCount(); ++subset) {
        D3DXVECTOR3 low, high;
        if (!mesh->SubsetBounds(subset, &low, &high))
            continue;
        if (!found) {
            lowest = low;
            highest = high;
        }
        found = true;
        lowest = D3DXVECTOR3(std::fmin(lowest.x, low.x), std::fmin(lowest.y, low.y), std::fmin(lowest.z, low.z));
        highest = D3DXVECTOR3(std::fmax(highest.x, high.x), std::fmax(highest.y, high.y), std::fmax(highest.z, high.z));
    }
    if (found)
        *middle = (lowest + highest) * 0.5f;
    return found;
}

} // namespace

D3DVIEWPORT8 PictureInClient(UINT backBufferWidth, UINT backBufferHeight, int clientWidth, int clientHeight)
{
    const PictureRect at = FitPicture(static_cast<int>(backBufferWidth), static_cast<int>(backBufferHeight),
                                      clientWidth, clientHeight);
    return D3DVIEWPORT8{static_cast<DWORD>(at.x),
                        static_cast<DWORD>(at.y),
                        static_cast<DWORD>(at.width),
                        static_cast<DWORD>(at.height),
                        0.0f,
                        1.0f};
}

int ConsoleButtonAt(const CGame &game, const CGameScene &scene, const D3DVIEWPORT8 &picture, float x, float y)
{
    // The bars show nothing, though a ray through them would meet a part of the console cut off at the picture's
    // edge (a console zoomed near).
    const bool inPicture = x >= static_cast<float>(picture.X) && y >= static_cast<float>(picture.Y) &&
                           x < static_cast<float>(picture.X + picture.Width) &&
                           y < static_cast<float>(picture.Y + picture.Height);
    if (!game.Shows(LayerConsole) || !inPicture)
        return -1;
    const D3DXMATRIX &turned = scene.consoleTurn, &projection = scene.Projection();
    float nearest = 0.0f;
    int found = -1;
    bool met = MeetMesh(scene.meshes[MeshBody].get(), turned, projection, scene.consoleView, picture, x, y, &nearest);
    for (int button = 0; button < CGame::ButtonCount; ++button) {
        float share = 0.0f;
        if (MeetMesh(scene.meshes[kButtonMeshes[button]].get(), ButtonWorld(game, scene, button), projection,
                     scene.consoleView, picture, x, y, &share) &&
            (!met || share < nearest)) {
            met = true;
            nearest = share;
            found = button;
        }
    }
    return found;
}

int ConsoleButtonNear(const CGame &game, const CGameScene &scene, const D3DVIEWPORT8 &picture, float x, float y,
                      float reach)
{
    const int under = ConsoleButtonAt(game, scene, picture, x, y);
    if (under >= 0 || !game.Shows(LayerConsole))
        return under;
    int nearest = -1;
    float nearestDistance = reach;
    for (int button = 0; button < CGame::ButtonCount; ++button) {
        D3DXVECTOR3 middle, drawn;
        const D3DXMATRIX world = ButtonWorld(game, scene, button);
        if (!MeshMiddle(scene.meshes[kButtonMeshes[button]].get(), &middle) ||
            !D3DXVec3Project(&drawn, &middle, &picture, &scene.Projection(), &scene.consoleView, &world) ||
            ConsoleButtonAt(game, scene, picture, drawn.x, drawn.y) != button)
            continue;
        const float distance = std::hypot(drawn.x - x, drawn.y - y);
        if (distance <= nearestDistance) {
            nearest = button;
            nearestDistance = distance;
        }
    }
    return nearest;
}
