// The D3DX extension library as the program uses it: matrix and vector math,
// textures from files and resources, meshes from X files.
#pragma once

#include "platform/d3d8/d3d8.h"

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_PI 3.141592654f

#define D3DX_FILTER_NONE (1 << 0)
#define D3DX_FILTER_POINT (2 << 0)
#define D3DX_FILTER_LINEAR (3 << 0)
#define D3DX_FILTER_TRIANGLE (4 << 0)
#define D3DX_FILTER_BOX (5 << 0)
#define D3DX_FILTER_MIRROR_U (1 << 16)
#define D3DX_FILTER_MIRROR_V (2 << 16)
#define D3DX_FILTER_MIRROR_W (4 << 16)
#define D3DX_FILTER_MIRROR (7 << 16)
#define D3DX_FILTER_DITHER (8 << 16)

#define D3DXERR_INVALIDDATA MAKE_HRESULT(1, 0x876, 2905)

struct D3DXVECTOR3 : D3DVECTOR {
    D3DXVECTOR3() : D3DVECTOR{0.0f, 0.0f, 0.0f} {}
    D3DXVECTOR3(float fx, float fy, float fz) : D3DVECTOR{fx, fy, fz} {}
    D3DXVECTOR3 operator+(const D3DXVECTOR3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3DXVECTOR3 operator-(const D3DXVECTOR3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3DXVECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const D3DXVECTOR3 &o) const { return x == o.x && y == o.y && z == o.z; }
};

struct D3DXMATRIX : D3DMATRIX {
    D3DXMATRIX() : D3DMATRIX{} {}
    D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
               float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    float &operator()(UINT row, UINT col) { return m[row][col]; }
    float operator()(UINT row, UINT col) const { return m[row][col]; }
    D3DXMATRIX operator*(const D3DXMATRIX &o) const;
    D3DXMATRIX &operator*=(const D3DXMATRIX &o);
};

D3DXMATRIX *D3DXMatrixIdentity(D3DXMATRIX *out);
D3DXMATRIX *D3DXMatrixMultiply(D3DXMATRIX *out, const D3DXMATRIX *m1, const D3DXMATRIX *m2);
D3DXMATRIX *D3DXMatrixTranslation(D3DXMATRIX *out, float x, float y, float z);
D3DXMATRIX *D3DXMatrixScaling(D3DXMATRIX *out, float sx, float sy, float sz);
D3DXMATRIX *D3DXMatrixRotationX(D3DXMATRIX *out, float angle);
D3DXMATRIX *D3DXMatrixRotationY(D3DXMATRIX *out, float angle);
D3DXMATRIX *D3DXMatrixRotationZ(D3DXMATRIX *out, float angle);
D3DXMATRIX *D3DXMatrixLookAtLH(D3DXMATRIX *out, const D3DXVECTOR3 *eye, const D3DXVECTOR3 *at, const D3DXVECTOR3 *up);
D3DXMATRIX *D3DXMatrixPerspectiveFovLH(D3DXMATRIX *out, float fovY, float aspect, float zNear, float zFar);
// Null when the matrix has no inverse; the determinant goes to `determinant` when it is given.
D3DXMATRIX *D3DXMatrixInverse(D3DXMATRIX *out, float *determinant, const D3DXMATRIX *m);
D3DXVECTOR3 *D3DXVec3Normalize(D3DXVECTOR3 *out, const D3DXVECTOR3 *v);
D3DXVECTOR3 *D3DXVec3Cross(D3DXVECTOR3 *out, const D3DXVECTOR3 *v1, const D3DXVECTOR3 *v2);
float D3DXVec3Dot(const D3DXVECTOR3 *v1, const D3DXVECTOR3 *v2);
float D3DXVec3Length(const D3DXVECTOR3 *v);
// A point of the space the world matrix starts from onto the viewport: pixels, and depth between its MinZ and
// MaxZ; null when the point lies in the eye's own plane, where it has no place on the viewport.
D3DXVECTOR3 *D3DXVec3Project(D3DXVECTOR3 *out, const D3DXVECTOR3 *v, const D3DVIEWPORT8 *viewport,
                             const D3DXMATRIX *projection, const D3DXMATRIX *view, const D3DXMATRIX *world);
// A point of the viewport (pixels, and depth between its MinZ and MaxZ) back into the space the world matrix
// starts from; null when the three matrices together cannot be undone.
D3DXVECTOR3 *D3DXVec3Unproject(D3DXVECTOR3 *out, const D3DXVECTOR3 *v, const D3DVIEWPORT8 *viewport,
                               const D3DXMATRIX *projection, const D3DXMATRIX *view, const D3DXMATRIX *world);

// A block of memory handed out by D3DX (materials, adjacency).
struct ID3DXBuffer : IUnknown {
    virtual void *GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
};
typedef ID3DXBuffer *LPD3DXBUFFER;
HRESULT D3DXCreateBuffer(DWORD numBytes, ID3DXBuffer **buffer);

struct D3DXMATERIAL {
    D3DMATERIAL8 MatD3D;
    char *pTextureFilename;
};

#define D3DXMESH_32BIT 0x001
#define D3DXMESH_SYSTEMMEM 0x110
#define D3DXMESH_MANAGED 0x220
#define D3DXMESHOPT_COMPACT 0x01000000
#define D3DXMESHOPT_ATTRSORT 0x02000000
#define D3DXMESHOPT_VERTEXCACHE 0x04000000
#define D3DXMESHOPT_STRIPREORDER 0x08000000

struct ID3DXMesh : IUnknown {
    virtual HRESULT DrawSubset(DWORD attribId) = 0;
    virtual DWORD GetNumFaces() = 0;
    virtual DWORD GetNumVertices() = 0;
    virtual DWORD GetFVF() = 0;
    virtual DWORD GetOptions() = 0;
    virtual HRESULT GetDevice(IDirect3DDevice8 **device) = 0;
    virtual HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice8 *device, ID3DXMesh **cloneMesh) = 0;
    virtual HRESULT GetVertexBuffer(IDirect3DVertexBuffer8 **vertexBuffer) = 0;
    virtual HRESULT GetIndexBuffer(IDirect3DIndexBuffer8 **indexBuffer) = 0;
    virtual HRESULT LockVertexBuffer(DWORD flags, BYTE **data) = 0;
    virtual HRESULT UnlockVertexBuffer() = 0;
    virtual HRESULT LockAttributeBuffer(DWORD flags, DWORD **data) = 0;
    virtual HRESULT UnlockAttributeBuffer() = 0;
    // Three indices per face, 16-bit unless the mesh was made with D3DXMESH_32BIT.
    virtual HRESULT LockIndexBuffer(DWORD flags, BYTE **data) = 0;
    virtual HRESULT UnlockIndexBuffer() = 0;
    virtual HRESULT OptimizeInplace(DWORD flags, const DWORD *adjacencyIn, DWORD *adjacencyOut, DWORD *faceRemap,
                                    ID3DXBuffer **vertexRemap) = 0;
};
typedef ID3DXMesh *LPD3DXMESH;

// The nearest face the ray pos + t * dir meets at t >= 0, from either side: its index, the barycentric u and v
// of the point (V0 + u (V1 - V0) + v (V2 - V0)) and t, which counts in lengths of dir.
HRESULT D3DXIntersect(ID3DXMesh *mesh, const D3DXVECTOR3 *rayPos, const D3DXVECTOR3 *rayDir, BOOL *hit,
                      DWORD *faceIndex, float *u, float *v, float *dist);

HRESULT D3DXLoadMeshFromX(const char *filename, DWORD options, IDirect3DDevice8 *device, ID3DXBuffer **adjacency,
                          ID3DXBuffer **materials, DWORD *numMaterials, ID3DXMesh **mesh);

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
};

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8 *device, const char *srcFile, IDirect3DTexture8 **texture);
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8 *device, const char *srcFile, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO *srcInfo, void *palette,
                                     IDirect3DTexture8 **texture);
HRESULT D3DXCreateTextureFromResourceExA(IDirect3DDevice8 *device, HMODULE srcModule, const char *srcResource,
                                         UINT width, UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                         D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                         D3DXIMAGE_INFO *srcInfo, void *palette, IDirect3DTexture8 **texture);
