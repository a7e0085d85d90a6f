// ID3DXMesh: a triangle list kept in the device's vertex and index buffers, drawn one attribute id at a time.
#include "platform/d3dx8/d3dx8_mesh.h"

#include "platform/d3d8/fvf_layout.h"
#include "platform/win32/ref_counted.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <tuple>

namespace {

// Holds a triangle list in device buffers, with one attribute id per face in ordinary memory.
// CreateMeshFromData makes a mesh and runs Fill, which checks a MeshData and writes it out through
// WriteVertices and WriteIndices. CloneMeshFVF and OptimizeInplace start the other way: Read
// brings the buffers back into a MeshData, the change is made there, and the result goes to a new
// mesh or back through Fill. ComputeAdjacency works on a MeshData alone, matching edges by
// position. The buffers do not exist before Fill, which is why the methods using them test for
// null.
constexpr DWORD noFace = 0xffffffffu;

// All bits of a mask must be set for its pool to be chosen, and system memory wins if both masks
// are present.
D3DPOOL PoolOf(DWORD options)
{
    if ((options & D3DXMESH_SYSTEMMEM) == D3DXMESH_SYSTEMMEM)
        return D3DPOOL_SYSTEMMEM;
    if ((options & D3DXMESH_MANAGED) == D3DXMESH_MANAGED)
        return D3DPOOL_MANAGED;
    return D3DPOOL_DEFAULT;
}

// Reads or writes a whole buffer through Lock, which every backend provides. Reading and writing are separate
// functions so that neither copy can be reached with the other's null pointer (gcc -O3 warns of that path).
template <class Buffer>
HRESULT ReadBuffer(Buffer *buffer, void *out, UINT size)
{
    BYTE *bits = nullptr;
    // Direct3D takes a size of 0 to mean the whole buffer, so callers deal with empty data before
    // coming here.
    HRESULT hr = buffer->Lock(0, size, &bits, D3DLOCK_READONLY);
    if (FAILED(hr))
        return hr;
    std::memcpy(out, bits, size);
    return buffer->Unlock();
}

template <class Buffer>
HRESULT WriteBuffer(Buffer *buffer, const void *in, UINT size)
{
    BYTE *bits = nullptr;
    HRESULT hr = buffer->Lock(0, size, &bits, 0);
    if (FAILED(hr))
        return hr;
    std::memcpy(bits, in, size);
    return buffer->Unlock();
}

class CD3DXMesh final : public CRefCounted<ID3DXMesh> {
public:
    CD3DXMesh(IDirect3DDevice8 *device, DWORD options, DWORD fvf) : device(device), options(options), fvf(fvf)
    {
        // Held until the destructor, because refilling the mesh may create new buffers.
        device->AddRef();
    }

    // Replaces the mesh's contents; no buffer is touched until all checks have passed. The data
    // must be in the mesh's own vertex format, as fvf is not changed here.
    HRESULT Fill(const MeshData &data)
    {
        const FvfLayout layout = DescribeFvf(data.fvf);
        // The vertex bytes must make whole vertices, and there must be three indices per attribute
        // id: 12 faces need 36.
        if (layout.size == 0 || data.indices.size() != data.attributes.size() * 3 ||
            data.vertices.size() % layout.size != 0)
            return E_INVALIDARG;
        numVertices = static_cast<DWORD>(data.vertices.size() / layout.size);
        // Indices of 16 bits allow at most 65535 vertices here, so the highest index is 65534.
        if (!(options & D3DXMESH_32BIT) && numVertices > 0xffff)
            return E_INVALIDARG;
        // A face naming a vertex the mesh does not have (a damaged file) would be drawn from outside the buffer.
        for (const DWORD index : data.indices)
            if (index >= numVertices)
                return E_INVALIDARG;
        // Has to come before WriteIndices, which sizes its buffer through IndexBytes and so from
        // the number of attributes.
        attributes = data.attributes;
        HRESULT hr = WriteVertices(data.vertices);
        if (SUCCEEDED(hr))
            hr = WriteIndices(data.indices);
        return hr;
    }

    HRESULT Read(MeshData &data)
    {
        data.fvf = fvf;
        data.vertices.resize(static_cast<size_t>(numVertices) * DescribeFvf(fvf).size);
        data.indices.resize(attributes.size() * 3);
        data.attributes = attributes;
        // An empty mesh has nothing to read, and &data.vertices would give Lock a size of 0.
        HRESULT hr = data.vertices.empty()
                         ? S_OK
                         : ReadBuffer(vertexBuffer, data.vertices.data(), static_cast<UINT>(data.vertices.size()));
        if (FAILED(hr) || data.indices.empty())
            return hr;
        if (options & D3DXMESH_32BIT)
            return ReadBuffer(indexBuffer, data.indices.data(), IndexBytes());
        // MeshData holds 32-bit indices, so the 16-bit ones are read into a buffer of their own
        // width and widened.
        std::vector<WORD> shortIndices(data.indices.size());
        hr = ReadBuffer(indexBuffer, shortIndices.data(), IndexBytes());
        std::copy(shortIndices.begin(), shortIndices.end(), data.indices.begin());
        return hr;
    }

    HRESULT DrawSubset(DWORD attribId) override
    {
        if (!vertexBuffer || !indexBuffer)
            return D3DERR_INVALIDCALL;
        const UINT stride = DescribeFvf(fvf).size;
        device->SetVertexShader(fvf);
        device->SetStreamSource(0, vertexBuffer, stride);
        device->SetIndices(indexBuffer, 0);
        // Faces of one attribute id are drawn as runs; after an attribute sort that is one call per subset.
        const DWORD faces = static_cast<DWORD>(attributes.size());
        // With attributes {0, 0, 1, 0}, subset 0 takes two calls: two faces from index 0, then one
        // face from index 9. An id no face has draws nothing and still succeeds.
        for (DWORD start = 0; start < faces;) {
            DWORD end = start;
            while (end < faces && attributes[end] == attributes[start])
                ++end;
            if (attributes[start] == attribId)
                device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, numVertices, start * 3, end - start);
            start = end;
        }
        return D3D_OK;
    }

    DWORD GetNumFaces() override { return static_cast<DWORD>(attributes.size()); }
    DWORD GetNumVertices() override { return numVertices; }
    DWORD GetFVF() override { return fvf; }
    DWORD GetOptions() override { return options; }
    HRESULT GetDevice(IDirect3DDevice8 **out) override
    {
        if (!out)
            return D3DERR_INVALIDCALL;
        // The caller gets a reference of its own and has to release it.
        device->AddRef();
        *out = device;
        return D3D_OK;
    }

    HRESULT CloneMeshFVF(DWORD newOptions, DWORD newFvf, IDirect3DDevice8 *newDevice, ID3DXMesh **clone) override
    {
        if (!clone || !newDevice)
            return D3DERR_INVALIDCALL;
        *clone = nullptr;
        const FvfLayout from = DescribeFvf(fvf);
        const FvfLayout to = DescribeFvf(newFvf);
        if (to.size == 0)
            return D3DERR_INVALIDCALL;
        MeshData source;
        HRESULT hr = Read(source);
        if (FAILED(hr))
            return hr;
        MeshData target;
        target.fvf = newFvf;
        // Vertices keep their numbers in the clone, so the indices stay valid unchanged.
        target.indices = std::move(source.indices);
        target.attributes = std::move(source.attributes);
        target.vertices.assign(static_cast<size_t>(numVertices) * to.size, 0);
        // Elements both formats have are copied; new ones start at zero.
        const std::tuple<int, int, UINT> elements[] = {
            {from.position, to.position, 12},      {from.normal, to.normal, 12},
            {from.diffuse, to.diffuse, 4},         {from.specular, to.specular, 4},
            {from.texCoord[0], to.texCoord[0], 8}, {from.texCoord[1], to.texCoord[1], 8}};
        // An offset below zero marks an element its format lacks. Going from position and normal
        // (24 bytes) to position and one texture coordinate pair (20 bytes), vertex 2 has its
        // position copied from byte 48 to byte 40 and its texture coordinates left at zero.
        for (DWORD v = 0; v < numVertices; ++v)
            for (const auto &[src, dst, bytes] : elements)
                if (src >= 0 && dst >= 0)
                    std::memcpy(&target.vertices[v * to.size + dst], &source.vertices[v * from.size + src], bytes);
        return CreateMeshFromData(newOptions, newDevice, target, clone);
    }

    HRESULT GetVertexBuffer(IDirect3DVertexBuffer8 **out) override { return Hand(vertexBuffer, out); }
    HRESULT GetIndexBuffer(IDirect3DIndexBuffer8 **out) override { return Hand(indexBuffer, out); }
    HRESULT LockVertexBuffer(DWORD flags, BYTE **data) override
    {
        // Offset 0 and size 0 lock the entire buffer.
        return vertexBuffer ? vertexBuffer->Lock(0, 0, data, flags) : D3DERR_INVALIDCALL;
    }
    HRESULT UnlockVertexBuffer() override { return vertexBuffer ? vertexBuffer->Unlock() : D3DERR_INVALIDCALL; }
    // The ids live in ordinary memory, so the caller writes straight into the mesh and unlocking
    // has nothing to do. The pointer must not be kept across OptimizeInplace, whose Fill assigns
    // the vector anew.
    HRESULT LockAttributeBuffer(DWORD, DWORD **data) override
    {
        if (!data)
            return D3DERR_INVALIDCALL;
        *data = attributes.data();
        return D3D_OK;
    }
    HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
    HRESULT LockIndexBuffer(DWORD flags, BYTE **data) override
    {
        return indexBuffer ? indexBuffer->Lock(0, 0, data, flags) : D3DERR_INVALIDCALL;
    }
    HRESULT UnlockIndexBuffer() override { return indexBuffer ? indexBuffer->Unlock() : D3DERR_INVALIDCALL; }

    // Reorders faces and vertices in memory and refills the mesh at the end. Maps run both ways:
    // new to old picks what to copy, old to new rewrites the references. adjacencyOut needs room
    // for three entries per face and faceRemap for one.
    HRESULT OptimizeInplace(DWORD flags, const DWORD *adjacencyIn, DWORD *adjacencyOut, DWORD *faceRemap,
                            ID3DXBuffer **vertexRemap) override
    {
        if (vertexRemap)
            *vertexRemap = nullptr;
        MeshData data;
        HRESULT hr = Read(data);
        if (FAILED(hr))
            return hr;
        const DWORD faces = static_cast<DWORD>(data.attributes.size());

        // Faces: grouped by attribute id, keeping the file's order within a group.
        std::vector<DWORD> newToOldFace(faces);
        std::iota(newToOldFace.begin(), newToOldFace.end(), 0u);
        if (flags & D3DXMESHOPT_ATTRSORT)
            std::stable_sort(newToOldFace.begin(), newToOldFace.end(),
                             [&](DWORD a, DWORD b) { return data.attributes[a] < data.attributes[b]; });
        // Sorting attributes {5, 3, 4} gives newToOldFace {1, 2, 0} and oldToNewFace {2, 0, 1}.
        std::vector<DWORD> oldToNewFace(faces);
        for (DWORD f = 0; f < faces; ++f)
            oldToNewFace[newToOldFace[f]] = f;

        // Vertices: in the order the faces first use them, which keeps neighbours close for the vertex cache;
        // compacting drops the vertices no face uses.
        const bool reorderVertices = (flags & (D3DXMESHOPT_COMPACT | D3DXMESHOPT_VERTEXCACHE)) != 0;
        std::vector<DWORD> newToOldVertex;
        // noFace also serves here as the mark of a vertex that has no new number yet.
        std::vector<DWORD> oldToNewVertex(numVertices, noFace);
        if (reorderVertices) {
            for (DWORD f : newToOldFace)
                for (int k = 0; k < 3; ++k) {
                    const DWORD v = data.indices[f * 3 + k];
                    // The first use settles the number: if the first face is (4, 2, 7), vertex 4
                    // becomes 0, 2 becomes 1 and 7 becomes 2.
                    if (v < numVertices && oldToNewVertex[v] == noFace) {
                        oldToNewVertex[v] = static_cast<DWORD>(newToOldVertex.size());
                        newToOldVertex.push_back(v);
                    }
                }
            // Without compacting, unused vertices must survive, so they follow the used ones in
            // their old order.
            if (!(flags & D3DXMESHOPT_COMPACT))
                for (DWORD v = 0; v < numVertices; ++v)
                    if (oldToNewVertex[v] == noFace) {
                        oldToNewVertex[v] = static_cast<DWORD>(newToOldVertex.size());
                        newToOldVertex.push_back(v);
                    }
        } else {
            // An identity map lets the copying below run the same way whether or not vertices
            // move.
            newToOldVertex.resize(numVertices);
            std::iota(newToOldVertex.begin(), newToOldVertex.end(), 0u);
            oldToNewVertex = newToOldVertex;
        }

        const UINT stride = DescribeFvf(fvf).size;
        MeshData result;
        result.fvf = fvf;
        result.vertices.resize(newToOldVertex.size() * stride);
        for (size_t v = 0; v < newToOldVertex.size(); ++v)
            std::memcpy(&result.vertices[v * stride], &data.vertices[newToOldVertex[v] * stride], stride);
        result.indices.resize(data.indices.size());
        result.attributes.resize(faces);
        for (DWORD f = 0; f < faces; ++f) {
            const DWORD old = newToOldFace[f];
            result.attributes[f] = data.attributes[old];
            // Corners keep their order within the face, so its winding does not change.
            for (int k = 0; k < 3; ++k)
                result.indices[f * 3 + k] = oldToNewVertex[data.indices[old * 3 + k]];
        }

        // Lists the old number of each new vertex. The mesh has not been changed yet, so a failed
        // allocation leaves it as it was.
        if (vertexRemap) {
            hr = D3DXCreateBuffer(static_cast<DWORD>(newToOldVertex.size() * sizeof(DWORD)), vertexRemap);
            if (FAILED(hr))
                return hr;
            std::memcpy((*vertexRemap)->GetBufferPointer(), newToOldVertex.data(),
                        newToOldVertex.size() * sizeof(DWORD));
        }
        if (adjacencyOut) {
            // adjacencyIn and adjacencyOut may be the same array.
            std::vector<DWORD> in = adjacencyIn ? std::vector<DWORD>(adjacencyIn, adjacencyIn + faces * 3)
                                                : ComputeAdjacency(data);
            for (DWORD f = 0; f < faces; ++f)
                for (int e = 0; e < 3; ++e) {
                    // With oldToNewFace {2, 0, 1}, new face 0 is old face 1; if that bordered old
                    // face 0, it now borders face 2. Any number outside the mesh, noFace included,
                    // comes out as noFace.
                    const DWORD neighbour = in[newToOldFace[f] * 3 + e];
                    adjacencyOut[f * 3 + e] = neighbour < faces ? oldToNewFace[neighbour] : noFace;
                }
        }
        if (faceRemap)
            std::copy(newToOldFace.begin(), newToOldFace.end(), faceRemap);
        // Comes last because the steps above still work from the old numbering. Compacting can
        // shrink the vertex data, and WriteVertices then makes a buffer of the new size.
        return Fill(result);
    }

private:
    // Private, so outside code cannot delete a mesh directly or put one on the stack. The buffers
    // are released before the device that made them.
    ~CD3DXMesh() override
    {
        SAFE_RELEASE(vertexBuffer);
        SAFE_RELEASE(indexBuffer);
        device->Release();
    }

    // Ten faces have 30 indices, which take 60 bytes at 16 bits or 120 at 32.
    UINT IndexBytes() const { return static_cast<UINT>(attributes.size() * 3 * ((options & D3DXMESH_32BIT) ? 4 : 2)); }

    HRESULT WriteVertices(const std::vector<BYTE> &vertices)
    {
        const UINT size = static_cast<UINT>(vertices.size());
        D3DVERTEXBUFFER_DESC desc{};
        // A buffer of the right size is kept and overwritten. Otherwise a new one replaces it, and
        // a pointer handed out earlier goes on naming the old buffer.
        if (!vertexBuffer || FAILED(vertexBuffer->GetDesc(&desc)) || desc.Size != size) {
            SAFE_RELEASE(vertexBuffer);
            // The minimum of one byte keeps a zero length away from the device, so an empty mesh
            // still gets a buffer object.
            HRESULT hr = device->CreateVertexBuffer(std::max(size, 1u), 0, fvf, PoolOf(options), &vertexBuffer);
            if (FAILED(hr))
                return hr;
        }
        return size ? WriteBuffer(vertexBuffer, vertices.data(), size) : D3D_OK;
    }

    HRESULT WriteIndices(const std::vector<DWORD> &indices)
    {
        const bool wide = (options & D3DXMESH_32BIT) != 0;
        const UINT size = IndexBytes();
        D3DINDEXBUFFER_DESC desc{};
        if (!indexBuffer || FAILED(indexBuffer->GetDesc(&desc)) || desc.Size != size) {
            SAFE_RELEASE(indexBuffer);
            // The minimum of two bytes, one 16-bit index, does the same for a mesh without faces.
            HRESULT hr = device->CreateIndexBuffer(std::max(size, 2u), 0, wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                                   PoolOf(options), &indexBuffer);
            if (FAILED(hr))
                return hr;
        }
        if (size == 0)
            return D3D_OK;
        if (wide)
            return WriteBuffer(indexBuffer, indices.data(), size);
        // Narrowing loses nothing, as Fill has turned away meshes whose indices would not fit in
        // 16 bits.
        const std::vector<WORD> shortIndices(indices.begin(), indices.end());
        return WriteBuffer(indexBuffer, shortIndices.data(), size);
    }

    template <class Buffer>
    static HRESULT Hand(Buffer *buffer, Buffer **out)
    {
        if (!out || !buffer)
            return D3DERR_INVALIDCALL;
        // The mesh keeps its own reference; this one belongs to the caller.
        buffer->AddRef();
        *out = buffer;
        return D3D_OK;
    }

    IDirect3DDevice8 *device;
    // Set at construction and not changed later; decides the memory pool and the index width.
    DWORD options;
    DWORD fvf;
    DWORD numVertices = 0;
    IDirect3DVertexBuffer8 *vertexBuffer = nullptr;
    IDirect3DIndexBuffer8 *indexBuffer = nullptr;
    // One id per face. Its length is the mesh's face count, from which IndexBytes works out the
    // index buffer's size.
    std::vector<DWORD> attributes;
};

} // namespace

HRESULT CreateMeshFromData(DWORD options, IDirect3DDevice8 *device, const MeshData &data, ID3DXMesh **mesh)
{
    if (!mesh || !device)
        return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    auto *created = new CD3DXMesh(device, options, data.fvf);
    const HRESULT hr = created->Fill(data);
    if (FAILED(hr)) {
        // Letting go of the only reference runs the destructor, which gives back the device and
        // any buffer Fill had already made.
        created->Release();
        return hr;
    }
    *mesh = created;
    return D3D_OK;
}

// Returns three entries per face; entry e names the face across the edge from corner e to corner e
// + 1, or noFace at a border.
std::vector<DWORD> ComputeAdjacency(const MeshData &data)
{
    const FvfLayout layout = DescribeFvf(data.fvf);
    const size_t faces = data.attributes.size();
    std::vector<DWORD> adjacency(faces * 3, noFace);
    if (layout.size == 0)
        return adjacency;
    const size_t vertexCount = data.vertices.size() / layout.size;
    // Vertices split for normals or texture coordinates still share their position: number the positions.
    std::map<std::tuple<float, float, float>, DWORD> positionIds;
    std::vector<DWORD> pointOf(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v) {
        float p[3];
        std::memcpy(p, &data.vertices[v * layout.size + layout.position], sizeof(p));
        // emplace keeps an existing entry, so positions A, B, A are numbered 0, 1, 0. Coordinates
        // must be equal as floats; nearly equal ones stay apart.
        pointOf[v] = positionIds.emplace(std::make_tuple(p[0], p[1], p[2]), static_cast<DWORD>(positionIds.size()))
                         .first->second;
    }
    auto point = [&](size_t face, int corner) {
        // The remainder brings the third edge back from corner 3 to corner 0.
        const DWORD v = data.indices[face * 3 + static_cast<size_t>(corner % 3)];
        return v < vertexCount ? pointOf[v] : noFace;
    };
    // An edge a->b of one face meets the edge b->a of its neighbour.
    std::map<std::pair<DWORD, DWORD>, DWORD> edgeOwner;
    // The stored value f * 3 + e gives the face back when divided by 3. If several faces have the
    // same directed edge, the first one keeps it.
    for (size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e)
            edgeOwner.emplace(std::make_pair(point(f, e), point(f, e + 1)), static_cast<DWORD>(f * 3 + e));
    for (size_t f = 0; f < faces; ++f)
        for (int e = 0; e < 3; ++e) {
            // For faces (0, 1, 2) and (2, 1, 3), edge 1 of face 0 runs 1->2. The lookup of 2->1
            // finds 3, which is edge 0 of face 1, so adjacency[1] becomes 1. Neighbours wound in
            // opposite directions do not match.
            const auto other = edgeOwner.find(std::make_pair(point(f, e + 1), point(f, e)));
            // A face that repeats a corner, such as (0, 1, 0), holds both 0->1 and 1->0 and would
            // otherwise be its own neighbour.
            if (other != edgeOwner.end() && other->second / 3 != f)
                adjacency[f * 3 + static_cast<size_t>(e)] = other->second / 3;
        }
    return adjacency;
}
