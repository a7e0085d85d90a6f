// The media-file lookup: the working folder, the name part, the media folder, and the caller's buffer size.
#include "assets/media_file.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using testsupport::CScratchFolder;

void Touch(const std::string &path) { std::ofstream(path) << "x"; }

TEST(FindMediaFileTest, NameInTheWorkingFolderComesBackAsAFullPath)
{
    CScratchFolder folder;
    Touch("pozadi-test.bmp");
    char result[MAX_PATH];
    ASSERT_EQ(FindMediaFile(result, "pozadi-test.bmp"), S_OK);
    EXPECT_EQ(std::string(result), (folder.path / "pozadi-test.bmp").string());
}

TEST(FindMediaFileTest, NameFoundNowhereComesBackUnchangedWithFailure)
{
    CScratchFolder folder;
    char result[MAX_PATH];
    EXPECT_EQ(FindMediaFile(result, "no-such-file.dat"), E_FAIL);
    EXPECT_STREQ(result, "no-such-file.dat");
    EXPECT_EQ(FindMediaFile(nullptr, "x"), E_INVALIDARG);
    EXPECT_EQ(FindMediaFile(result, nullptr), E_INVALIDARG);
}

TEST(FindMediaFileTest, PathWhoseFolderLacksTheFileFallsBackToItsNameHere)
{
    CScratchFolder folder;
    Touch("only-here.dat");
    char result[MAX_PATH];
    ASSERT_EQ(FindMediaFile(result, "elsewhere/only-here.dat"), S_OK);
    EXPECT_STREQ(result, "only-here.dat");
}

TEST(FindMediaFileTest, MediaFolderIsTheLastPlace)
{
    // The build tree's media folder beside the test programs holds the console's meshes.
    CScratchFolder folder;
    ASSERT_STRNE(MediaFolder(), "");
    char result[MAX_PATH];
    ASSERT_EQ(FindMediaFile(result, "x06.dat"), S_OK);
    EXPECT_EQ(std::string(result), std::string(MediaFolder()) + "x06.dat");
    // A file of the same name in the working folder comes first.
    Touch("x06.dat");
    ASSERT_EQ(FindMediaFile(result, "x06.dat"), S_OK);
    EXPECT_EQ(std::string(result), (folder.path / "x06.dat").string());
}

TEST(FindMediaFileTest, PathLongerThanTheCallersBufferIsNotFound)
{
    CScratchFolder folder;
    Touch("a-rather-long-media-file-name.dat");
    char result[8];
    EXPECT_EQ(FindMediaFile(result, "a-rather-long-media-file-name.dat", sizeof(result)), E_FAIL);
    EXPECT_EQ(std::strlen(result), sizeof(result) - 1) << "the unchanged name, cut and terminated";
}

} // namespace
