// One piece of the console model: a mesh read from an X file with one material and at most one texture per
// subset, kept in system memory and copied to the device whenever the device's resources are restored.
#pragma once

#include "platform/d3dx8/d3dx8.h"

class CFileMesh {
public:
    explicit CFileMesh(const char *name);
    virtual ~CFileMesh();
    CFileMesh(const CFileMesh &) = delete;
    CFileMesh &operator=(const CFileMesh &) = delete;

    HRESULT LoadMesh(IDirect3DDevice8 *device, const char *fileName);
    HRESULT RestoreMesh(IDirect3DDevice8 *device);
    HRESULT InvalidateMesh();
    HRESULT RenderMesh(IDirect3DDevice8 *device, bool opaquePass, bool transparentPass);
    // Both passes without the draws that come before the given subset's, for a redraw over a picture that holds
    // them already; their materials are still set, so every later draw meets the state it always meets.
    HRESULT RenderMeshFrom(IDirect3DDevice8 *device, DWORD firstSubset);
    // The texture of one material, or null; the LCD picture is composed into material 1 of the body.
    IDirect3DTexture8 *GetTexture(DWORD materialIndex) const;
    // The box in the model's space around every vertex of the faces of one subset; false when it has none.
    bool SubsetBounds(DWORD attribId, D3DXVECTOR3 *lowest, D3DXVECTOR3 *highest) const;
    HRESULT DestroyMesh();

    DWORD GetMaterialCount() const { return materialCount; }
    const D3DMATERIAL8 *GetMaterial(DWORD materialIndex) const;
    const char *GetName() const { return name; }
    // The mesh as loaded, kept for the program's life: what a pointer's ray is tested against.
    ID3DXMesh *GetSysMemMesh() const { return sysMemMesh; }

private:
    HRESULT Render(IDirect3DDevice8 *device, bool opaquePass, bool transparentPass, const DWORD *firstSubset);

    char name[512];
    ID3DXMesh *sysMemMesh = nullptr;
    ID3DXMesh *deviceMesh = nullptr;
    DWORD materialCount = 0;
    D3DMATERIAL8 *materials = nullptr;
    IDirect3DTexture8 **textures = nullptr;
};
