// A textured quad: its four vertices kept in the object and committed to a managed vertex buffer on Upload.
#include "display/quad.h"

#include <cstring>

// The setters change only the vertices in memory; Upload copies all four to the vertex buffer and
// Draw reads that buffer alone, so a corner moved after the last Upload does not show until the
// next.
static_assert(sizeof(QuadVertex) == 32, "the quad vertex format is 32 bytes");

CQuad::CQuad(IDirect3DDevice8 *device)
    : vertices{{0, 0, 0, 0, 1, 0, 0, 0.1f},
               {0, 0, 0, 0, 1, 0, 0, 0},
               {0, 0, 0, 0, 1, 0, 0.1f, 0.1f},
               {0, 0, 0, 0, 1, 0, 0.1f, 0}}
{
    if (FAILED(device->CreateVertexBuffer(sizeof(vertices), 0, D3DFVF_QUADVERTEX, D3DPOOL_MANAGED, &vertexBuffer)))
        vertexBuffer = nullptr;
    // All corners still lie at the origin, so the quad covers no pixels until SetCorner spreads
    // them and Upload runs again.
    Upload();
}

CQuad::~CQuad() { SAFE_RELEASE(vertexBuffer); }

void CQuad::SetCorner(int i, float x, float y, float z)
{
    if (i < 0 || i > 3)
        return;
    vertices[i].x = x;
    vertices[i].y = y;
    vertices[i].z = z;
}

void CQuad::SetTexCoord(int i, float u, float v)
{
    if (i < 0 || i > 3)
        return;
    vertices[i].u = u;
    vertices[i].v = v;
}

void CQuad::Upload()
{
    BYTE *data = nullptr;
    if (!vertexBuffer || FAILED(vertexBuffer->Lock(0, sizeof(vertices), &data, 0)))
        return;
    std::memcpy(data, vertices, sizeof(vertices));
    vertexBuffer->Unlock();
}

void CQuad::Draw(IDirect3DDevice8 *device)
{
    device->SetStreamSource(0, vertexBuffer, sizeof(QuadVertex));
    device->SetVertexShader(D3DFVF_QUADVERTEX);
    // Vertices 0-1-2 and 1-2-3 form the two triangles, sharing the top-left to bottom-right edge.
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}
