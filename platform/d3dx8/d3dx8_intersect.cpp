// D3DXIntersect: a ray against every face of a mesh, through the mesh's own buffers, for picking what lies under
// a pointer.
#include "platform/d3dx8/d3dx8.h"

#include "platform/d3d8/fvf_layout.h"

#include <cmath>
#include <cstring>

namespace {

// Finds the nearest face of a mesh that a ray hits. D3DXIntersect locks the vertex buffer, then
// the index buffer, copies out the three corners of a face at a time and gives them to HitFace,
// which fills a RayHit when the ray meets that face. The hit with the smallest t is kept, and it
// goes to the caller's optional outputs once both buffers are unlocked again.
struct RayHit {
    double t, u, v;
};

// Möller and Trumbore's test, for faces seen from either side; false when the ray runs in the face's plane or
// passes it by.
bool HitFace(const D3DXVECTOR3 &pos, const D3DXVECTOR3 &dir, const D3DXVECTOR3 &v0, const D3DXVECTOR3 &v1,
             const D3DXVECTOR3 &v2, RayHit *hit)
{
    const double e1[3] = {v1.x - v0.x, v1.y - v0.y, v1.z - v0.z};
    const double e2[3] = {v2.x - v0.x, v2.y - v0.y, v2.z - v0.z};
    const double d[3] = {dir.x, dir.y, dir.z};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    // det nears zero as the ray turns parallel to the face, and 1 / det would blow up. Its sign
    // tells which side is hit, so the absolute value lets both sides through.
    if (std::fabs(det) < 1e-12)
        return false;
    const double inv = 1.0 / det;
    const double s[3] = {pos.x - v0.x, pos.y - v0.y, pos.z - v0.z};
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if (u < 0.0 || u > 1.0)
        return false;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
    if (v < 0.0 || u + v > 1.0)
        return false;
    // Corners (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -1) along +z give det = -1, u
    // = v = 0.25 and t = 1. t counts lengths of dir, so it is a distance when dir has unit length.
    const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
    if (t < 0.0)
        return false;
    *hit = RayHit{t, u, v};
    return true;
}

} // namespace

HRESULT D3DXIntersect(ID3DXMesh *mesh, const D3DXVECTOR3 *rayPos, const D3DXVECTOR3 *rayDir, BOOL *hit,
                      DWORD *faceIndex, float *u, float *v, float *dist)
{
    if (!mesh || !rayPos || !rayDir || !hit)
        return D3DERR_INVALIDCALL;
    *hit = FALSE;
    const FvfLayout layout = DescribeFvf(mesh->GetFVF());
    if (layout.size == 0 || layout.position < 0)
        return D3DERR_INVALIDCALL;
    const DWORD faces = mesh->GetNumFaces(), vertices = mesh->GetNumVertices();
    if (faces == 0)
        return D3D_OK;
    BYTE *vertexBytes = nullptr, *indexBytes = nullptr;
    HRESULT hr = mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertexBytes);
    if (FAILED(hr))
        return hr;
    hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &indexBytes);
    // The vertex lock is already held here and has to be given back before leaving.
    if (FAILED(hr)) {
        mesh->UnlockVertexBuffer();
        return hr;
    }
    const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    auto index = [&](DWORD i) -> DWORD {
        if (wide) {
            DWORD value;
            std::memcpy(&value, indexBytes + i * 4, 4);
            return value;
        }
        WORD value;
        std::memcpy(&value, indexBytes + i * 2, 2);
        return value;
    };
    auto position = [&](DWORD vertex) {
        D3DXVECTOR3 p;
        std::memcpy(&p, vertexBytes + static_cast<size_t>(vertex) * layout.size + layout.position, 12);
        return p;
    };
    RayHit nearest = {0, 0, 0};
    DWORD nearestFace = 0;
    for (DWORD f = 0; f < faces; ++f) {
        const DWORD a = index(f * 3), b = index(f * 3 + 1), c = index(f * 3 + 2);
        // A face with an index past the vertices is passed over, since position would read beyond
        // the buffer.
        if (a >= vertices || b >= vertices || c >= vertices)
            continue;
        RayHit found;
        // The strict comparison keeps the lower face number when two faces are hit at the same t.
        if (HitFace(*rayPos, *rayDir, position(a), position(b), position(c), &found) &&
            (!*hit || found.t < nearest.t)) {
            *hit = TRUE;
            nearest = found;
            nearestFace = f;
        }
    }
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    // On a miss the optional outputs keep the values the caller had in them.
    if (*hit) {
        if (faceIndex)
            *faceIndex = nearestFace;
        if (u)
            *u = static_cast<float>(nearest.u);
        if (v)
            *v = static_cast<float>(nearest.v);
        if (dist)
            *dist = static_cast<float>(nearest.t);
    }
    return D3D_OK;
}
