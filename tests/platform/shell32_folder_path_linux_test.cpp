// The pictures folder on Linux, from the freedesktop.org user folders: the file's entries read as the rules say,
// and the folder given only when it exists.
#include "platform/shell32/shlobj.h"
#include "platform/shell32/user_dirs.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(UserDirs, EntriesAreReadAsTheFormatAllows)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // An empty expected string means that no folder is given. In the accepted entries a closing
    // slash is dropped and backslash escapes are undone, so \$shots becomes a plain $shots and is
    // not taken for a variable. The key must match as a whole: XDG_PICTURES_DIRS and
    // MY_XDG_PICTURES_DIR are other entries.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/wolf/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Obrázky\"\n", "/home/wolf/Obrázky"},
        {"XDG_PICTURES_DIR=\"/srv/shared pictures/\"\n", "/srv/shared pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" \\$shots\"\n", "/home/wolf/My \"best\" $shots"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/wolf/b"}, // the last one counts
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""}, // the home folder: switched off
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},  // only $HOME itself is replaced
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},     // relative
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},   // unquoted
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""}, // unterminated
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},  // nothing runs, and it is no path
        {"XDG_PICTURES_DIRS=\"/tmp\"\nMY_XDG_PICTURES_DIR=\"/tmp\"\n", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserDirFromConfig(c.text, "XDG_PICTURES_DIR", "/home/wolf"), c.expected) << c.text;
}

// Points XDG_CONFIG_HOME at a scratch folder, so the lookup reads the file a test writes there and
// not that of the user running the tests.
class PicturesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *config = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the value, because a variable set to nothing and one not set both leave
        // previousConfig empty, yet are restored differently.
        hadConfig = config != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        previousConfig = config ? config : "";
        setenv("XDG_CONFIG_HOME", scratch.path.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", previousConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next lookup.
    void WriteUserDirs(const std::string &text) { std::ofstream(scratch.path / "user-dirs.dirs") << text; }
    std::string Lookup(HRESULT *result)
    {
        // Starts with a text no lookup should return, so an empty result proves that the failing
        // call cleared the buffer itself.
        char path[MAX_PATH] = "unchanged";
        *result = SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, path);
        return path;
    }

    testsupport::CScratchFolder scratch;
    bool hadConfig = false;
    std::string previousConfig;
};

TEST_F(PicturesFolder, TheConfiguredFolderIsGivenOnlyWhenItExists)
{
    const std::filesystem::path pictures = scratch.path / "Pictures";
    WriteUserDirs("XDG_PICTURES_DIR=\"" + pictures.string() + "\"\n");
    HRESULT result = S_OK;
    EXPECT_EQ(Lookup(&result), "");
    EXPECT_EQ(result, E_FAIL);
    // Only the folder's existence changes between the two lookups, so the second also shows that
    // the first failure was not remembered.
    std::filesystem::create_directory(pictures);
    EXPECT_EQ(Lookup(&result), pictures.string());
    EXPECT_EQ(result, S_OK);
}

TEST_F(PicturesFolder, NoFileOrNoEntryGivesNoFolder)
{
    HRESULT result = S_OK;
    EXPECT_EQ(Lookup(&result), "");
    EXPECT_EQ(result, E_FAIL);
    // The folder named here exists, so the lookup can fail only because the entry has another key.
    WriteUserDirs("XDG_MUSIC_DIR=\"" + scratch.path.string() + "\"\n");
    EXPECT_EQ(Lookup(&result), "");
    EXPECT_EQ(result, E_FAIL);
    char path[MAX_PATH];
    // An id that is not supported is told apart from a pictures folder that is not there:
    // E_INVALIDARG, not E_FAIL.
    EXPECT_EQ(SHGetFolderPathA(nullptr, 0x0005, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
}

} // namespace
