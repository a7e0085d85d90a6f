// The player's folder on Linux: taken from XDG_DATA_HOME, else HOME, made with its missing parents.
#include "platform/stdio/player_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each table row gets a new folder from mkdtemp, points the two variables below it through
// ScopedEnv, and compares what PlayerDataFolder returns with the row's path and with the disk. A
// second test puts a plain file where a parent folder is needed and expects an empty string. The
// environment is shared by the whole process, so the ScopedEnv objects must stay alive around the
// calls.
bool IsFolder(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        const char *old = std::getenv(name);
        m_had = old != nullptr;
        // The value is copied because setenv and unsetenv may invalidate the pointer that getenv
        // returned.
        if (old)
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was unset and one set to an empty text both leave m_old empty; only
        // m_had tells them apart.
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

struct FolderCase {
    const char *name;
    const char *dataHome; // below the test's temporary folder; null: unset
    const char *home;     // below the test's temporary folder; null: unset
    const char *expected; // below the test's temporary folder; null: no folder
};

const FolderCase Cases[] = {
    {"data home wins", "/data", "/home", "/data/eggcatch"},
    {"missing parents are made", "/a/b/c", "/home", "/a/b/c/eggcatch"},
    {"home without data home", nullptr, "/home", "/home/.local/share/eggcatch"},
    {"relative data home is ignored", "relative", "/home", "/home/.local/share/eggcatch"},
    {"neither", nullptr, nullptr, nullptr},
};

TEST(PlayerFolderTest, FolderFollowsTheEnvironmentAndIsMade)
{
    for (const FolderCase &c : Cases) {
        SCOPED_TRACE(c.name);
        char pattern[] = "/tmp/eggcatch-folder-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        const std::string root = pattern;
        auto below = [&](const char *path) { return path[0] == '/' ? root + path : std::string(path); };
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome ? below(c.dataHome).c_str() : nullptr);
        ScopedEnv home("HOME", c.home ? below(c.home).c_str() : nullptr);

        std::string why;
        const std::string folder = PlayerDataFolder(why);
        if (c.expected) {
            EXPECT_EQ(root + c.expected, folder);
            EXPECT_TRUE(IsFolder(folder));
            EXPECT_EQ(folder, PlayerDataFolder(why)) << "an existing folder is used as it is";
        } else {
            EXPECT_EQ("", folder);
            EXPECT_NE(why.find("set XDG_DATA_HOME or HOME"), std::string::npos) << why;
        }
        ASSERT_EQ(0, system(("rm -rf " + root).c_str()));
    }
}

TEST(PlayerFolderTest, UnmakeableFolderGivesNone)
{
    char pattern[] = "/tmp/eggcatch-folder-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    const std::string file = root + "/plain-file";
    ASSERT_EQ(0, system(("touch " + file).c_str()));
    ScopedEnv dataHome("XDG_DATA_HOME", file.c_str());
    std::string why;
    EXPECT_EQ("", PlayerDataFolder(why));
    // The variable is set: the message names the folder it gave and why it cannot be made, not the variable.
    EXPECT_EQ(why, "the data folder '" + file + "/eggcatch' cannot be made: Not a directory");
    ASSERT_EQ(0, system(("rm -rf " + root).c_str()));
}

} // namespace
