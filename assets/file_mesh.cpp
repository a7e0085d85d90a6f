// CFileMesh: loading an X file with its materials and textures, the device copy, and drawing by subset.
#include "assets/file_mesh.h"

#include "assets/d3d_util.h"
#include "assets/media_file.h"
#include "assets/text_copy.h"

#include <cmath>
#include <cstring>

namespace {

// Texture names the console's mesh files use for pictures built into the program.
struct ResourceTexture {
    const char *fileName;
    // When a mesh file's texture name equals fileName, this name is handed to
    // LoadTextureFromResource, which still lets a media file of the same name take its place.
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

// Returns a texture reference that the caller owns, or null when the picture cannot be loaded;
// LoadMesh stores either one, and Render then binds the null and draws the subset untextured.
IDirect3DTexture8 *MakeTexture(IDirect3DDevice8 *device, const char *textureName)
{
    char name[MAX_PATH];
    CopyText(name, textureName, MAX_PATH);
    IDirect3DTexture8 *texture = nullptr;
    // The table is searched before the path check and the file lookup, and strcmp is
    // case-sensitive: "DISPLAY1.BMP" goes to the resource "display1", while "display1.bmp" would
    // be looked up as a file.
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
    // CopyText returns without writing when its source is null, so the terminator set here is what
    // keeps GetName a valid, empty string in that case.
    name[0] = '\0';
    CopyText(name, meshName, sizeof(name));
}

CFileMesh::~CFileMesh() { DestroyMesh(); }

// Fills only the system-memory mesh, the materials and the textures. RestoreMesh has to follow
// before anything can be drawn, since Render fails without a device copy.
HRESULT CFileMesh::LoadMesh(IDirect3DDevice8 *device, const char *fileName)
{
    char path[MAX_PATH];
    FindMediaFile(path, fileName, sizeof(path));

    ID3DXBuffer *adjacency = nullptr;
    ID3DXBuffer *materialBuffer = nullptr;
    DWORD count = 0;
    HRESULT hr = D3DXLoadMeshFromX(path, D3DXMESH_SYSTEMMEM, device, &adjacency, &materialBuffer, &count, &sysMemMesh);
    if (FAILED(hr)) {
        ReportMissingFile("mesh", fileName);
        return hr;
    }
    // Attribute sorting puts the faces of each subset together, which lets DrawSubset draw it as
    // one run, and the vertex-cache option reorders faces within that. It needs the adjacency from
    // the load, so that buffer is released only afterwards.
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
        // This count is the bound that Render, the getters and DestroyMesh use for both arrays, so
        // it becomes non-zero only once both exist.
        materialCount = count;
        for (DWORD i = 0; i < count; ++i) {
            materials[i] = loaded[i].MatD3D;
            // Materials read from an X file bring no ambient colour; without this copy the subset
            // would stay black under ambient light.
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
    // The earlier device copy is released first, because the clone overwrites the pointer and its
    // reference would be lost.
    InvalidateMesh();
    // The clone keeps the vertex format and the subset numbers of the system-memory mesh, so index
    // i still selects the same material, texture and faces.
    if (FAILED(sysMemMesh->CloneMeshFVF(0, sysMemMesh->GetFVF(), device, &deviceMesh)))
        return E_FAIL;
    return S_OK;
}

// Drops only the device copy. The system-memory mesh stays, so RestoreMesh can rebuild the copy
// without reading the file again.
HRESULT CFileMesh::InvalidateMesh()
{
    SAFE_RELEASE(deviceMesh);
    return S_OK;
}

HRESULT CFileMesh::RenderMesh(IDirect3DDevice8 *device, bool opaquePass, bool transparentPass)
{
    return Render(device, opaquePass, transparentPass, nullptr);
}

HRESULT CFileMesh::RenderMeshFrom(IDirect3DDevice8 *device, DWORD firstSubset)
{
    return Render(device, true, true, &firstSubset);
}

HRESULT CFileMesh::Render(IDirect3DDevice8 *device, bool opaquePass, bool transparentPass, const DWORD *firstSubset)
{
    if (!deviceMesh)
        return E_FAIL;
    // With no first subset everything is drawn from the start. Otherwise drawing turns on at that
    // subset and stays on, also into the second pass. With alphas 1, 0.5, 1 the draw order is 0,
    // 2, 1: starting from subset 2 draws 2 and 1, starting from subset 1 draws only 1.
    bool drawing = !firstSubset;
    const auto draw = [&](DWORD i) {
        drawing = drawing || i == *firstSubset;
        if (!drawing)
            return;
        device->SetTexture(0, textures[i]);
        deviceMesh->DrawSubset(i);
    };
    // Opaque subsets first with their own material; translucent ones after, with the material in force.
    if (opaquePass)
        for (DWORD i = 0; i < materialCount; ++i) {
            if (materials[i].Diffuse.a < 1.0f)
                continue;
            // Set even when draw skips the subset, because the translucent pass sets no material
            // and uses the last one set here.
            device->SetMaterial(&materials[i]);
            draw(i);
        }
    if (transparentPass)
        for (DWORD i = 0; i < materialCount; ++i)
            if (materials[i].Diffuse.a != 1.0f)
                draw(i);
    return S_OK;
}

IDirect3DTexture8 *CFileMesh::GetTexture(DWORD materialIndex) const
{
    return materialIndex < materialCount ? textures[materialIndex] : nullptr;
}

bool CFileMesh::SubsetBounds(DWORD attribId, D3DXVECTOR3 *lowest, D3DXVECTOR3 *highest) const
{
    IDirect3DVertexBuffer8 *vertexBuffer = nullptr;
    IDirect3DIndexBuffer8 *indexBuffer = nullptr;
    D3DVERTEXBUFFER_DESC vertexDesc{};
    D3DINDEXBUFFER_DESC indexDesc{};
    BYTE *vertices = nullptr, *indices = nullptr;
    DWORD *attributes = nullptr;
    bool found = false;
    // The conditions run in order and stop at the first failure. The vertex count is tested before
    // it is used as a divisor, and the vertex lock comes last, so entering the block means exactly
    // that lock is held.
    if (sysMemMesh && SUCCEEDED(sysMemMesh->GetVertexBuffer(&vertexBuffer)) &&
        SUCCEEDED(sysMemMesh->GetIndexBuffer(&indexBuffer)) && SUCCEEDED(vertexBuffer->GetDesc(&vertexDesc)) &&
        SUCCEEDED(indexBuffer->GetDesc(&indexDesc)) && sysMemMesh->GetNumVertices() > 0 &&
        SUCCEEDED(vertexBuffer->Lock(0, 0, &vertices, D3DLOCK_READONLY))) {
        // The stride is derived from the buffer size: 3200 bytes for 100 vertices gives 32 bytes
        // each.
        const size_t stride = vertexDesc.Size / sysMemMesh->GetNumVertices();
        const size_t indexSize = indexDesc.Format == D3DFMT_INDEX32 ? 4 : 2;
        if (SUCCEEDED(indexBuffer->Lock(0, 0, &indices, D3DLOCK_READONLY))) {
            if (SUCCEEDED(sysMemMesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes))) {
                for (DWORD face = 0; face < sysMemMesh->GetNumFaces(); ++face) {
                    if (attributes[face] != attribId)
                        continue;
                    for (size_t corner = 0; corner < 3; ++corner) {
                        DWORD index = 0;
                        // A 16-bit index fills only the low two bytes on a little-endian machine,
                        // so index must start at zero for each corner.
                        std::memcpy(&index, indices + (face * 3 + corner) * indexSize, indexSize);
                        if (index >= sysMemMesh->GetNumVertices())
                            continue;
                        D3DXVECTOR3 p;
                        // The position is the first element of a flexible-format vertex, so its
                        // three floats are read from the start of the vertex.
                        std::memcpy(&p, vertices + index * stride, sizeof p);
                        // The first vertex seeds both corners of the box, so the caller's initial
                        // values never count; if no vertex is found, they are left untouched.
                        if (!found)
                            *lowest = *highest = p;
                        found = true;
                        lowest->x = std::fmin(lowest->x, p.x), highest->x = std::fmax(highest->x, p.x);
                        lowest->y = std::fmin(lowest->y, p.y), highest->y = std::fmax(highest->y, p.y);
                        lowest->z = std::fmin(lowest->z, p.z), highest->z = std::fmax(highest->z, p.z);
                    }
                }
                sysMemMesh->UnlockAttributeBuffer();
            }
            indexBuffer->Unlock();
        }
        vertexBuffer->Unlock();
    }
    SAFE_RELEASE(indexBuffer);
    SAFE_RELEASE(vertexBuffer);
    return found;
}

const D3DMATERIAL8 *CFileMesh::GetMaterial(DWORD materialIndex) const
{
    // The pointer refers to the mesh's own array and is valid only until DestroyMesh.
    return materialIndex < materialCount ? &materials[materialIndex] : nullptr;
}

HRESULT CFileMesh::DestroyMesh()
{
    InvalidateMesh();
    // The textures are released while the array and its count still exist. Everything is null or
    // zero afterwards, so the destructor can run this again after an explicit call.
    for (DWORD i = 0; i < materialCount; ++i)
        SAFE_RELEASE(textures[i]);
    SAFE_DELETE_ARRAY(textures);
    SAFE_DELETE_ARRAY(materials);
    SAFE_RELEASE(sysMemMesh);
    materialCount = 0;
    return S_OK;
}
