// F12's picture: the presented frame of the OpenGL device in a PNG named by date and time, never replacing an
// earlier one.
#include "shell/frame_picture.h"

#include "platform/clock/local_clock.h"
#include "platform/image/image_decoder.h"
#include "support/game_session.h"
#include "support/gl_test_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

bool ReadPng(const std::filesystem::path &path, DecodedImage *image)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is checked first so that bytes[1] exists. A PNG's second byte is 'P', which keeps a
    // picture in another format from passing just because it decodes.
    return bytes.size() > 8 && bytes[1] == 'P' && DecodeImage(bytes.data(), bytes.size(), image);
}

class FramePicture : public testsupport::GLDeviceTest {
protected:
    void SetUp() override
    {
        testsupport::GLDeviceTest::SetUp();
        // The fixed time, 16:05:33, becomes the 160533 in the file names expected below.
        LocalClockSetFixed(testsupport::LocalTime(16, 5, 33));
    }
    void TearDown() override
    {
        // The clock is global, so it goes back to the system's time before the next test.
        LocalClockUseSystem();
        testsupport::GLDeviceTest::TearDown();
    }
    testsupport::CScratchFolder folder;
};

TEST_F(FramePicture, ThePresentedFrameIsSavedUnderItsDateAndTime)
{
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(200, 40, 10), 1.0f, 0), D3D_OK);
    // The picture is taken from the presented frame, so the clear has to be presented before
    // saving.
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const std::string path = SavePresentedPicture(device, folder.path.string());
    EXPECT_EQ(path, (folder.path / "eggcatch-2026-01-15-160533.png").string());
    DecodedImage image;
    ASSERT_TRUE(ReadPng(path, &image));
    ASSERT_EQ(image.width, 64u);
    ASSERT_EQ(image.height, 64u);
    // The middle pixel, index 32 * 64 + 32 = 2080. The mask drops alpha, and 200, 40, 10 are c8,
    // 28, 0a in hexadecimal.
    EXPECT_EQ(image.argb[32 * image.width + 32] & 0xffffffu, 0xc8280au);
}

TEST_F(FramePicture, PicturesOfOneSecondAreCountedNotReplaced)
{
    const std::string first = SavePresentedPicture(device, folder.path.string());
    // The clock stands still, so both pictures want the same name and the second gets "-2".
    const std::string second = SavePresentedPicture(device, folder.path.string());
    EXPECT_EQ(first, (folder.path / "eggcatch-2026-01-15-160533.png").string());
    EXPECT_EQ(second, (folder.path / "eggcatch-2026-01-15-160533-2.png").string());
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    // A folder that does not exist gives an empty path, the sign that nothing was saved.
    EXPECT_EQ(SavePresentedPicture(device, (folder.path / "missing").string()), "");
}

} // namespace
