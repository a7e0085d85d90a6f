// Crash-safe file replacement: the target holds the old text until Commit, the new text after it.
#include "platform/stdio/atomic_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/eggcatch-atomic-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_dir = pattern;
        m_path = m_dir + "/x04.dat";
        std::ofstream(m_path) << "6 30 1";
    }
    void TearDown() override
    {
        unlink(m_path.c_str());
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
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
        return n;
    }
    std::string m_dir, m_path;
};

TEST_F(AtomicFileTest, OldContentStaysUntilCommit)
{
    CAtomicFile file(m_path.c_str());
    ASSERT_NE(nullptr, file.Stream());
    fprintf(file.Stream(), "7 45 0");
    EXPECT_EQ("6 30 1", Content());
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ("7 45 0", Content());
    EXPECT_EQ(1, FilesInDir());
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesOldFileAndNoTemporary)
{
    {
        CAtomicFile file(m_path.c_str());
        fprintf(file.Stream(), "half");
    }
    EXPECT_EQ("6 30 1", Content());
    EXPECT_EQ(1, FilesInDir());
}

TEST_F(AtomicFileTest, UnwritableFolderFailsCleanly)
{
    CAtomicFile file("/nonexistent-folder/x04.dat");
    EXPECT_EQ(nullptr, file.Stream());
    EXPECT_FALSE(file.Commit());
}

} // namespace
