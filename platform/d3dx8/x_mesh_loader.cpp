// D3DXLoadMeshFromX over our own X-file reader: text and binary X files become one mesh with one attribute id
// per material, in the file's own left-handed coordinates, winding and texture coordinates.
#include "platform/d3d8/fvf_layout.h"
#include "platform/d3dx8/d3dx8_mesh.h"
#include "platform/d3dx8/x_file/x_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Far beyond any model of ours; a bigger file is not read into memory at all.
constexpr std::streamoff kMaxFileBytes = 256 << 20;

// Expects a stream opened at its end, since the position there is taken as the size. The error
// texts lack a subject because Refuse prints the file name before them.
bool ReadWholeFile(std::ifstream &in, std::string *bytes, std::string *error)
{
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which has to be caught before the cast to size_t below.
    if (size < 0 || size > kMaxFileBytes) {
        *error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    in.seekg(0);
    bytes->assign(static_cast<size_t>(size), '\0');
    if (!in.read(bytes->data(), size)) {
        *error = "cannot be read";
        return false;
    }
    return true;
}

void PutFloats(BYTE *target, const float *values, size_t count) { std::memcpy(target, values, count * 4); }

// Normals only when every mesh has them; colours and texture coordinates when any mesh has them.
DWORD ChooseFvf(const std::vector<XMesh> &meshes)
{
    // Starts false for an empty list, as "every mesh has them" would otherwise hold with no mesh
    // at all. One mesh without normals drops them from the joined vertex format for all.
    bool normals = !meshes.empty();
    bool texCoords = false;
    bool colours = false;
    for (const XMesh &mesh : meshes) {
        normals = normals && mesh.hasNormals;
        texCoords = texCoords || mesh.hasTexCoords;
        colours = colours || mesh.hasColours;
    }
    return D3DFVF_XYZ | (normals ? D3DFVF_NORMAL : 0) | (colours ? D3DFVF_DIFFUSE : 0) | (texCoords ? D3DFVF_TEX1 : 0);
}

// The meshes joined into one, each mesh's material ids offset past the materials of the meshes before it. When
// some meshes have materials, one without gets a plain white one of its own, so its faces are drawn too.
MeshData Join(std::vector<XMesh> &meshes, std::vector<XMaterial> *materials)
{
    // Settled before the joining loop, because a mesh early in the list must already know whether
    // a later one has materials.
    bool anyMaterials = false;
    for (const XMesh &mesh : meshes)
        anyMaterials = anyMaterials || !mesh.materials.empty();
    MeshData data;
    data.fvf = ChooseFvf(meshes);
    // One layout serves all the meshes, so every vertex has the same size and the offsets hold
    // throughout; a negative offset marks a part the format lacks.
    const FvfLayout layout = DescribeFvf(data.fvf);
    for (XMesh &mesh : meshes) {
        if (anyMaterials && mesh.materials.empty()) {
            XMaterial white;
            // A new XMaterial has a diffuse colour of zero, alpha included, so all four values are
            // filled.
            std::fill(std::begin(white.diffuse), std::end(white.diffuse), 1.0f);
            mesh.materials.push_back(white);
        }
        // Taken before the insert, so it is the number of materials from earlier meshes: after a
        // mesh with two, id 1 of the next becomes 3.
        const DWORD firstMaterial = static_cast<DWORD>(materials->size());
        materials->insert(materials->end(), mesh.materials.begin(), mesh.materials.end());
        // Must be read before the resize. With positions and normals a vertex takes 24 bytes, so
        // 96 bytes already stored give a base of 4, and the mesh's index 2 becomes 6.
        const DWORD base = static_cast<DWORD>(data.vertices.size() / layout.size);
        data.vertices.resize(data.vertices.size() + mesh.vertices.size() * layout.size, 0);
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            const XVertex &source = mesh.vertices[v];
            BYTE *vertex = &data.vertices[(base + v) * layout.size];
            PutFloats(vertex + layout.position, source.position, 3);
            if (layout.normal >= 0)
                PutFloats(vertex + layout.normal, source.normal, 3);
            if (layout.diffuse >= 0)
                std::memcpy(vertex + layout.diffuse, &source.colour, 4);
            if (layout.texCoord[0] >= 0)
                PutFloats(vertex + layout.texCoord[0], source.texCoord, 2);
        }
        for (uint32_t index : mesh.indices)
            data.indices.push_back(base + index);
        // The attributes stay one per triangle in the order of the indices; with no materials
        // anywhere they all become 0.
        for (uint32_t id : mesh.materialIds)
            data.attributes.push_back(anyMaterials ? firstMaterial + id : 0);
    }
    return data;
}

D3DCOLORVALUE Colour(const float *rgb, float alpha) { return D3DCOLORVALUE{rgb[0], rgb[1], rgb[2], alpha}; }

// The D3DXMATERIAL array followed by the texture names its records point at, in one buffer.
HRESULT MakeMaterialBuffer(const std::vector<XMaterial> &materials, ID3DXBuffer **buffer)
{
    // The text is measured first because everything goes into a single allocation. Each name takes
    // its length plus a terminator, "a.bmp" six bytes, and a material without a texture takes
    // none.
    size_t textBytes = 0;
    for (const XMaterial &material : materials)
        textBytes += material.texture.empty() ? 0 : material.texture.size() + 1;
    const size_t recordBytes = materials.size() * sizeof(D3DXMATERIAL);
    HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(recordBytes + textBytes), buffer);
    if (FAILED(hr))
        return hr;
    BYTE *bytes = static_cast<BYTE *>((*buffer)->GetBufferPointer());
    auto *records = reinterpret_cast<D3DXMATERIAL *>(bytes);
    // The names start right after the last record, and this pointer moves on past each one copied.
    // The records point into the buffer itself, so the names are valid only as long as it is.
    char *text = reinterpret_cast<char *>(bytes + recordBytes);
    for (size_t i = 0; i < materials.size(); ++i) {
        const XMaterial &material = materials[i];
        D3DMATERIAL8 &out = records[i].MatD3D;
        // Clears the whole record first, which leaves the ambient colour at zero, as XMaterial has
        // none to copy.
        out = D3DMATERIAL8{};
        out.Diffuse = Colour(material.diffuse, material.diffuse[3]);
        out.Specular = Colour(material.specular, 1.0f);
        out.Emissive = Colour(material.emissive, 1.0f);
        out.Power = material.power;
        records[i].pTextureFilename = nullptr;
        if (!material.texture.empty()) {
            std::memcpy(text, material.texture.c_str(), material.texture.size() + 1);
            records[i].pTextureFilename = text;
            text += material.texture.size() + 1;
        }
    }
    return D3D_OK;
}

// Prints the reason and returns the failure code, so a caller can refuse the file in one return
// statement.
HRESULT Refuse(const char *filename, const std::string &why)
{
    std::fprintf(stderr, "D3DXLoadMeshFromX: %s: %s\n", filename, why.c_str());
    return D3DXERR_INVALIDDATA;
}

} // namespace

// The adjacency, materials and count outputs are optional. Once the arguments pass the first
// check, every output given is cleared, and it is filled again only when all the work has
// succeeded, so a failure never leaves a half-set result.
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

    // A missing file is the caller's to report, with the name it asked for.
    std::ifstream in(filename, std::ios::binary | std::ios::ate);
    if (!in)
        return D3DXERR_INVALIDDATA;
    std::string bytes;
    std::string error;
    std::vector<XMesh> meshes;
    // The file is parsed only if it was read completely, and error holds the reason from whichever
    // step failed.
    if (!ReadWholeFile(in, &bytes, &error) || !ReadXFile(bytes, &meshes, &error))
        return Refuse(filename, error);
    std::vector<XMaterial> materialList;
    const MeshData data = Join(meshes, &materialList);
    // There is one attribute per triangle, so an empty list means no triangles, whether the file
    // had no meshes or only meshes without faces.
    if (data.attributes.empty())
        return Refuse(filename, "no faces");
    const size_t vertexCount = data.vertices.size() / DescribeFvf(data.fvf).size;
    // 65535 vertices still pass, with 65534 as the highest index; 65536 need the 32-bit option.
    if (!(options & D3DXMESH_32BIT) && vertexCount > 0xffff)
        return Refuse(filename, std::to_string(vertexCount) + " vertices, more than 16-bit indices reach");

    ID3DXMesh *created = nullptr;
    // From here on the created mesh is owned by this function and must be released on each failing
    // path.
    HRESULT hr = CreateMeshFromData(options, device, data, &created);
    if (FAILED(hr))
        return hr;
    ID3DXBuffer *adjacencyBuffer = nullptr;
    ID3DXBuffer *materialBuffer = nullptr;
    // Neighbours are worked out only when the caller asked for them.
    if (adjacency) {
        const std::vector<DWORD> neighbours = ComputeAdjacency(data);
        hr = D3DXCreateBuffer(static_cast<DWORD>(neighbours.size() * sizeof(DWORD)), &adjacencyBuffer);
        if (SUCCEEDED(hr))
            std::memcpy(adjacencyBuffer->GetBufferPointer(), neighbours.data(), neighbours.size() * sizeof(DWORD));
    }
    // Without materials no buffer is made: the call still succeeds, with a null materials pointer
    // and a count of 0, which callers must expect.
    if (SUCCEEDED(hr) && materials && !materialList.empty())
        hr = MakeMaterialBuffer(materialList, &materialBuffer);
    // Either buffer may still be null here, depending on which step failed, hence the
    // null-tolerant macro for them.
    if (FAILED(hr)) {
        SAFE_RELEASE(adjacencyBuffer);
        SAFE_RELEASE(materialBuffer);
        created->Release();
        return hr;
    }
    // Ownership of the buffers and the mesh passes to the caller here, who has to release each of
    // them.
    if (adjacency)
        *adjacency = adjacencyBuffer;
    if (materials)
        *materials = materialBuffer;
    if (numMaterials)
        *numMaterials = static_cast<DWORD>(materialList.size());
    *mesh = created;
    return D3D_OK;
}
