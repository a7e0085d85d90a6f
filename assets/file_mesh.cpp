// CFileMesh: loading an X file with its materials and textures, the device copy, and drawing by subset.
#include "assets/file_mesh.h"

#include "assets/d3d_util.h"
#include "shell/dx_util.h"

#include <cstring>

namespace {

// Texture names the console's mesh files use for pictures built into the program.
struct ResourceTexture {
    const char *fileName;
    const char *resourceName;
};
const ResourceTexture resourceTextures[] = {
    {"TLACITKA.BMP", "tlacitka"},
    {"STOJANEK.BMP", "stojanek"},
    {"FACEPLATE.BMP", "faceplate"},
    {"DISPLAY1.BMP", "display1"},
};

// Texture names come from the mesh file; one that reaches into other folders is not followed.
bool IsPlainFileName(const char *name)
{
    return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr;
}

IDirect3DTexture8 *MakeTexture(IDirect3DDevice8 *device, const char *textureName)
{
    char name[MAX_PATH];
    CopyText(name, textureName, MAX_PATH);
    IDirect3DTexture8 *texture = nullptr;
    for (const ResourceTexture &entry : resourceTextures)
        if (std::strcmp(name, entry.fileName) == 0) {
            LoadTextureFromResource(device, entry.resourceName, &texture, D3DFMT_UNKNOWN);
            return texture;
        }
    if (!IsPlainFileName(name)) {
        ReportMissingFile("texture", name);
        return nullptr;
    }
    char path[MAX_PATH];
    FindMediaFile(path, name, sizeof(path));
    if (FAILED(D3DXCreateTextureFromFileA(device, path, &texture))) {
        ReportMissingFile("texture", name);
        texture = nullptr;
    }
    return texture;
}

} // namespace

CFileMesh::CFileMesh(const char *meshName)
{
    name[0] = '\0';
    CopyText(name, meshName, sizeof(name));
}

CFileMesh::~CFileMesh() { DestroyMesh(); }

HRESULT CFileMesh::LoadMesh(IDirect3DDevice8 *device, const char *fileName)
{
    char path[MAX_PATH];
    FindMediaFile(path, fileName, sizeof(path));

    ID3DXBuffer *adjacency = nullptr;
    ID3DXBuffer *materialBuffer = nullptr;
    DWORD count = 0;
    HRESULT hr = D3DXLoadMeshFromX(path, D3DXMESH_SYSTEMMEM, device, &adjacency, &materialBuffer, &count,
                                   &sysMemMesh);
    if (FAILED(hr)) {
        ReportMissingFile("mesh", fileName);
        return hr;
    }
    hr = sysMemMesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                     static_cast<const DWORD *>(adjacency->GetBufferPointer()), nullptr, nullptr,
                                     nullptr);
    if (FAILED(hr)) {
        SAFE_RELEASE(adjacency);
        SAFE_RELEASE(materialBuffer);
        materialCount = 0;
        return hr;
    }
    if (materialBuffer && count > 0) {
        const auto *loaded = static_cast<const D3DXMATERIAL *>(materialBuffer->GetBufferPointer());
        materials = new D3DMATERIAL8[count];
        textures = new IDirect3DTexture8 *[count];
        materialCount = count;
        for (DWORD i = 0; i < count; ++i) {
            materials[i] = loaded[i].MatD3D;
            materials[i].Ambient = materials[i].Diffuse;
            textures[i] = nullptr;
            if (loaded[i].pTextureFilename && loaded[i].pTextureFilename[0])
                textures[i] = MakeTexture(device, loaded[i].pTextureFilename);
        }
    }
    SAFE_RELEASE(adjacency);
    SAFE_RELEASE(materialBuffer);
    return S_OK;
}

HRESULT CFileMesh::RestoreMesh(IDirect3DDevice8 *device)
{
    if (!sysMemMesh)
        return E_FAIL;
    InvalidateMesh();
    if (FAILED(sysMemMesh->CloneMeshFVF(0, sysMemMesh->GetFVF(), device, &deviceMesh)))
        return E_FAIL;
    return S_OK;
}

HRESULT CFileMesh::InvalidateMesh()
{
    SAFE_RELEASE(deviceMesh);
    return S_OK;
}

HRESULT CFileMesh::RenderMesh(IDirect3DDevice8 *device, bool opaquePass, bool transparentPass)
{
    if (!deviceMesh)
        return E_FAIL;
    // Opaque subsets first with their own material; translucent ones after, with the material in force.
    if (opaquePass)
        for (DWORD i = 0; i < materialCount; ++i) {
            if (materials[i].Diffuse.a < 1.0f)
                continue;
            device->SetMaterial(&materials[i]);
            device->SetTexture(0, textures[i]);
            deviceMesh->DrawSubset(i);
        }
    if (transparentPass)
        for (DWORD i = 0; i < materialCount; ++i) {
            if (materials[i].Diffuse.a == 1.0f)
                continue;
            device->SetTexture(0, textures[i]);
            deviceMesh->DrawSubset(i);
        }
    return S_OK;
}

IDirect3DTexture8 *CFileMesh::GetTexture(DWORD materialIndex) const
{
    return materialIndex < materialCount ? textures[materialIndex] : nullptr;
}

const D3DMATERIAL8 *CFileMesh::GetMaterial(DWORD materialIndex) const
{
    return materialIndex < materialCount ? &materials[materialIndex] : nullptr;
}

HRESULT CFileMesh::DestroyMesh()
{
    InvalidateMesh();
    for (DWORD i = 0; i < materialCount; ++i)
        SAFE_RELEASE(textures[i]);
    SAFE_DELETE_ARRAY(textures);
    SAFE_DELETE_ARRAY(materials);
    SAFE_RELEASE(sysMemMesh);
    materialCount = 0;
    return S_OK;
}
