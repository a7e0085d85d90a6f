// CFileMesh: materials and textures from the mesh file (four names served from the program's bitmaps), the two
// drawing passes, restoring and invalidating with the device, and what a missing file or texture does.
#include "assets/file_mesh.h"

#include "platform/d3d8/null/null_device.h"
#include "support/memory_sheets.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testsupport::CScratchFolder;

// Three triangles, one per material; the materials' diffuse alphas are 1, 0.5 and 1.5.
std::string ThreeMaterialMesh(const char *texture0, const char *texture1)
{
    // Each triangle has its own three vertices, and the list 0, 1, 2 gives face i to material i.
    // Every subset is therefore one triangle, and draw counts show which materials were drawn. The
    // third material names no texture.
    std::string text = R"(xof 0303txt 0032
Mesh Parts {
  9;
  0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;,
  2.0;0.0;0.0;, 2.0;1.0;0.0;, 3.0;0.0;0.0;,
  4.0;0.0;0.0;, 4.0;1.0;0.0;, 5.0;0.0;0.0;;
  3;
  3;0,1,2;, 3;3,4,5;, 3;6,7,8;;
  MeshMaterialList {
    3;
    3;
    0, 1, 2;
    Material Solid {
      0.1;0.2;0.3;1.0;;
      8.0;
      0.5;0.5;0.5;;
      0.0;0.0;0.0;;
      TextureFilename { "T0"; }
    }
    Material Glass {
      0.4;0.5;0.6;0.5;;
      4.0;
      0.0;0.0;0.0;;
      0.0;0.0;0.0;;
      TextureFilename { "T1"; }
    }
    Material Glow {
      0.7;0.8;0.9;1.5;;
      2.0;
      0.0;0.0;0.0;;
      0.0;0.0;0.0;;
    }
  }
}
)";
    // T0 and T1 are placeholders, replaced at their first occurrence. T0 stands earlier in the
    // text, so texture0 must not itself contain "T1".
    text.replace(text.find("T0"), 2, texture0);
    text.replace(text.find("T1"), 2, texture1);
    return text;
}

class FileMeshTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(device, nullptr); }
    // The mesh is deleted before the members are destroyed, while the holder and its device still
    // exist.
    void TearDown() override { delete mesh; }

    // Writes the text to a file in the scratch folder and loads it into a new mesh. Call it once
    // per test, as it replaces the mesh pointer without deleting what it held.
    HRESULT Load(const std::string &text, const char *file = "part.dat")
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadMesh opens it.
        std::ofstream(file) << text;
        mesh = new CFileMesh("CD3DFile_Mesh");
        return mesh->LoadMesh(device, file);
    }

    CScratchFolder folder;
    testsupport::CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    // The same device seen through its null implementation, which counts the draws.
    CNullDevice *null = dynamic_cast<CNullDevice *>(device);
    CFileMesh *mesh = nullptr;
};

TEST_F(FileMeshTest, MaterialsTakeTheirDiffuseAsAmbientAndTexturesComeFromTheProgramsBitmaps)
{
    ASSERT_EQ(Load(ThreeMaterialMesh("FACEPLATE.BMP", "TLACITKA.BMP")), S_OK);
    ASSERT_EQ(mesh->GetMaterialCount(), 3u);
    const D3DMATERIAL8 *glass = mesh->GetMaterial(1);
    // The file has no ambient colour, so 0.4 and the alpha of 0.5 can only come from Glass's
    // diffuse.
    EXPECT_FLOAT_EQ(glass->Ambient.r, 0.4f);
    EXPECT_FLOAT_EQ(glass->Ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(mesh->GetMaterial(0)->Power, 8.0f);
    ASSERT_NE(mesh->GetTexture(0), nullptr);
    D3DSURFACE_DESC desc{};
    mesh->GetTexture(0)->GetLevelDesc(0, &desc);
    // At least 640, because a texture may be made larger than its bitmap.
    EXPECT_GE(desc.Width, 640u) << "the 640 x 386 faceplate bitmap";
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_NE(mesh->GetTexture(1), nullptr);
    EXPECT_EQ(mesh->GetTexture(2), nullptr) << "a material without a texture";
    EXPECT_EQ(mesh->GetTexture(3), nullptr) << "past the last material";
}

TEST_F(FileMeshTest, TextureNamesMatchTheBitmapTableOnlyWithTheirExactCase)
{
    testing::internal::CaptureStderr();
    // The load succeeds although neither texture can be made; those materials just have none.
    ASSERT_EQ(Load(ThreeMaterialMesh("tlacitka.bmp", "../secret.png")), S_OK);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mesh->GetTexture(0), nullptr) << "read as an image file, which does not exist";
    EXPECT_EQ(mesh->GetTexture(1), nullptr) << "a name reaching into another folder is not followed";
    EXPECT_NE(said.find("tlacitka.bmp"), std::string::npos);
    EXPECT_NE(said.find("../secret.png"), std::string::npos);
}

TEST_F(FileMeshTest, FileNamedLikeAResourceHidesTheResource)
{
    // The file's content is no image, so a null texture shows that the file was tried and the
    // resource was not used in its place.
    std::ofstream("display1") << "not a picture";
    ASSERT_EQ(Load(ThreeMaterialMesh("DISPLAY1.BMP", "DISPLAY1.BMP")), S_OK);
    EXPECT_EQ(mesh->GetTexture(0), nullptr);
}

TEST_F(FileMeshTest, OpaquePassDrawsAlphaOneAndAboveTransparentPassAllButOne)
{
    ASSERT_EQ(Load(ThreeMaterialMesh("FACEPLATE.BMP", "STOJANEK.BMP")), S_OK);
    EXPECT_EQ(mesh->RenderMesh(device, true, true), E_FAIL) << "before RestoreMesh";
    EXPECT_EQ(null->DrawCount(), 0u);
    ASSERT_EQ(mesh->RestoreMesh(device), S_OK);

    // A recognisable caller's material, to tell whether a pass leaves its own behind.
    D3DMATERIAL8 callers{};
    callers.Diffuse = {0.25f, 0.25f, 0.25f, 1};
    device->SetMaterial(&callers);
    ASSERT_EQ(mesh->RenderMesh(device, false, true), S_OK);
    EXPECT_EQ(null->DrawCount(), 2u) << "alpha 0.5 and 1.5";
    D3DMATERIAL8 inForce{};
    device->GetMaterial(&inForce);
    EXPECT_FLOAT_EQ(inForce.Diffuse.r, 0.25f) << "the transparent pass keeps the caller's material";

    ASSERT_EQ(mesh->RenderMesh(device, true, false), S_OK);
    // The count runs on from the earlier pass: 2 + 2 = 4. The subset with alpha 1.5 is drawn in
    // both passes.
    EXPECT_EQ(null->DrawCount(), 4u) << "alpha 1 and 1.5";
    device->GetMaterial(&inForce);
    EXPECT_FLOAT_EQ(inForce.Diffuse.a, 1.5f) << "the last opaque material stays set";

    ASSERT_EQ(mesh->RenderMesh(device, true, true), S_OK);
    // Both passes together add four draws to the four before.
    EXPECT_EQ(null->DrawCount(), 8u);
    EXPECT_EQ(null->LastDraw().primitiveCount, 1u);
}

// Both passes draw subsets 0 and 2 (opaque), then 1 and 2 (translucent). A redraw from a subset leaves out the
// draws before its first, yet every material is set as the whole passes set it.
TEST_F(FileMeshTest, RenderingFromASubsetLeavesOutTheDrawsBeforeItsFirst)
{
    ASSERT_EQ(Load(ThreeMaterialMesh("FACEPLATE.BMP", "STOJANEK.BMP")), S_OK);
    ASSERT_EQ(mesh->RestoreMesh(device), S_OK);
    const struct {
        DWORD first;
        size_t draws;
    } cases[] = {{0, 4}, {2, 3}, {1, 2}, {3, 0}};
    for (const auto &c : cases) {
        D3DMATERIAL8 callers{};
        // An all-zero material, so the 1.5 found below must have been set by RenderMeshFrom, even
        // in the case with no draws.
        device->SetMaterial(&callers);
        // The device's count runs on through the cases, so each one is measured as a difference.
        const size_t before = null->DrawCount();
        ASSERT_EQ(mesh->RenderMeshFrom(device, c.first), S_OK);
        EXPECT_EQ(null->DrawCount() - before, c.draws) << "from subset " << c.first;
        D3DMATERIAL8 inForce{};
        device->GetMaterial(&inForce);
        EXPECT_FLOAT_EQ(inForce.Diffuse.a, 1.5f) << "from subset " << c.first << ": the last opaque material";
    }
}

TEST_F(FileMeshTest, InvalidatedMeshDrawsNothingUntilRestored)
{
    ASSERT_EQ(Load(ThreeMaterialMesh("FACEPLATE.BMP", "STOJANEK.BMP")), S_OK);
    ASSERT_EQ(mesh->RestoreMesh(device), S_OK);
    auto &base = dynamic_cast<CDeviceBase &>(*device);
    EXPECT_GT(base.LiveDefaultPoolResources(), 0) << "the device copy lives in the default pool";
    EXPECT_EQ(mesh->InvalidateMesh(), S_OK);
    // Direct3D 8 refuses to reset a device while default-pool resources are alive, so none may
    // remain after InvalidateMesh.
    EXPECT_EQ(base.LiveDefaultPoolResources(), 0);
    EXPECT_EQ(mesh->RenderMesh(device, true, true), E_FAIL);
    // Restoring needs no second LoadMesh; the mesh keeps what it loaded from the file.
    ASSERT_EQ(mesh->RestoreMesh(device), S_OK);
    EXPECT_EQ(mesh->RenderMesh(device, true, true), S_OK);
    EXPECT_GT(null->DrawCount(), 0u);
}

// One triangle without a material list. Drawing goes by materials, so with none the render
// succeeds and draws nothing, unlike an unrestored mesh, which fails.
TEST_F(FileMeshTest, MeshWithoutMaterialsDrawsNothing)
{
    ASSERT_EQ(Load("xof 0303txt 0032\nMesh Bare {\n 3;\n 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;;\n 1;\n "
                   "3;0,1,2;;\n}\n"),
              S_OK);
    EXPECT_EQ(mesh->GetMaterialCount(), 0u);
    ASSERT_EQ(mesh->RestoreMesh(device), S_OK);
    EXPECT_EQ(mesh->RenderMesh(device, true, true), S_OK);
    EXPECT_EQ(null->DrawCount(), 0u);
}

TEST_F(FileMeshTest, MissingFileIsReportedOnceAndDrawsNothing)
{
    testing::internal::CaptureStderr();
    mesh = new CFileMesh("CD3DFile_Mesh");
    EXPECT_LT(mesh->LoadMesh(device, "x99-missing.dat"), 0);
    // A second, separate mesh, so the single report cannot be owed to a flag inside one object.
    CFileMesh again("CD3DFile_Mesh");
    EXPECT_LT(again.LoadMesh(device, "x99-missing.dat"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    const size_t first = said.find("x99-missing.dat");
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first match finds only a further report.
    EXPECT_EQ(said.find("x99-missing.dat", first + 1), std::string::npos) << "said once";
    EXPECT_EQ(mesh->RestoreMesh(device), E_FAIL);
    EXPECT_EQ(mesh->RenderMesh(device, true, true), E_FAIL);
    EXPECT_EQ(null->DrawCount(), 0u);
}

TEST_F(FileMeshTest, DestroyedMeshCanBeLoadedAgain)
{
    ASSERT_EQ(Load(ThreeMaterialMesh("FACEPLATE.BMP", "STOJANEK.BMP")), S_OK);
    EXPECT_EQ(mesh->DestroyMesh(), S_OK);
    EXPECT_EQ(mesh->GetMaterialCount(), 0u);
    EXPECT_EQ(mesh->GetTexture(0), nullptr);
    // The file written by Load is still in the scratch folder, so the same object can read it
    // again. Its name outlasts DestroyMesh.
    EXPECT_EQ(mesh->LoadMesh(device, "part.dat"), S_OK);
    EXPECT_EQ(mesh->GetMaterialCount(), 3u);
    EXPECT_STREQ(mesh->GetName(), "CD3DFile_Mesh");
}

} // namespace
