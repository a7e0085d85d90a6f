// Materials and lights with their fixed defaults, and textures from files and resources in the managed pool.
#include "assets/d3d_util.h"

#include "support/memory_sheets.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The direction is the position scaled to length 1: the length of (2, -2, 5) is the root of 33,
// about 5.745, so x is 2 / 5.745 = 0.3482 and z is 5 / 5.745 = 0.8704.
TEST(D3DUtilTest, LightFromTwoMinusTwoFive)
{
    D3DLIGHT8 light;
    // Filled with junk first, so a field that MakeLight left unset would not pass for 0.
    std::memset(&light, 0xab, sizeof(light));
    MakeLight(light, D3DLIGHT_DIRECTIONAL, 2, -2, 5);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Position.x, 2);
    EXPECT_FLOAT_EQ(light.Position.z, 5);
    EXPECT_NEAR(light.Direction.x, 0.3482f, 1e-4f);
    EXPECT_NEAR(light.Direction.y, -0.3482f, 1e-4f);
    EXPECT_NEAR(light.Direction.z, 0.8704f, 1e-4f);
    EXPECT_FLOAT_EQ(light.Range, 1000);
    EXPECT_FLOAT_EQ(light.Diffuse.r, 1);
    EXPECT_FLOAT_EQ(light.Diffuse.a, 0);
    EXPECT_FLOAT_EQ(light.Specular.g, 0);
    EXPECT_FLOAT_EQ(light.Ambient.b, 0);
    EXPECT_FLOAT_EQ(light.Attenuation0, 0);
    EXPECT_FLOAT_EQ(light.Phi, 0);
}

// The colour goes to both diffuse and ambient, while specular, emissive and power are expected to
// be 0 despite the junk fill.
TEST(D3DUtilTest, WhiteMaterial)
{
    D3DMATERIAL8 material;
    std::memset(&material, 0xab, sizeof(material));
    MakeMaterial(material, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(material.Diffuse.g, 1);
    EXPECT_FLOAT_EQ(material.Ambient.a, 1);
    EXPECT_FLOAT_EQ(material.Specular.r, 0);
    EXPECT_FLOAT_EQ(material.Emissive.a, 0);
    EXPECT_FLOAT_EQ(material.Power, 0);
}

class TextureLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(device, nullptr); }
    // Runs before the members are destroyed, so the texture is released while the holder still
    // exists, also when a test stops early.
    void TearDown() override { SAFE_RELEASE(texture); }
    testsupport::CScratchFolder folder;
    testsupport::CNullDeviceHolder holder;
    // Initialised from holder, which therefore has to be declared above it.
    IDirect3DDevice8 *device = holder.device;
    IDirect3DTexture8 *texture = nullptr;
};

TEST_F(TextureLoadTest, ResourceAndMediaFileMakeManagedTexturesOfTheirSize)
{
    ASSERT_EQ(LoadTextureFromResource(device, "shadow", &texture, D3DFMT_UNKNOWN), D3D_OK);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 128u);
    EXPECT_EQ(desc.Height, 64u);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // The next load overwrites the pointer, so the first texture is released here.
    SAFE_RELEASE(texture);
    // pozadi.bmp is found in the game's media folder.
    ASSERT_EQ(LoadTextureFromFile(device, "pozadi.bmp", &texture, D3DFMT_UNKNOWN), D3D_OK);
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_GT(texture->GetLevelCount(), 1u) << "a mip chain";
}

TEST_F(TextureLoadTest, NameFoundNowhereFailsAndSaysSo)
{
    testing::internal::CaptureStderr();
    EXPECT_LT(LoadTextureFromFile(device, "nowhere.bmp", &texture, D3DFMT_UNKNOWN), 0);
    EXPECT_LT(LoadTextureFromResource(device, "nowhere", &texture, D3DFMT_UNKNOWN), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("nowhere.bmp"), std::string::npos);
    // The quotes matter: a bare nowhere would also match the message about nowhere.bmp.
    EXPECT_NE(said.find("\"nowhere\""), std::string::npos);
    texture = nullptr;
}

} // namespace
