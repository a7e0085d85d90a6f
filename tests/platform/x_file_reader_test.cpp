// The X-file reader: text and binary forms read alike, frames place their meshes, material lists refer to
// top-level materials, faces of more corners become fans, and malformed files of every kind are refused.
#include "platform/d3dx8/x_file/x_file_reader.h"
#include "tests/platform/binary_x_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A failed read is recorded with the reader's message but does not stop the test, and whatever the
// reader left in the vector is returned. Callers therefore assert on the size before they index
// into the result.
std::vector<XMesh> ReadOk(const std::string &file)
{
    std::vector<XMesh> meshes;
    std::string error;
    EXPECT_TRUE(ReadXFile(file, &meshes, &error)) << error;
    return meshes;
}

// The size checks are ASSERTs because the loops below index b with a's sizes. An ASSERT leaves
// only this function, so the calling test goes on to its next comparison.
void ExpectSameMeshes(const std::vector<XMesh> &a, const std::vector<XMesh> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t m = 0; m < a.size(); ++m) {
        SCOPED_TRACE("mesh " + std::to_string(m));
        ASSERT_EQ(a[m].vertices.size(), b[m].vertices.size());
        for (size_t v = 0; v < a[m].vertices.size(); ++v) {
            const XVertex &x = a[m].vertices[v], &y = b[m].vertices[v];
            for (int i = 0; i < 3; ++i) {
                // Positions, normals and texture coordinates may differ by a few units in the last
                // place, while colours, indices and flags have to match exactly.
                EXPECT_FLOAT_EQ(x.position[i], y.position[i]) << "vertex " << v;
                EXPECT_FLOAT_EQ(x.normal[i], y.normal[i]) << "vertex " << v;
            }
            EXPECT_FLOAT_EQ(x.texCoord[0], y.texCoord[0]);
            EXPECT_FLOAT_EQ(x.texCoord[1], y.texCoord[1]);
            EXPECT_EQ(x.colour, y.colour);
        }
        EXPECT_EQ(a[m].indices, b[m].indices);
        EXPECT_EQ(a[m].materialIds, b[m].materialIds);
        EXPECT_EQ(a[m].hasNormals, b[m].hasNormals);
        EXPECT_EQ(a[m].hasTexCoords, b[m].hasTexCoords);
        EXPECT_EQ(a[m].hasColours, b[m].hasColours);
        ASSERT_EQ(a[m].materials.size(), b[m].materials.size());
        for (size_t k = 0; k < a[m].materials.size(); ++k) {
            const XMaterial &x = a[m].materials[k], &y = b[m].materials[k];
            // Material colours are compared as bytes, which is stricter than EXPECT_FLOAT_EQ: the
            // 0.1 of Shared's specular colour must become the same float from text, from a 32-bit
            // and from a 64-bit binary number.
            EXPECT_EQ(std::memcmp(x.diffuse, y.diffuse, sizeof(x.diffuse)), 0);
            EXPECT_EQ(x.power, y.power);
            EXPECT_EQ(std::memcmp(x.specular, y.specular, sizeof(x.specular)), 0);
            EXPECT_EQ(std::memcmp(x.emissive, y.emissive, sizeof(x.emissive)), 0);
            EXPECT_EQ(x.texture, y.texture);
        }
    }
}

// A quad and a triangle with normals (the triangle's corners take a second normal each), texture coordinates,
// vertex colours and two materials, the second referred to at the top level.
const char kTextMesh[] = R"(xof 0303txt 0032
// a comment, and a template declaration the reader skips
template Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433> DWORD nVertices; array Vector vertices[nVertices]; [...] }
Header { 1; 0; 1; }
Material Shared { 0.0;0.5;1.0;1.0;; 7.0; 0.1;0.2;0.3;; 0.0;0.0;0.25;; }
# another comment
Mesh Part {
  5;
  0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;1.0;0.0;, 1.0;0.0;0.0;, 2.0;0.5;-1.5e-1;;
  2;
  4;0,1,2,3;, 3;3,2,4;;
  MeshNormals { 2; 0.0;0.0;-1.0;, 0.0;1.0;0.0;; 2; 4;0,0,0,0;, 3;1,1,1;; }
  MeshTextureCoords { 5; 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.5;0.5;; }
  MeshVertexColors { 2; 0;1.0;0.0;0.0;1.0;;, 4;0.0;0.0;1.0;0.5;;; }
  VertexDuplicationIndices { 5; 5; 0,1,2,3,4; }
  MeshMaterialList {
    2; 2; 1, 0;;
    Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "FACE PLATE.BMP"; } }
    { Shared }
  }
}
)";

// Writes the content of kTextMesh number for number, so an edit to either needs the same edit in
// the other. The flag selects the width of the floats and changes nothing else.
BinaryXWriter BinaryMesh(bool doubles)
{
    BinaryXWriter x(doubles);
    x.Template().Name("Mesh").Open().Guid().Word(41).Name("nVertices").Semicolon().Close();
    x.Name("Header").Open().Ints({1, 0, 1}).Close();
    x.Name("Material").Name("Shared").Open().Floats({0, 0.5, 1, 1, 7, 0.1, 0.2, 0.3, 0, 0, 0.25}).Close();
    x.Name("Mesh").Name("Part").Open().Guid().Integer(5);
    // The integer list runs on from the face count (2) into the first face (4 corners: 0, 1, 2,
    // 3), and the second face comes in a list of its own. The reader thus has to take numbers one
    // at a time across list boundaries instead of expecting one list per field.
    x.Floats({0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 2, 0.5, -0.15}).Ints({2, 4, 0, 1, 2, 3}).Semicolon();
    x.Ints({3, 3, 2, 4});
    x.Name("MeshNormals").Open().Ints({2}).Floats({0, 0, -1, 0, 1, 0}).Ints({2, 4, 0, 0, 0, 0, 3, 1, 1, 1}).Close();
    x.Name("MeshTextureCoords").Open().Ints({5}).Floats({0, 1, 0, 0, 1, 0, 1, 1, 0.5, 0.5}).Close();
    x.Name("MeshVertexColors").Open().Ints({2, 0}).Floats({1, 0, 0, 1}).Ints({4}).Floats({0, 0, 1, 0.5}).Close();
    x.Name("VertexDuplicationIndices").Open().Ints({5, 5, 0, 1, 2, 3, 4}).Close();
    x.Name("MeshMaterialList").Open().Ints({2, 2, 1, 0});
    // Eleven numbers make a material: four of diffuse colour, the power, three of specular and
    // three of emissive colour. The block stays open here because the texture name is nested in
    // it.
    x.Name("Material").Open().Floats({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    x.Name("TextureFilename").Open().String("FACE PLATE.BMP").Close().Close();
    // A bare pair of braces around a name is the reference to the top-level material. The two
    // closes after it end the material list and the mesh.
    x.Open().Name("Shared").Close().Close().Close();
    return x;
}

TEST(XFileReader, TextAndBinaryFormsReadTheSame)
{
    const std::vector<XMesh> text = ReadOk(kTextMesh);
    ASSERT_EQ(text.size(), 1u);
    // What the text says, so the comparison below is not between two equally wrong readings.
    const XMesh &mesh = text[0];
    ASSERT_EQ(mesh.vertices.size(), 7u) << "five positions, two of them used with a second normal";
    // The quad uses positions 0 to 3 with normal 0 and fans into 0,1,2 and 0,2,3. The triangle
    // 3,2,4 uses normal 1: positions 3 and 2 are already taken with normal 0, so they get the new
    // vertices 5 and 6, while position 4 has had no normal before and keeps its number. That gives
    // 5,6,4.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 5, 6, 4}));
    // The file gives one id per face, 1 for the quad and 0 for the triangle. Both triangles of the
    // quad inherit its id.
    EXPECT_EQ(mesh.materialIds, (std::vector<uint32_t>{1, 1, 0}));
    EXPECT_FLOAT_EQ(mesh.vertices[4].position[2], -0.15f);
    EXPECT_FLOAT_EQ(mesh.vertices[5].position[0], 1.0f) << "position 3 again";
    EXPECT_FLOAT_EQ(mesh.vertices[5].normal[1], 1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[3].normal[2], -1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[6].texCoord[0], 1.0f) << "position 2's texture coordinates go with it";
    // Colours are packed as alpha, red, green, blue from the top byte down. Vertex 4 has alpha
    // 0.5, and 0.5 * 255 = 127.5 is rounded up to 0x80. Vertex 1 is not in the file's colour list
    // and falls back to opaque white.
    EXPECT_EQ(mesh.vertices[0].colour, 0xffff0000u);
    EXPECT_EQ(mesh.vertices[4].colour, 0x800000ffu);
    EXPECT_EQ(mesh.vertices[1].colour, 0xffffffffu);
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[0].texture, "FACE PLATE.BMP");
    EXPECT_FLOAT_EQ(mesh.materials[1].diffuse[1], 0.5f);
    EXPECT_FLOAT_EQ(mesh.materials[1].power, 7.0f);
    EXPECT_FLOAT_EQ(mesh.materials[1].emissive[2], 0.25f);
    for (bool doubles : {false, true}) {
        SCOPED_TRACE(doubles ? "64-bit floats" : "32-bit floats");
        ExpectSameMeshes(text, ReadOk(BinaryMesh(doubles).bytes));
    }
    // The four version digits follow "xof ", at offset 4. Version 0302 has to give the same meshes
    // as 0303.
    std::string older = kTextMesh;
    older.replace(4, 4, "0302");
    ExpectSameMeshes(text, ReadOk(older));
}

// The text in faces starts at the face count and is pasted in after the five positions of the
// mesh.
struct FanCase {
    const char *name;
    const char *faces;
    std::vector<uint32_t> indices;
};

// A face of n corners gives n - 2 triangles, each made of the first corner and two consecutive
// later ones. The pentagon 4,0,1,2,3 becomes (4,0,1), (4,1,2) and (4,2,3), which keeps the winding
// of the face.
TEST(XFileReader, FacesOfMoreCornersBecomeFansAroundTheirFirstCorner)
{
    const FanCase cases[] = {
        {"triangle", "1; 3;2,0,1;;", {2, 0, 1}},
        {"quad", "1; 4;0,1,2,3;;", {0, 1, 2, 0, 2, 3}},
        {"pentagon", "1; 5;4,0,1,2,3;;", {4, 0, 1, 4, 1, 2, 4, 2, 3}},
        {"quad and triangle", "2; 4;3,2,1,0;, 3;0,2,4;;", {3, 2, 1, 3, 1, 0, 0, 2, 4}},
    };
    for (const FanCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh has no normals, so no vertex is split and the expected indices are the very
        // position numbers written in the file.
        const std::string file = std::string("xof 0303txt 0032 Mesh { 5; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;, 2;0;0;; ") +
                                 c.faces + " }";
        const std::vector<XMesh> meshes = ReadOk(file);
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0].indices, c.indices);
        // One material id per triangle is expected even though the file has no material list: the
        // pentagon's nine indices need three ids.
        EXPECT_EQ(meshes[0].materialIds.size(), c.indices.size() / 3);
    }
}

struct FrameCase {
    const char *name;
    const char *frames; // %s stands for the mesh
    float position[3];  // where the vertex at (1, 2, 3) ends up
    float normal[3];    // and its normal (0, 0, -1)
};

// Points are row vectors multiplied by the matrix from the left, so the translation sits in the
// last row. In "nested", (1,2,3) is first rotated to (-2,1,3) and then moved by 5 to (3,1,3); the
// other order would give (-2,6,3). Normals take the rotation and scale but not the translation,
// and are brought back to length one.
TEST(XFileReader, FramesPlaceTheirMeshesByTheirMatricesFromTheInnermostOut)
{
    // In "normal turned" the third row is (0,-2,0), so y becomes 2 - 2 * 3 = -4 and z becomes 0.
    // The normal (0,0,-1) goes through the same rows to (0,2,0) and is normalised to (0,1,0). That
    // matrix has no inverse, so the expected normal cannot come from an inverse transpose.
    const FrameCase cases[] = {
        {"no frame", "%s", {1, 2, 3}, {0, 0, -1}},
        {"translation",
         "Frame A { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,30,1;; } %s }",
         {11, 22, 33},
         {0, 0, -1}},
        {"matrix after the mesh",
         "Frame A { %s FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,30,1;; } }",
         {11, 22, 33},
         {0, 0, -1}},
        // x to y, y to -x; the normal is scaled by 4 on z and renormalised.
        {"rotation and scale",
         "Frame A { FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,4,0, 0,0,0,1;; } %s }",
         {-2, 1, 12},
         {0, 0, -1}},
        // Inner first: rotate (x to y), then translate by the outer frame.
        {"nested",
         "Frame Outer { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; } "
         "Frame Inner { FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 0,0,0,1;; } %s } }",
         {3, 1, 3},
         {0, 0, -1}},
        {"normal turned",
         "Frame A { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,-2,0,0, 0,0,0,1;; } %s }",
         {1, -4, 0},
         {0, 1, 0}},
        {"sibling untouched",
         "Frame A { FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; } } %s",
         {1, 2, 3},
         {0, 0, -1}},
    };
    // The first corner of the only face is position 0 with normal 0, so the point (1,2,3) ends up
    // as vertex 0, the one checked below.
    const std::string mesh = "Mesh { 3; 1;2;3;, 0;0;0;, 0;1;0;; 1; 3;0,1,2;; "
                             "MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; } }";
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string frames = c.frames;
        // Each case must contain the placeholder, since replace throws when find comes back with
        // npos.
        frames.replace(frames.find("%s"), 2, mesh);
        const std::vector<XMesh> meshes = ReadOk("xof 0303txt 0032\n" + frames);
        ASSERT_EQ(meshes.size(), 1u);
        const XVertex &v = meshes[0].vertices[0];
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(v.position[i], c.position[i]) << i;
            // The tolerance is absolute because some expected components are zero, where a
            // comparison in units of the last place leaves next to no room for rounding.
            EXPECT_NEAR(v.normal[i], c.normal[i], 1e-6) << i;
        }
    }
}

// Each entry of a list makes its own material, so naming Green twice gives three materials and not
// two. Id 2 means the second Green. A reference may also carry a GUID after the name, as Red's
// does, and is still found by the name.
TEST(XFileReader, MaterialListsReferToTopLevelMaterialsByName)
{
    const std::vector<XMesh> meshes = ReadOk(R"(xof 0303txt 0032
Material Red { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; TextureFilename { "R.BMP"; } }
Material Green { 0;1;0;1;; 4; 0;0;0;; 0;0;0;; }
Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;2,1,0;;
  MeshMaterialList { 3; 2; 2, 0;; { Green } { Red <00000000-0000-0000-0000-000000000000> } { Green } } }
)");
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_EQ(meshes[0].materials.size(), 3u);
    EXPECT_FLOAT_EQ(meshes[0].materials[0].diffuse[1], 1.0f);
    EXPECT_FLOAT_EQ(meshes[0].materials[1].diffuse[0], 1.0f);
    EXPECT_EQ(meshes[0].materials[1].texture, "R.BMP");
    EXPECT_FLOAT_EQ(meshes[0].materials[2].power, 4.0f);
    EXPECT_EQ(meshes[0].materialIds, (std::vector<uint32_t>{2, 0}));
}

// Three faces with the ids 0, 1 give 0, 1, 1. Only a list that is too short is filled up like
// this: one with more ids than faces is refused, as the table of malformed files shows.
TEST(XFileReader, ShortMaterialIdListsRepeatTheirLastId)
{
    const std::vector<XMesh> meshes = ReadOk(R"(xof 0303txt 0032
Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 3; 3;0,1,2;, 3;2,1,0;, 3;0,2,1;;
  MeshMaterialList { 2; 2; 0, 1;; Material { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; } Material { 0;1;0;1;; 3; 0;0;0;; 0;0;0;; } } }
)");
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].materialIds, (std::vector<uint32_t>{0, 1, 1}));
}

// A file nested `depth` frames deep around one triangle.
std::string NestedFrames(int depth)
{
    // The mesh opens one more pair of braces inside the frames, so depth frames make depth + 1
    // levels.
    std::string file = "xof 0303txt 0032\n";
    for (int i = 0; i < depth; ++i)
        file += "Frame {\n";
    file += "Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }\n";
    for (int i = 0; i < depth; ++i)
        file += "}\n";
    return file;
}

// The files are read from the source tree, so the test needs the tree in place at run time. A
// missing file ends the test instead of passing as an empty model.
TEST(XFileReader, TheConsolesOwnModelsRead)
{
    // Body and buttons: triangles with normals, texture coordinates and their materials, as the game draws them.
    for (const char *name : {"x01.dat", "x02.dat", "x03.dat", "x06.dat", "x07.dat", "x08.dat", "x09.dat", "x10.dat"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(EGGCATCH_SOURCE_DIR) + "/media/" + name, std::ios::binary);
        ASSERT_TRUE(in);
        // The extra parentheses around the first iterator keep the line from being parsed as the
        // declaration of a function.
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<XMesh> meshes = ReadOk(file);
        ASSERT_EQ(meshes.size(), 1u);
        const XMesh &mesh = meshes[0];
        EXPECT_TRUE(mesh.hasNormals && mesh.hasTexCoords);
        EXPECT_FALSE(mesh.materials.empty());
        EXPECT_GT(mesh.materialIds.size(), 0u);
        EXPECT_EQ(mesh.indices.size(), mesh.materialIds.size() * 3);
        // Ids must be valid indices into the mesh's own materials, which is why an empty material
        // list is ruled out first.
        for (uint32_t id : mesh.materialIds)
            ASSERT_LT(id, mesh.materials.size());
        // Normals must have length one to within 1e-4, whatever length they have in the file.
        for (const XVertex &v : mesh.vertices)
            ASSERT_NEAR(std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]),
                        1.0, 1e-4);
    }
}

// The file is a std::string and not a character pointer, because the binary cases contain zero
// bytes.
struct MalformedCase {
    const char *name;
    std::string file;
    const char *reason; // a part of the message that says what was wrong
};

const char kHead[] = "xof 0303txt 0032\n";

std::string Text(const std::string &body) { return kHead + body; }

// The triangle itself is complete and valid, so any refusal has to come from the children. It has
// three vertices and one face, and the counts and indices in the cases are chosen against those: a
// normal list of two faces or a coloured vertex 3 is already wrong.
std::string TriangleWith(const std::string &children)
{
    return Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; " + children + " }");
}

const char kMaterial[] = "Material { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; }";

// The mesh is left open on purpose. With an empty tail the file ends inside it, and otherwise the
// tail is the next thing the reader meets.
std::string BinaryTriangle(const std::string &tail)
{
    BinaryXWriter x;
    x.Name("Mesh").Open().Ints({3}).Floats({0, 0, 0, 0, 1, 0, 1, 0, 0}).Ints({1, 3, 0, 1, 2});
    return x.bytes + tail;
}

// A triangle whose one face has `corners` corners, and a second face of as many.
std::string TwoHugeFaces(uint32_t corners)
{
    // Every corner is position 0, since only the number of corners matters. The two faces together
    // give 2 * (corners - 2) triangles, so each stays near half the limit when their sum passes
    // it.
    std::string face = std::to_string(corners) + ";";
    for (uint32_t k = 0; k < corners; ++k)
        face += k + 1 < corners ? "0," : "0;";
    return Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 2; " + face + ", " + face + "; }");
}

// Meshes whose material lists refer to one top-level material `perList` times each.
std::string ManyReferences(int lists, int perList)
{
    // Every mesh has one face with id 0, and each "{A}" counts as a material of its own. Splitting
    // the references over several lists keeps each list within the limit while the total for the
    // file goes past it.
    std::string file = Text("Material A { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; }\n");
    for (int l = 0; l < lists; ++l) {
        file += "Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { " + std::to_string(perList) +
                "; 1; 0;; ";
        for (int i = 0; i < perList; ++i)
            file += "{A}";
        file += " } }\n";
    }
    return file;
}

std::vector<MalformedCase> MalformedCases()
{
    // The list announces 0xffffffff entries and holds one. The announced length has to be checked
    // against the bytes left before anything is read or allocated for it.
    BinaryXWriter hugeList;
    hugeList.Name("Mesh").Open().Word(6).Dword(0xffffffffu).Dword(3);
    BinaryXWriter hugeName;
    hugeName.Word(1).Dword(0x7fffffffu).Text("Mesh");
    BinaryXWriter unknownToken;
    unknownToken.Name("Mesh").Open().Word(4);
    // 0x7fc00000 is the bit pattern of a quiet NaN in a 32-bit float, placed as the second of
    // three coordinates.
    BinaryXWriter notANumber;
    notANumber.Name("Mesh").Open().Ints({1}).Word(7).Dword(3).Dword(0).Dword(0x7fc00000u).Dword(0);
    BinaryXWriter shortList; // three floats announced, two there
    shortList.Name("Mesh").Open().Ints({1}).Word(7).Dword(3).Dword(0).Dword(0);
    BinaryXWriter badName; // the reason names it, but on one line of plain characters
    badName.Name("\n\r\x1b\x80" + std::string(300, 'x')).Ints({1});
    // The count does not fit a signed 32-bit integer. The message must show it as 4000000000 and
    // not as -294967296.
    BinaryXWriter hugeCount;
    hugeCount.Name("Mesh").Open().Ints({4000000000u});
    // Counts fail at three stages. 4000000000 is above the fixed limit; 900000 is below it but
    // cannot fit in the bytes left; 5 vertices pass both and fail during reading, because the
    // numbers meant for the face are taken as coordinates and the file offers 14 of the 15 needed.
    // Changing a number here can move a case to another stage and so to another message.
    return {
        {"empty", "", "not an X file"},
        {"no header", "Mesh { }", "not an X file"},
        {"compressed", "xof 0303tzip0032xxxxxxxx", "not read"},
        {"odd float size", "xof 0303txt 0016\n", "float size"},
        {"count larger than the data", Text("Mesh { 5; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"), "expected a number"},
        {"huge count in a tiny file", Text("Mesh { 900000; 0;0;0;; }"), "more than the rest of the file"},
        {"count past the limit", Text("Mesh { 4000000000; }"), "more than 1000000"},
        {"huge face count", Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 99999999; 3;0,1,2;; }"), "faces"},
        {"negative count", Text("Mesh { -3; 0;0;0;; }"), "whole number"},
        {"fractional count", Text("Mesh { 3.5; 0;0;0;; }"), "whole number"},
        {"vertex index out of range", Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,3;; }"), "out of range"},
        {"face of two corners", Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 2;0,1;; }"), "corners"},
        {"face without corners", Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 0;; }"), "corners"},
        {"normal face corner mismatch", TriangleWith("MeshNormals { 1; 0;0;1;; 1; 4;0,0,0,0;; }"), "corners"},
        {"normal face count mismatch", TriangleWith("MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,0,0;; }"),
         "normal faces"},
        {"normal index out of range", TriangleWith("MeshNormals { 1; 0;0;1;; 1; 3;0,1,0;; }"), "out of range"},
        {"texture coordinates for fewer vertices", TriangleWith("MeshTextureCoords { 2; 0;0;, 1;1;; }"),
         "texture coordinates"},
        {"coloured vertex out of range", TriangleWith("MeshVertexColors { 1; 3;1;1;1;1;;; }"), "out of range"},
        {"material id out of range", TriangleWith(std::string("MeshMaterialList { 1; 1; 1;; ") + kMaterial + " }"),
         "out of range"},
        {"more material ids than faces",
         TriangleWith(std::string("MeshMaterialList { 1; 2; 0, 0;; ") + kMaterial + " }"), "material face ids"},
        {"material list without its materials", TriangleWith("MeshMaterialList { 2; 1; 1;; }"), "holds 0"},
        {"material list with too many materials",
         TriangleWith(std::string("MeshMaterialList { 1; 1; 0;; ") + kMaterial + kMaterial + " }"), "more than"},
        {"reference to an unknown material", TriangleWith("MeshMaterialList { 1; 1; 0;; { Nowhere } }"), "Nowhere"},
        {"material short of numbers", TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 3; } }"),
         "expected a number"},
        {"texture name not a string",
         TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; "
                      "TextureFilename { 12; } } }"),
         "string"},
        {"two normal blocks",
         TriangleWith("MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; } MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }"), "second"},
        {"unterminated string",
         TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; "
                      "TextureFilename { \"A.BMP; } } }"),
         "unterminated string"},
        {"unterminated mesh",
         Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }"),
         "unterminated Mesh"},
        {"unterminated unknown object", TriangleWith("Other { { }"), "unterminated"},
        {"unterminated frame", Text("Frame { Frame { }"), "unterminated"},
        {"unmatched close", Text("}"), "without an object"},
        {"unterminated GUID", Text("template T { <1234-5678"), "GUID"},
        {"stray character", Text("Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; } @"), "character"},
        {"number out of range", Text("Mesh { 3; 1e999;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"), "range"},
        {"integer too long", Text("Mesh { 99999999999999999999; }"), "range"},
        {"float too large for a float", Text("Mesh { 3; 1e300;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }"), "range"},
        {"second frame matrix",
         Text("Frame { FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } "
              "FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }"),
         "second"},
        {"nesting too deep", NestedFrames(kXFileMaxDepth + 1), "deeper"},
        {"more triangles than the limit", TwoHugeFaces(kXFileMaxFaces / 2 + 3), "triangles in the file"},
        {"more materials than the limit in the file", ManyReferences(2, kXFileMaxMaterials / 2 + 1),
         "materials in the file"},
        {"texture name longer than a path",
         TriangleWith("MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 3; 0;0;0;; 0;0;0;; TextureFilename { \"" +
                      std::string(kXFileMaxTextureName + 1, 'A') + "\"; } } }"),
         "longer than"},
        {"truncated binary token", BinaryTriangle(std::string(1, '\x0b')), "truncated"},
        {"truncated binary list", shortList.bytes, "truncated number list"},
        {"binary count larger than the data", BinaryTriangle("").substr(0, 50), "more than the rest of the file"},
        {"binary name longer than the file", hugeName.bytes, "truncated"},
        {"binary list longer than the file", hugeList.bytes, "truncated"},
        {"binary huge count", hugeCount.bytes, "4000000000"},
        {"unknown binary token", unknownToken.bytes, "unknown binary token"},
        {"binary type name of control characters and more", badName.bytes, "expected { after ?\?\?\?x"},
        {"binary NaN", notANumber.bytes, "not finite"},
        {"binary mesh unterminated", BinaryTriangle(""), "unterminated"},
    };
}

// The reason is matched as a part of the message, so the wording around it is free to change. A
// refused file must leave the output empty, even when the fault lies behind a mesh that was
// already complete, as with the stray character.
TEST(XFileReader, MalformedFilesAreRefusedWithAReason)
{
    for (const MalformedCase &c : MalformedCases()) {
        SCOPED_TRACE(c.name);
        std::vector<XMesh> meshes;
        std::string error;
        EXPECT_FALSE(ReadXFile(c.file, &meshes, &error));
        EXPECT_TRUE(meshes.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message stays short even for the type name of 304 bytes, so names quoted from a file
        // have to be cut.
        EXPECT_LT(error.size(), 210u);
        // Bytes from 0x80 up fail whether char is signed or not: as signed they are negative and
        // below 0x20, as unsigned they are above 0x7e.
        for (char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << error;
    }
}

// The counterpart of the refusals above, with the same generators kept just inside the limits, so
// a limit that is applied too early shows up here.
TEST(XFileReader, FilesUpToTheLimitsRead)
{
    EXPECT_EQ(ReadOk(NestedFrames(kXFileMaxDepth - 1)).size(), 1u);
    EXPECT_EQ(ReadOk(ManyReferences(2, kXFileMaxMaterials / 2 - 1)).size(), 2u);
    // Each face has kXFileMaxFaces / 2 + 1 corners and gives kXFileMaxFaces / 2 - 1 triangles,
    // which makes kXFileMaxFaces - 2 for both.
    const std::vector<XMesh> fans = ReadOk(TwoHugeFaces(kXFileMaxFaces / 2 + 1));
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_EQ(fans[0].materialIds.size(), kXFileMaxFaces - 2);
}

} // namespace
