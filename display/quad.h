// A flat textured rectangle (two triangles in a strip) kept in a managed vertex buffer that survives resets.
#pragma once

#include "platform/d3d8/d3d8.h"

// Position, normal and one 2D texture coordinate: 32 bytes.
struct QuadVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
#define D3DFVF_QUADVERTEX (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1)

class CQuad {
public:
    explicit CQuad(IDirect3DDevice8 *device);
    ~CQuad();
    CQuad(const CQuad &) = delete;
    CQuad &operator=(const CQuad &) = delete;

    // Vertices 0..3: bottom-left, top-left, bottom-right, top-right as the camera sees them.
    void SetCorner(int i, float x, float y, float z);
    void SetTexCoord(int i, float u, float v);
    // Commits the changed vertices to the vertex buffer.
    void Upload();
    // The caller sets the texture first.
    void Draw(IDirect3DDevice8 *device);

    const QuadVertex &Vertex(int i) const { return vertices[i]; }

private:
    QuadVertex vertices[4];
    IDirect3DVertexBuffer8 *vertexBuffer = nullptr;
};
