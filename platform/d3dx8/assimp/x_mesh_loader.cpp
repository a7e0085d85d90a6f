// D3DXLoadMeshFromX over Assimp: text and binary X files become one mesh with one attribute id per material.
#include "platform/d3dx8/d3dx8_mesh.h"
#include "platform/d3d8/fvf_layout.h"
#include "platform/d3dx8/assimp/x_file_check.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Assimp reads X files into right-handed space with flipped texture rows; converting back gives the file's own
// left-handed coordinates, winding and texture coordinates, which is what Direct3D draws.
constexpr unsigned importFlags = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate |
                                 aiProcess_PreTransformVertices | aiProcess_SortByPType;

// Copying bytes lets the target be any offset inside a vertex, with no alignment required.
void PutFloats(BYTE *target, const float *values, size_t count) { std::memcpy(target, values, count * 4); }

DWORD ColourToArgb(const aiColor4D &c)
{
    // Clamps to 0 to 1 and rounds to the nearest step: 0.5 becomes 127.5 + 0.5, stored as 128.
    auto channel = [](float v) { return static_cast<DWORD>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f); };
    return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Picks one vertex format for the whole scene, since all its meshes end up in one buffer. Normals
// are kept only if every mesh has them, while colours and texture coordinates are kept if at least
// one mesh does; Gather fills the gaps for the rest.
DWORD ChooseFvf(const aiScene &scene)
{
    bool normals = scene.mNumMeshes > 0;
    bool texCoords = false;
    bool colours = false;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh &mesh = *scene.mMeshes[m];
        normals = normals && mesh.HasNormals();
        texCoords = texCoords || mesh.HasTextureCoords(0);
        colours = colours || mesh.HasVertexColors(0);
    }
    return D3DFVF_XYZ | (normals ? D3DFVF_NORMAL : 0) | (colours ? D3DFVF_DIFFUSE : 0) |
           (texCoords ? D3DFVF_TEX1 : 0);
}

// Assimp invents a nameless material for a file that has none; every material the file lists has a name
// (Assimp makes one up for an anonymous material), so such a file has no materials for us.
bool HasOwnMaterials(const aiScene &scene)
{
    aiString name;
    return scene.mNumMaterials > 0 && scene.mMaterials[0]->Get(AI_MATKEY_NAME, name) == AI_SUCCESS;
}

// Joins the triangle meshes into one vertex array and one index array. Three indices are pushed
// for each entry in attributes, so face f owns indices 3f to 3f + 2, and both arrays must grow
// together.
MeshData Gather(const aiScene &scene, bool ownMaterials)
{
    MeshData data;
    data.fvf = ChooseFvf(scene);
    const FvfLayout layout = DescribeFvf(data.fvf);
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh &mesh = *scene.mMeshes[m];
        // Sorting by primitive type at import puts points and lines in meshes of their own, which
        // are left out here.
        if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        // Must be taken before the resize. If the meshes before this one brought 24 vertices, base
        // is 24 and this mesh's index 2 is stored as 26.
        const DWORD base = static_cast<DWORD>(data.vertices.size() / layout.size);
        data.vertices.resize(data.vertices.size() + static_cast<size_t>(mesh.mNumVertices) * layout.size, 0);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            // Fetched after the resize, which may move the storage.
            BYTE *vertex = &data.vertices[(base + v) * layout.size];
            const aiVector3D &p = mesh.mVertices[v];
            const float position[3] = {p.x, p.y, p.z};
            PutFloats(vertex + layout.position, position, 3);
            // A negative offset means the format lacks that component. When it is present,
            // ChooseFvf has made sure that this mesh has normals.
            if (layout.normal >= 0) {
                const aiVector3D &n = mesh.mNormals[v];
                const float normal[3] = {n.x, n.y, n.z};
                PutFloats(vertex + layout.normal, normal, 3);
            }
            if (layout.diffuse >= 0) {
                // Opaque white fills in when another mesh brought colours into the format and this
                // one has none.
                const DWORD colour = mesh.HasVertexColors(0) ? ColourToArgb(mesh.mColors[0][v]) : 0xffffffffu;
                std::memcpy(vertex + layout.diffuse, &colour, 4);
            }
            // A mesh without texture coordinates keeps the zeros the resize wrote, so its vertices
            // all sit at (0, 0).
            if (layout.texCoord[0] >= 0 && mesh.HasTextureCoords(0)) {
                const float uv[2] = {mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y};
                PutFloats(vertex + layout.texCoord[0], uv, 2);
            }
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace &face = mesh.mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            for (int k = 0; k < 3; ++k)
                data.indices.push_back(base + face.mIndices[k]);
            // With only Assimp's invented material, all faces go into subset 0.
            data.attributes.push_back(ownMaterials ? mesh.mMaterialIndex : 0);
        }
    }
    return data;
}

// The AI_MATKEY_COLOR macros expand to key, type and index together, which is why callers seem to
// pass two arguments. A missing colour comes back as all zeros, alpha included.
D3DCOLORVALUE ColourValue(const aiMaterial &material, const char *key, unsigned type, unsigned index)
{
    aiColor4D colour(0.0f, 0.0f, 0.0f, 0.0f);
    if (material.Get(key, type, index, colour) != AI_SUCCESS)
        return D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f};
    return D3DCOLORVALUE{colour.r, colour.g, colour.b, colour.a};
}

// The D3DXMATERIAL array followed by the texture names its records point at, in one buffer.
HRESULT MakeMaterialBuffer(const aiScene &scene, ID3DXBuffer **buffer)
{
    const DWORD count = scene.mNumMaterials;
    std::vector<std::string> names(count);
    size_t textBytes = 0;
    // The first pass only collects names and sizes, because the buffer has to be allocated whole
    // before any pointer into it can be stored.
    for (DWORD i = 0; i < count; ++i) {
        aiString path;
        if (scene.mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS && path.length > 0)
            names[i] = path.C_Str();
        // The extra byte is the terminator: "a.bmp" takes 6 bytes, and a material without a
        // texture takes none.
        textBytes += names[i].empty() ? 0 : names[i].size() + 1;
    }
    const size_t recordBytes = count * sizeof(D3DXMATERIAL);
    HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(recordBytes + textBytes), buffer);
    if (FAILED(hr))
        return hr;
    BYTE *bytes = static_cast<BYTE *>((*buffer)->GetBufferPointer());
    auto *records = reinterpret_cast<D3DXMATERIAL *>(bytes);
    // The names start right after the last record. The filename pointers lead into this same
    // buffer, so they are valid only as long as it lives and are not freed on their own.
    char *text = reinterpret_cast<char *>(bytes + recordBytes);
    for (DWORD i = 0; i < count; ++i) {
        const aiMaterial &material = *scene.mMaterials[i];
        D3DMATERIAL8 &out = records[i].MatD3D;
        // Ambient is not set below and so stays zero.
        std::memset(&out, 0, sizeof(out));
        out.Diffuse = ColourValue(material, AI_MATKEY_COLOR_DIFFUSE);
        out.Specular = ColourValue(material, AI_MATKEY_COLOR_SPECULAR);
        out.Emissive = ColourValue(material, AI_MATKEY_COLOR_EMISSIVE);
        // X materials carry an alpha in their face colour; Assimp keeps it as the opacity as well.
        float opacity = 1.0f;
        // The opacity is used only when the diffuse alpha reads 0, as it does when ColourValue
        // found no colour; any other alpha is kept.
        if (material.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && out.Diffuse.a == 0.0f)
            out.Diffuse.a = opacity;
        material.Get(AI_MATKEY_SHININESS, out.Power);
        records[i].pTextureFilename = nullptr;
        if (!names[i].empty()) {
            std::memcpy(text, names[i].c_str(), names[i].size() + 1);
            records[i].pTextureFilename = text;
            text += names[i].size() + 1;
        }
    }
    return D3D_OK;
}

} // namespace

// Checks the file, imports it, merges its meshes with Gather and creates the mesh, then builds the
// optional buffers. The outputs are cleared first and filled only at the very end, so a failure
// past the argument check leaves them null or zero.
HRESULT D3DXLoadMeshFromX(const char *filename, DWORD options, IDirect3DDevice8 *device, ID3DXBuffer **adjacency,
                          ID3DXBuffer **materials, DWORD *numMaterials, ID3DXMesh **mesh)
{
    if (!filename || !device || !mesh)
        return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    if (adjacency)
        *adjacency = nullptr;
    if (materials)
        *materials = nullptr;
    if (numMaterials)
        *numMaterials = 0;

    {
        // This scope closes the stream and frees the text before Assimp opens the file again by
        // name.
        std::ifstream in(filename, std::ios::binary);
        if (!in)
            return D3DXERR_INVALIDDATA;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!XFileIsSound(text))
            return D3DXERR_INVALIDDATA;
    }

    Assimp::Importer importer;
    // The scene belongs to the importer and goes with it, so whatever the caller receives has to
    // be copied out before returning.
    const aiScene *scene = importer.ReadFile(filename, importFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || scene->mNumMeshes == 0)
        return D3DXERR_INVALIDDATA;
    const bool ownMaterials = HasOwnMaterials(*scene);
    const MeshData data = Gather(*scene, ownMaterials);
    // A scene holding only points or lines has meshes but yields no faces, and is refused here.
    if (data.attributes.empty())
        return D3DXERR_INVALIDDATA;

    ID3DXMesh *created = nullptr;
    HRESULT hr = CreateMeshFromData(options, device, data, &created);
    if (FAILED(hr))
        return hr;
    ID3DXBuffer *adjacencyBuffer = nullptr;
    ID3DXBuffer *materialBuffer = nullptr;
    if (adjacency) {
        const std::vector<DWORD> neighbours = ComputeAdjacency(data);
        hr = D3DXCreateBuffer(static_cast<DWORD>(neighbours.size() * sizeof(DWORD)), &adjacencyBuffer);
        if (SUCCEEDED(hr))
            std::memcpy(adjacencyBuffer->GetBufferPointer(), neighbours.data(), neighbours.size() * sizeof(DWORD));
    }
    // Without materials of its own, the file gives a null buffer and a count of 0, and the load
    // still succeeds.
    if (SUCCEEDED(hr) && materials && ownMaterials)
        hr = MakeMaterialBuffer(*scene, &materialBuffer);
    // The mesh already exists at this point, so a failed buffer has to take it down too; either
    // buffer may still be null.
    if (FAILED(hr)) {
        SAFE_RELEASE(adjacencyBuffer);
        SAFE_RELEASE(materialBuffer);
        created->Release();
        return hr;
    }
    // Nothing can fail from here on, and the references pass to the caller.
    if (adjacency)
        *adjacency = adjacencyBuffer;
    if (materials)
        *materials = materialBuffer;
    if (numMaterials)
        *numMaterials = ownMaterials ? scene->mNumMaterials : 0;
    *mesh = created;
    return D3D_OK;
}
