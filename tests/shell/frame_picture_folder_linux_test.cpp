// Where F12's pictures go on Linux: the pictures folder user-dirs.dirs names, or else the data folder.
#include "shell/frame_picture.h"

#include "support/game_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(FramePictureFolder, WithoutAPicturesFolderTheDataFolderTakesThem)
{
    testsupport::CScratchFolder folder;
    const char *config = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    const std::string previous = config ? config : "";
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    // The configuration folder has no user-dirs.dirs yet, so the working folder is the answer.
    EXPECT_EQ(PictureFolder(), std::filesystem::current_path().string());
    std::filesystem::create_directory(folder.path / "shots");
    std::ofstream(folder.path / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (folder.path / "shots").string() << "\"\n";
    EXPECT_EQ(PictureFolder(), (folder.path / "shots").string());
    // A variable that was unset is removed again, since set but empty is a different state for
    // later tests.
    if (config)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
