// Every fault a player's file may meet, against the one save path: the file missing, unreadable (permission,
// an I/O error on open or on read), a folder, a named pipe, a link to /dev/zero or a huge file where it should
// be, and the disk refusing the write, the flush or the move. For each: what lies on disk afterwards, what the
// player was told, and that the new score lands once the fault is gone. Faults the test cannot make for real
// (a root user reads any file; no disk fills on request) are injected through the file steps' seam. The table of
// outcomes is printed.
#include "game/score_table.h"
#include "platform/stdio/file_faults.h"
#include "platform/stdio/file_notices.h"
#include "platform/stdio/player_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::CScratchFolder;

const char kTable[] = "x2a.dat";

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Told()
{
    std::string all;
    for (const std::string &problem : TakeFileProblems())
        all += (all.empty() ? "" : " / ") + problem;
    return all;
}

// The names in the working folder, sorted.
std::vector<std::string> FolderEntries()
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where the fault strikes: while the table is read at the start, or while the new score is saved.
enum class When { Load, Save };

struct FaultCase {
    const char *name;
    When when;
    // Lays the fault in the folder, which holds a good table of ANNA 50 and BOB 40.
    std::function<void()> make;
    // Takes it away again (an injected fault, a special file where the table was).
    std::function<void()> mend;
    // What the table was at load: true for the good table, false for the empty one.
    bool loadedGood;
    // What is on disk after the new score: "old" (untouched), "special" (the special file as it was), "new".
    const char *onDiskAfterSave;
    // A part of what the player is told, or "" for nothing.
    const char *told;
};

void Inject(FileStep step, int error) { InjectFileFault(step, error); }
void ClearFaults()
{
    for (int step = 0; step < static_cast<int>(FileStep::Count); ++step)
        InjectFileFault(static_cast<FileStep>(step), 0);
}
void RemoveTable() { fs::remove_all(kTable); }

const FaultCase kCases[] = {
    {"no such file", When::Load, RemoveTable, [] {}, false, "new", ""},
    {"permission denied", When::Load, [] { Inject(FileStep::Open, EACCES); }, ClearFaults, false, "old",
     "Permission denied"},
    {"I/O error on open", When::Load, [] { Inject(FileStep::Open, EIO); }, ClearFaults, false, "old",
     "Input/output error"},
    {"I/O error on read", When::Load, [] { Inject(FileStep::Read, EIO); }, ClearFaults, false, "old",
     "Input/output error"},
    {"a directory", When::Load, [] { RemoveTable(), fs::create_directory(kTable); }, RemoveTable, false, "special",
     "it is a folder"},
    {"a named pipe", When::Load, [] { RemoveTable(), mkfifo(kTable, 0644); }, RemoveTable, false, "special",
     "it is not a regular file"},
    {"a link to /dev/zero", When::Load, [] { RemoveTable(), fs::create_symlink("/dev/zero", kTable); }, RemoveTable,
     false, "special", "it is not a regular file"},
    {"a huge file", When::Load, [] { fs::resize_file(kTable, 100 << 20); }, [] {}, false, "new", ""},
    {"disk full on write", When::Save, [] { Inject(FileStep::Write, ENOSPC); }, ClearFaults, true, "old",
     "No space left on device"},
    {"I/O error on fsync", When::Save, [] { Inject(FileStep::Sync, EIO); }, ClearFaults, true, "old",
     "Input/output error"},
    {"read-only on rename", When::Save, [] { Inject(FileStep::Rename, EROFS); }, ClearFaults, true, "old",
     "Read-only file system"},
};

class PlayerFileFaults : public testing::Test {
protected:
    void TearDown() override
    {
        ClearFaults();
        SaveOwedScores();
        TakeFileProblems();
    }
};

TEST_F(PlayerFileFaults, NoFaultLosesAScoreOrAnOldTable)
{
    std::printf("%-22s | %-44s | %s\n", "fault", "on disk afterwards", "told");
    for (const FaultCase &c : kCases) {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        TakeFileProblems();
        std::string good;
        {
            CScoreTable table(kTable, 5);
            table.Insert("BOB", 40);
            table.Insert("ANNA", 50);
            good = ReadBytes(kTable);
        }
        if (c.when == When::Load)
            c.make();
        const auto started = std::chrono::steady_clock::now();
        CScoreTable table(kTable, 5);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "the start waited";
        EXPECT_EQ(table.entries[0].name, c.loadedGood ? "ANNA" : "<EMPTY>");
        if (c.when == When::Save)
            c.make();
        table.Insert("NEW", 77);
        // The new score shows whatever became of its save.
        EXPECT_EQ(table.entries[0].name, "NEW");
        const std::string told = Told();
        if (*c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        } else {
            EXPECT_EQ(told, "");
        }

        std::string onDisk;
        const std::string after = c.onDiskAfterSave;
        if (after == "old") {
            EXPECT_EQ(ReadBytes(kTable), good);
            EXPECT_TRUE(table.Owed());
            onDisk = "the old table, untouched; the score owed";
        } else if (after == "special") {
            EXPECT_FALSE(fs::is_regular_file(kTable));
            EXPECT_TRUE(table.Owed());
            onDisk = "the special file, untouched; the score owed";
        } else {
            EXPECT_FALSE(table.Owed());
            CScoreTable reloaded(kTable, 5);
            EXPECT_EQ(reloaded.entries[0].name, "NEW");
            onDisk = "the new score saved";
        }
        // A damaged file is kept beside, whole.
        if (std::string(c.name) == "a huge file") {
            EXPECT_EQ(fs::file_size(std::string(kTable) + ".damaged"), 100u << 20);
            onDisk += ", the old file kept as x2a.dat.damaged";
        }
        // No temporary is left behind.
        for (const std::string &entry : FolderEntries())
            EXPECT_EQ(entry.find(".saving-"), std::string::npos) << entry;
        std::printf("%-22s | %-44s | %s\n", c.name, onDisk.c_str(), told.empty() ? "nothing" : told.c_str());

        // Once the fault is gone, the next save lands the owed score without losing the old table.
        c.mend();
        EXPECT_TRUE(SaveOwedScores());
        CScoreTable mended(kTable, 5);
        EXPECT_EQ(mended.entries[0].name, "NEW");
        if (after == "old") {
            EXPECT_EQ(mended.entries[1].name, "ANNA");
        }
        EXPECT_FALSE(mended.Owed());
    }
}

TEST_F(PlayerFileFaults, ADamagedTableIsKeptBesideBeforeTheReset)
{
    CScratchFolder folder;
    std::string good;
    {
        CScoreTable table(kTable, 5);
        table.Insert("ANNA", 50);
        good = ReadBytes(kTable);
    }
    // One digit of the check line changed, four times: the newest three damaged versions are kept.
    std::vector<std::string> damaged;
    for (char digit : {'1', '2', '3', '4'}) {
        std::string bytes = good;
        bytes[bytes.size() - 2] = bytes[bytes.size() - 2] == digit ? '0' : digit;
        std::ofstream(kTable, std::ios::binary) << bytes;
        damaged.push_back(bytes);
        CScoreTable table(kTable, 5);
        EXPECT_EQ(table.entries[0].name, "<EMPTY>");
    }
    EXPECT_EQ(ReadBytes("x2a.dat.damaged"), damaged[3]);
    EXPECT_EQ(ReadBytes("x2a.dat.damaged-2"), damaged[2]);
    EXPECT_EQ(ReadBytes("x2a.dat.damaged-3"), damaged[1]);
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"x2a.dat", "x2a.dat.damaged", "x2a.dat.damaged-2", "x2a.dat.damaged-3"}));
    // As the description has it, the reset says nothing.
    EXPECT_EQ(Told(), "");
}

TEST_F(PlayerFileFaults, SettingsThatCannotBeReadAreNeverWrittenOver)
{
    CScratchFolder folder;
    fs::create_directory("x04.dat");
    const PlayerFile read = ReadPlayerSettings("x04.dat", "the alarm");
    EXPECT_EQ(read.kind, PlayerFile::Unreadable);
    EXPECT_FALSE(SavePlayerFile("x04.dat", "7 5 0", "the alarm cannot be saved"));
    const std::string told = Told();
    EXPECT_NE(told.find("the alarm cannot be read"), std::string::npos) << told;
    EXPECT_NE(told.find("not written over: it is a folder"), std::string::npos) << told;
    EXPECT_TRUE(fs::is_directory("x04.dat"));
    // Its bytes wait for the next save: once the folder is gone they land.
    fs::remove("x04.dat");
    EXPECT_TRUE(SaveOwedFiles());
    EXPECT_EQ(ReadBytes("x04.dat"), "7 5 0");
}

TEST_F(PlayerFileFaults, AFailedSettingsSaveIsToldOnceAndRetriedWithTheNextSave)
{
    CScratchFolder folder;
    InjectFileFault(FileStep::Write, ENOSPC);
    EXPECT_FALSE(SavePlayerFile("x05.dat", "1 0", "the level and detail cannot be saved"));
    EXPECT_FALSE(SavePlayerFile("x05.dat", "2 0", "the level and detail cannot be saved"));
    const std::string told = Told();
    EXPECT_EQ(told, FileProblemText(PlayerFilePath("x05.dat"),
                                    "the level and detail cannot be saved; kept, to be saved again later",
                                    "No space left on device"));
    EXPECT_FALSE(fs::exists("x05.dat"));
    InjectFileFault(FileStep::Write, 0);
    // The next save of another file takes the owed one with it, in its latest version.
    EXPECT_TRUE(SavePlayerFile("x04.dat", "0 0 1", "the alarm cannot be saved"));
    EXPECT_EQ(ReadBytes("x05.dat"), "2 0");
    EXPECT_TRUE(SaveOwedFiles());
}

} // namespace
