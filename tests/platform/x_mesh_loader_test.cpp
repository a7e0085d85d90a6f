// D3DXLoadMeshFromX and ID3DXMesh: X files keep their coordinates, winding, texture coordinates, materials and
// texture names; one attribute id per material; adjacency; optimising, cloning and drawing by subset.
#include "platform/d3d8/fvf_layout.h"
#include "platform/d3d8/null/null_device.h"
#include "platform/d3dx8/d3dx8.h"
#include "tests/platform/binary_x_writer.h"
#include "tests/support/memory_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Two squares side by side (x 0..1 and 1..2), each of two triangles; the left one uses material 1 (textured),
// the right one material 0. Faces are written clockwise as Direct3D sees them from -z.
const char kTwoSquares[] = R"(xof 0303txt 0032
Mesh Squares {
  6;
  0.0;0.0;0.5;, 0.0;1.0;0.5;, 1.0;0.0;0.5;, 1.0;1.0;0.5;, 2.0;0.0;0.5;, 2.0;1.0;0.5;;
  4;
  3;0,1,2;, 3;2,1,3;, 3;2,3,4;, 3;4,3,5;;
  MeshNormals {
    1;
    0.0;0.0;-1.0;;
    4;
    3;0,0,0;, 3;0,0,0;, 3;0,0,0;, 3;0,0,0;;
  }
  MeshTextureCoords {
    6;
    0.0;1.0;, 0.0;0.0;, 0.5;1.0;, 0.5;0.0;, 1.0;1.0;, 1.0;0.0;;
  }
  MeshMaterialList {
    2;
    4;
    1, 1, 0, 0;
    Material Plain {
      0.2;0.4;0.6;0.5;;
      12.0;
      0.3;0.3;0.3;;
      0.1;0.0;0.0;;
    }
    Material Pictured {
      1.0;1.0;1.0;1.0;;
      20.0;
      0.35;0.35;0.35;;
      0.0;0.0;0.0;;
      TextureFilename { "FACEPLATE.BMP"; }
    }
  }
}
)";

// Has neither normals, texture coordinates nor materials, so its vertices hold less than the
// Vertex struct below.
const char kNoMaterials[] = R"(xof 0303txt 0032
Mesh Bare {
  3;
  0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;;
  1;
  3;0,1,2;;
}
)";

// The fields follow the layout of D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1: 12 bytes of position,
// 12 of normal and 8 of texture coordinates, 32 in all. Vertices are copied into it byte for byte,
// so order and size must not change.
struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
};

// Load fills the four out values and TearDown releases the three interfaces. Load does not release
// what an earlier call left in them, so a test should load successfully only once.
class XMeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(device, nullptr);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("xmesh-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The pointers may still be null here, as mesh is after a failed load. The release happens
        // before the holder member is destroyed, so the device outlives the mesh.
        SAFE_RELEASE(mesh);
        SAFE_RELEASE(adjacency);
        SAFE_RELEASE(materials);
        std::filesystem::remove_all(folder);
    }

    // A length of 0 means that text is a zero-terminated string. Binary files contain zero bytes,
    // at which strlen would stop, so they have to pass their size.
    HRESULT Load(const char *text, size_t length = 0)
    {
        const std::string path = (folder / "mesh.x").string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the loader opens it.
        std::ofstream(path, std::ios::binary)
            .write(text, static_cast<std::streamsize>(length ? length : std::strlen(text)));
        return D3DXLoadMeshFromX(path.c_str(), D3DXMESH_SYSTEMMEM, device, &adjacency, &materials, &count, &mesh);
    }

    std::vector<Vertex> Vertices()
    {
        // Positions come first in every format; files without normals or texture coordinates have shorter vertices.
        std::vector<Vertex> out(mesh->GetNumVertices(), Vertex{});
        const UINT stride = DescribeFvf(mesh->GetFVF()).size;
        BYTE *bits = nullptr;
        EXPECT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &bits), D3D_OK);
        // At most one vertex of the mesh's own stride is copied, and what the format lacks stays
        // zero. The fields after the position have their named meaning only if the format has
        // normals, since otherwise texture coordinates would land in nx and ny.
        for (size_t v = 0; v < out.size(); ++v)
            std::memcpy(&out[v], bits + v * stride, std::min<size_t>(stride, sizeof(Vertex)));
        mesh->UnlockVertexBuffer();
        return out;
    }

    // Each face as its three positions.
    std::vector<std::vector<Vertex>> Faces()
    {
        const std::vector<Vertex> vertices = Vertices();
        IDirect3DIndexBuffer8 *indices = nullptr;
        EXPECT_EQ(mesh->GetIndexBuffer(&indices), D3D_OK);
        BYTE *bits = nullptr;
        // Offset and size 0 lock the whole buffer. The indices are read as 16-bit values, three
        // per face.
        indices->Lock(0, 0, &bits, D3DLOCK_READONLY);
        std::vector<std::vector<Vertex>> faces;
        for (DWORD f = 0; f < mesh->GetNumFaces(); ++f) {
            std::vector<Vertex> face;
            for (int k = 0; k < 3; ++k)
                face.push_back(vertices[reinterpret_cast<WORD *>(bits)[f * 3 + k]]);
            faces.push_back(face);
        }
        indices->Unlock();
        // GetIndexBuffer hands out a reference of its own, which has to be given back here.
        indices->Release();
        return faces;
    }

    std::vector<DWORD> Attributes()
    {
        DWORD *ids = nullptr;
        mesh->LockAttributeBuffer(D3DLOCK_READONLY, &ids);
        // One id per face, in the order of the index buffer, so entry f belongs to entry f of
        // Faces(). The ids are copied because the pointer is valid only until the unlock.
        std::vector<DWORD> out(ids, ids + mesh->GetNumFaces());
        mesh->UnlockAttributeBuffer();
        return out;
    }

    // The holder must be declared before device, because members are initialised in that order and
    // device is taken from it.
    testsupport::CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    std::filesystem::path folder;
    ID3DXMesh *mesh = nullptr;
    ID3DXBuffer *adjacency = nullptr;
    ID3DXBuffer *materials = nullptr;
    DWORD count = 0;
};

TEST_F(XMeshTest, TextFileKeepsItsCoordinatesWindingAndTextureCoordinates)
{
    ASSERT_EQ(Load(kTwoSquares), D3D_OK);
    EXPECT_EQ(mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    EXPECT_EQ(mesh->GetNumFaces(), 4u);
    const auto faces = Faces();
    // The first face of the file: (0,0,0.5) (0,1,0.5) (1,0,0.5) in that order, with its texture coordinates.
    bool found = false;
    // The face is searched for by its corners, so the loader may reorder faces but may not turn or
    // flip the corners within one. The found flag keeps the test from passing when nothing
    // matches.
    for (const auto &face : faces)
        if (face[0].x == 0 && face[0].y == 0 && face[1].x == 0 && face[1].y == 1 && face[2].x == 1 && face[2].y == 0) {
            found = true;
            EXPECT_FLOAT_EQ(face[0].z, 0.5f);
            EXPECT_FLOAT_EQ(face[0].nz, -1.0f);
            EXPECT_FLOAT_EQ(face[0].v, 1.0f);
            EXPECT_FLOAT_EQ(face[1].v, 0.0f);
            EXPECT_FLOAT_EQ(face[2].u, 0.5f);
        }
    EXPECT_TRUE(found) << "the file's first face with its winding";
}

TEST_F(XMeshTest, MaterialsKeepTheirColoursAndTextureNamesWithOneAttributePerMaterial)
{
    ASSERT_EQ(Load(kTwoSquares), D3D_OK);
    ASSERT_EQ(count, 2u);
    const auto *list = static_cast<const D3DXMATERIAL *>(materials->GetBufferPointer());
    EXPECT_FLOAT_EQ(list[0].MatD3D.Diffuse.g, 0.4f);
    EXPECT_FLOAT_EQ(list[0].MatD3D.Diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(list[0].MatD3D.Power, 12.0f);
    EXPECT_FLOAT_EQ(list[0].MatD3D.Specular.r, 0.3f);
    EXPECT_FLOAT_EQ(list[0].MatD3D.Emissive.r, 0.1f);
    // A material without a texture has a null name, not an empty one.
    EXPECT_EQ(list[0].pTextureFilename, nullptr);
    ASSERT_NE(list[1].pTextureFilename, nullptr);
    EXPECT_STREQ(list[1].pTextureFilename, "FACEPLATE.BMP");
    // Faces on the left square (x below 1) carry material 1, the others material 0.
    const auto faces = Faces();
    const auto ids = Attributes();
    for (size_t f = 0; f < faces.size(); ++f) {
        // The triangles of the right square touch the shared edge at x = 1, so their smallest x is
        // 1, while those of the left square reach 0.
        const float left = std::min({faces[f][0].x, faces[f][1].x, faces[f][2].x});
        EXPECT_EQ(ids[f], left < 1 ? 1u : 0u) << "face " << f;
    }
}

// Adjacency holds three entries per face, one for each edge, with 0xffffffff where there is no
// neighbour. The faces 0,1,2 / 2,1,3 / 2,3,4 / 4,3,5 share the edges 1-2, 2-3 and 3-4, which gives
// 1, 2, 2 and 1 neighbours.
TEST_F(XMeshTest, AdjacencyJoinsFacesSharingAnEdge)
{
    ASSERT_EQ(Load(kTwoSquares), D3D_OK);
    ASSERT_EQ(adjacency->GetBufferSize(), 4 * 3 * sizeof(DWORD));
    const auto *neighbours = static_cast<const DWORD *>(adjacency->GetBufferPointer());
    // The strip of four triangles: the end faces have one neighbour, the middle ones two.
    std::vector<int> counts;
    for (DWORD f = 0; f < 4; ++f) {
        int n = 0;
        for (int e = 0; e < 3; ++e)
            if (neighbours[f * 3 + e] != 0xffffffffu) {
                ++n;
                EXPECT_LT(neighbours[f * 3 + e], 4u);
                EXPECT_NE(neighbours[f * 3 + e], f);
            }
        counts.push_back(n);
    }
    // Sorted so that the check does not depend on the order in which the loader keeps the faces.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(XMeshTest, BinaryFileReadsLikeText)
{
    BinaryXWriter x;
    x.Name("Mesh").Name("Bin").Open().Ints({3}).Floats({0, 0, 2, 0, 1, 2, 1, 0, 2}).Ints({1, 3, 0, 1, 2});
    x.Name("MeshMaterialList").Open().Ints({1, 1, 0});
    x.Name("Material").Name("Red").Open().Floats({1, 0, 0, 1, 5, 0, 0, 0, 0, 0, 0});
    x.Name("TextureFilename").Open().String("TLACITKA.BMP").Close().Close().Close().Close();
    // The size is passed explicitly because the binary form contains zero bytes.
    ASSERT_EQ(Load(x.bytes.c_str(), x.bytes.size()), D3D_OK);
    ASSERT_EQ(count, 1u);
    const auto *list = static_cast<const D3DXMATERIAL *>(materials->GetBufferPointer());
    EXPECT_FLOAT_EQ(list[0].MatD3D.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(list[0].MatD3D.Power, 5.0f);
    EXPECT_STREQ(list[0].pTextureFilename, "TLACITKA.BMP");
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FLOAT_EQ(faces[0][0].z, 2.0f);
    EXPECT_FLOAT_EQ(faces[0][1].y, 1.0f);
    EXPECT_FLOAT_EQ(faces[0][2].x, 1.0f);
}

// A file without any material gives a count of 0 and no buffer at all, so callers must check the
// count before they touch the buffer. The plain material appears only when other meshes of the
// file have some.
TEST_F(XMeshTest, FileWithoutMaterialsHasNone)
{
    ASSERT_EQ(Load(kNoMaterials), D3D_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(materials, nullptr);
    EXPECT_EQ(mesh->GetNumFaces(), 1u);
}

// Three meshes: one with a material, one with two placed by its frame, one with none.
const char kThreeMeshes[] = R"(xof 0303txt 0032
Mesh A { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;
  MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 2; 0;0;0;; 0;0;0;; } } }
Frame Moved {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
  Mesh B { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;;
    MeshMaterialList { 2; 2; 1, 0;; Material { 0;1;0;1;; 3; 0;0;0;; 0;0;0;; }
                                     Material { 0;0;1;1;; 4; 0;0;0;; 0;0;0;; } } }
}
Mesh C { 3; 20;0;0;, 20;1;0;, 21;0;0;; 1; 3;0,1,2;; }
)";

// Each mesh's ids are shifted by the number of materials before it. A keeps 0; B's ids 1, 0 are
// shifted by 1 to 2, 1; C has no list and gets the added material 3. The vertices are simply put
// together: 3 + 4 + 3 = 10.
TEST_F(XMeshTest, MeshesOfOneFileAreJoinedWithTheirMaterialsInTurn)
{
    ASSERT_EQ(Load(kThreeMeshes), D3D_OK);
    ASSERT_EQ(count, 4u) << "one, two, and a plain one for the mesh without";
    const auto *list = static_cast<const D3DXMATERIAL *>(materials->GetBufferPointer());
    EXPECT_FLOAT_EQ(list[0].MatD3D.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(list[1].MatD3D.Diffuse.g, 1.0f);
    EXPECT_FLOAT_EQ(list[2].MatD3D.Diffuse.b, 1.0f);
    // The material added for mesh C is opaque white.
    EXPECT_FLOAT_EQ(list[3].MatD3D.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(list[3].MatD3D.Diffuse.g, 1.0f);
    EXPECT_FLOAT_EQ(list[3].MatD3D.Diffuse.a, 1.0f);
    ASSERT_EQ(mesh->GetNumFaces(), 4u);
    ASSERT_EQ(mesh->GetNumVertices(), 10u);
    const auto faces = Faces();
    const auto ids = Attributes();
    const DWORD expected[] = {0, 2, 1, 3};
    const float left[] = {0, 10, 10, 20}; // mesh B moved by its frame
    for (size_t f = 0; f < 4; ++f) {
        EXPECT_EQ(ids[f], expected[f]) << "face " << f;
        EXPECT_FLOAT_EQ(std::min({faces[f][0].x, faces[f][1].x, faces[f][2].x}), left[f]) << "face " << f;
    }
}

TEST_F(XMeshTest, MissingOrBrokenFileFails)
{
    EXPECT_LT(D3DXLoadMeshFromX((folder / "none.x").string().c_str(), D3DXMESH_SYSTEMMEM, device, &adjacency,
                                &materials, &count, &mesh),
              0);
    EXPECT_EQ(mesh, nullptr);
    // The loader reports a broken file on stderr. The output is captured to check that it is a
    // single line with the file's name and what was being read when the data ended, here the third
    // coordinate of the first vertex.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load("xof 0303txt 0032\nMesh Broken { 3; 0.0;0.0;"), D3DXERR_INVALIDDATA);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mesh, nullptr);
    EXPECT_NE(said.find("mesh.x"), std::string::npos) << said;
    EXPECT_NE(said.find("vertex"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(XMeshTest, OptimiseSortsByAttributeAndDrawsOneRunPerSubset)
{
    ASSERT_EQ(Load(kTwoSquares), D3D_OK);
    const std::vector<std::vector<Vertex>> before = Faces();
    const std::vector<DWORD> idsBefore = Attributes();
    std::vector<DWORD> remap(4);
    // remap gives for each new face the number it had before, so new face f is compared with old
    // face remap[f]. The adjacency passed in is the one from loading and fits only the face order
    // before this call.
    ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                    static_cast<const DWORD *>(adjacency->GetBufferPointer()), nullptr, remap.data(),
                                    nullptr),
              D3D_OK);
    const auto after = Faces();
    const auto ids = Attributes();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (DWORD f = 0; f < 4; ++f) {
        EXPECT_EQ(ids[f], idsBefore[remap[f]]);
        // Whole vertices are compared corner by corner, so the optimiser may renumber vertices but
        // may not rotate the corners of a face.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(std::memcmp(&after[f][k], &before[remap[f]][k], sizeof(Vertex)), 0);
    }
    // Drawing subset 0 draws exactly the two faces of material 0.
    auto &null = dynamic_cast<CNullDevice &>(*device);
    const UINT draws = null.DrawCount();
    ASSERT_EQ(mesh->DrawSubset(0), D3D_OK);
    EXPECT_EQ(null.DrawCount(), draws + 1);
    EXPECT_EQ(null.LastDraw().primitiveCount, 2u);
    // After the sort the faces of material 0 come first, so their run starts at index 0 and needs
    // a single draw call.
    EXPECT_EQ(null.LastDraw().startIndex, 0u);
    ASSERT_EQ(mesh->DrawSubset(7), D3D_OK);
    EXPECT_EQ(null.DrawCount(), draws + 1) << "no faces carry id 7";
}

TEST_F(XMeshTest, CloneKeepsGeometryInTheDevicesDefaultPool)
{
    ASSERT_EQ(Load(kTwoSquares), D3D_OK);
    ID3DXMesh *clone = nullptr;
    // With no option flags the clone's buffers go to the default pool, unlike the loaded mesh,
    // which asked for system memory.
    ASSERT_EQ(mesh->CloneMeshFVF(0, mesh->GetFVF(), device, &clone), D3D_OK);
    EXPECT_EQ(clone->GetFVF(), mesh->GetFVF());
    EXPECT_EQ(clone->GetNumFaces(), mesh->GetNumFaces());
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(clone->GetVertexBuffer(&buffer), D3D_OK);
    D3DVERTEXBUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    buffer->Release();
    // A clone without normals keeps positions and texture coordinates.
    ID3DXMesh *slim = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_SYSTEMMEM, D3DFVF_XYZ | D3DFVF_TEX1, device, &slim), D3D_OK);
    BYTE *bits = nullptr, *original = nullptr;
    slim->LockVertexBuffer(D3DLOCK_READONLY, &bits);
    mesh->LockVertexBuffer(D3DLOCK_READONLY, &original);
    for (DWORD v = 0; v < mesh->GetNumVertices(); ++v) {
        // The slim vertex has 12 bytes of position and 8 of texture coordinates, 20 in all. In the
        // original of 32 bytes the texture coordinates start at 24, behind the normal. Cloning
        // must also keep the order of the vertices for this comparison to hold.
        EXPECT_EQ(std::memcmp(bits + v * 20, original + v * 32, 12), 0);
        EXPECT_EQ(std::memcmp(bits + v * 20 + 12, original + v * 32 + 24, 8), 0);
    }
    slim->UnlockVertexBuffer();
    mesh->UnlockVertexBuffer();
    // The clones are local to this test and TearDown does not know them, so they are released by
    // hand.
    slim->Release();
    clone->Release();
}

} // namespace
