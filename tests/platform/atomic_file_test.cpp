// Crash-safe file replacement: the target holds the old text until Commit, the new text after it.
#include "platform/stdio/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh folder holding one file with the old text, so a count of 1 from
// FilesInDir means that no temporary is left beside it.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/eggcatch-atomic-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_dir = pattern;
        m_path = m_dir + "/x04.dat";
        std::ofstream(m_path) << "6 30 1";
    }
    void TearDown() override
    {
        unlink(m_path.c_str());
        // rmdir removes only an empty folder, so a test that makes further files has to delete
        // them itself.
        rmdir(m_dir.c_str());
    }
    std::string Content() const
    {
        std::ifstream in(m_path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int FilesInDir() const
    {
        int n = 0;
        DIR *d = opendir(m_dir.c_str());
        // Names starting with a dot are not counted, which leaves out the "." and ".." entries.
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
        return n;
    }
    std::string m_dir, m_path;
};

// A quick file (the state for a reader beside the program) skips only the waits for the disk.
TEST_F(AtomicFileTest, OldContentStaysUntilCommit)
{
    for (const CAtomicFile::Durability durability : {CAtomicFile::Lasting, CAtomicFile::Quick}) {
        SCOPED_TRACE(durability == CAtomicFile::Lasting ? "lasting" : "quick");
        // The pass before has committed "7 45 0", so the old text is put back first; the unnamed
        // stream closes, and so flushes, at the end of this statement.
        std::ofstream(m_path) << "6 30 1";
        CAtomicFile file(m_path.c_str(), durability);
        ASSERT_NE(nullptr, file.Stream());
        fprintf(file.Stream(), "7 45 0");
        EXPECT_EQ("6 30 1", Content());
        EXPECT_TRUE(file.Commit());
        EXPECT_EQ(0, file.Error());
        EXPECT_EQ("7 45 0", Content());
        // The object is still alive here, so Commit itself must have left no temporary, not the
        // destructor.
        EXPECT_EQ(1, FilesInDir());
    }
}

TEST_F(AtomicFileTest, AFailedCommitSaysWhyAndLeavesTheOldFile)
{
    const std::string missing = m_dir + "/nowhere/x04.dat";
    CAtomicFile file(missing.c_str());
    EXPECT_EQ(nullptr, file.Stream());
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ENOENT, file.Error());
    EXPECT_EQ(1, FilesInDir());
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesOldFileAndNoTemporary)
{
    {
        // The inner block ends the object's life without a Commit, so the checks below see what
        // its destructor leaves.
        CAtomicFile file(m_path.c_str());
        fprintf(file.Stream(), "half");
    }
    EXPECT_EQ("6 30 1", Content());
    EXPECT_EQ(1, FilesInDir());
}

// What a killed save leaves behind goes with the next save once it is old; a temporary that may belong to a save
// still under way, and every file that only looks similar, stay.
TEST_F(AtomicFileTest, SaveRemovesTemporariesThatKilledSavesLeftBehind)
{
    // Six letters or digits after "x04.dat.saving-" make a match; seven characters, a dot among
    // them, another target's name or another separator do not. "q0q0q0" matches but is new, so it
    // stays.
    const struct {
        const char *name;
        bool old;
        bool removed;
    } cases[] = {
        {"x04.dat.saving-a1B2c3", true, true},   {"x04.dat.saving-Zz9988", true, true},
        {"x04.dat.saving-q0q0q0", false, false}, {"x04.dat.backup", true, false},
        {"x04.dat.saving-abcdefg", true, false}, {"x04.dat.saving-ab.def", true, false},
        {"x05.dat.saving-a1B2c3", true, false},  {"x04.dat.savingXa1B2c3", true, false},
    };
    for (const auto &c : cases) {
        const std::string path = m_dir + "/" + c.name;
        std::ofstream(path) << "half";
        if (c.old) {
            // Set after the writing, which would otherwise make the file new again; both times go
            // back one hour.
            const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
        }
    }
    CAtomicFile file(m_path.c_str());
    fprintf(file.Stream(), "7 45 0");
    ASSERT_TRUE(file.Commit());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir + "/" + c.name;
        EXPECT_EQ(access(path.c_str(), F_OK) != 0, c.removed);
        unlink(path.c_str());
    }
    EXPECT_EQ("7 45 0", Content());
}

TEST_F(AtomicFileTest, UnwritableFolderFailsCleanly)
{
    CAtomicFile file("/nonexistent-folder/x04.dat");
    EXPECT_EQ(nullptr, file.Stream());
    EXPECT_FALSE(file.Commit());
}

} // namespace
