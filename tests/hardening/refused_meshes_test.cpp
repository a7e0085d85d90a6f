// Damaged X files: a material list without materials, indices past the vertices, a face without corners, or
// more vertices than 16-bit indices reach are refused with a message on standard error saying what was wrong, and
// the mesh draws nothing.
#include "assets/file_mesh.h"
#include "tests/support/game_session.h"
#include "tests/support/memory_sheets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testsupport::CScratchFolder;

// A square of two triangles with the given face text and material list.
std::string SquareFile(const std::string &faces, const std::string &materials)
{
    // The counts are fixed at 4 vertices and 2 faces, so the face text must describe exactly two
    // faces. The material list goes inside the braces of the mesh and may be empty.
    return "xof 0303txt 0032\nMesh Square {\n  4;\n  0.0;0.0;0.0;,\n  1.0;0.0;0.0;,\n  0.0;1.0;0.0;,\n"
           "  1.0;1.0;0.0;;\n  2;\n" +
           faces + "\n" + materials + "}\n";
}

// Both triangles share the edge from 1 to 2. A face ends in ";," when another follows and in ";;"
// when it is the last.
const char kGoodFaces[] = "  3;0,1,2;,\n  3;1,3,2;;";

// A strip of triangles over `count` vertices, each used once.
std::string ManyVerticesFile(int count)
{
    std::string text = "xof 0303txt 0032\nMesh Strip {\n  " + std::to_string(count) + ";\n";
    // Vertices lie in rows of 100, so vertex 205 is written as 5.0;2.0;0.0.
    for (int i = 0; i < count; ++i)
        text += "  " + std::to_string(i % 100) + ".0;" + std::to_string(i / 100) + ".0;0.0;" +
                (i + 1 < count ? ",\n" : ";\n");
    // The count should be a multiple of 3, or the last vertices belong to no face. 70002 gives
    // 23334 faces, the last with corners 69999, 70000 and 70001, beyond the 65535 that 16 bits can
    // hold.
    const int faces = count / 3;
    text += "  " + std::to_string(faces) + ";\n";
    for (int f = 0; f < faces; ++f)
        text += "  3;" + std::to_string(3 * f) + "," + std::to_string(3 * f + 1) + "," + std::to_string(3 * f + 2) +
                (f + 1 < faces ? ";,\n" : ";;\n");
    return text + "}\n";
}

struct RefusedCase {
    // Serves as the file's name and the mesh's name, and must also appear in the message.
    const char *name;
    std::string file;
    const char *reason; // part of the message saying what was wrong
};

TEST(RefusedMeshes, DamagedFilesAreRefusedWithAMessage)
{
    // The first list announces two materials but has no Material block, and the second holds only
    // a block of another kind. Index 9 is refused because four vertices allow 0 to 3.
    const RefusedCase cases[] = {
        {"nomaterials.x", SquareFile(kGoodFaces, "  MeshMaterialList {\n    2;\n    2;\n    0,\n    1;\n  }\n"),
         "holds 0"},
        {"unknownonly.x",
         SquareFile(kGoodFaces, "  MeshMaterialList {\n    1;\n    2;\n    0,\n    0;\n    Other { ; }\n  }\n"),
         "holds 0"},
        {"badindex.x", SquareFile("  3;0,1,2;,\n  3;1,9,2;;", ""), "out of range"},
        {"nocorners.x", SquareFile("  3;0,1,2;,\n  0;;", ""), "0 corners"},
        {"toomany.x", ManyVerticesFile(70002), "16-bit"},
    };
    // Declared outside the loop so that one device serves every case and outlives each mesh.
    testsupport::CNullDeviceHolder holder;
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        std::ofstream(c.name, std::ios::binary) << c.file;
        const std::string path = (folder.path / c.name).string();
        CFileMesh mesh(c.name);
        // The capture encloses only the load, so the text searched below is what loading wrote. It
        // has to be ended before the next pass starts another.
        testing::internal::CaptureStderr();
        const HRESULT hr = mesh.LoadMesh(holder.device, path.c_str());
        const std::string errors = testing::internal::GetCapturedStderr();
        // Failure codes of an HRESULT are negative, so any of them passes here.
        EXPECT_LT(hr, 0);
        EXPECT_NE(errors.find(c.name), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        // A refused mesh must stay harmless to later calls: restoring and drawing report failure
        // as well.
        EXPECT_LT(mesh.RestoreMesh(holder.device), 0);
        EXPECT_EQ(mesh.RenderMesh(holder.device, true, true), E_FAIL);
    }
}

TEST(RefusedMeshes, NamedAndUnnamedMaterialsAreKept)
{
    const char material[] = "    Material Red {\n      1.0;0.0;0.0;1.0;;\n      12.0;\n      0.0;0.0;0.0;;\n"
                            "      0.0;0.0;0.0;;\n    }\n";
    testsupport::CNullDeviceHolder holder;
    // The std::string around the first literal is needed because two character arrays cannot be
    // joined with +. Both lists announce one material and give it to both faces, and differ in
    // whether the block has a name.
    const std::string lists[] = {
        std::string("  MeshMaterialList {\n    1;\n    2;\n    0,\n    0;\n") + material + "  }\n",
        "  MeshMaterialList {\n    1;\n    2;\n    0,\n    0;\n    Material {\n      0.0;1.0;0.0;1.0;;\n"
        "      4.0;\n      0.0;0.0;0.0;;\n      0.0;0.0;0.0;;\n    }\n  }\n",
    };
    for (const std::string &list : lists) {
        CScratchFolder folder;
        // The stream is closed again before LoadMesh opens the file.
        std::ofstream("good.x", std::ios::binary) << SquareFile(kGoodFaces, list);
        const std::string path = (folder.path / "good.x").string();
        CFileMesh mesh("good");
        EXPECT_EQ(mesh.LoadMesh(holder.device, path.c_str()), S_OK) << list;
        EXPECT_EQ(mesh.GetMaterialCount(), 1u) << list;
    }
}

} // namespace
