// Two copies of the game on one data folder, each reaching a new high score at nearly the same moment: both
// scores must be in the table afterwards, every time. Real processes, started a random few milliseconds apart
// so that their saves meet in every order and overlap. EGGCATCH_TWO_COPIES_ROUNDS sets the rounds (default 24);
// the tally is printed.
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// To the clock, a game A at ORIGINAL played to its end with the wolf left where it stands, a one-letter name,
// then quit.
std::string GameScript(char letter)
{
    return std::string("1 RETURN\n60\n1 RETURN\n100\n2 F1\n20000\n1 ") + letter + "\n1\n1 RETURN\n200\n3000 ESCAPE\n";
}

pid_t Start(const fs::path &work, const fs::path &script, int seed)
{
    const std::string program = std::string(EGGCATCH_BINARY_DIR) + "/eggcatch";
    const std::string workText = work.string(), scriptText = script.string(), seedText = std::to_string(seed);
    const char *argv[] = {program.c_str(), "--headless",       "--workdir", workText.c_str(),
                          "--seed",        seedText.c_str(),   "--clock",   "2026-05-05T12:00:00",
                          "--script",      scriptText.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TwoCopies, BothNewHighScoresAreKept)
{
    testsupport::CScratchFolder scratch;
    const fs::path work = scratch.path / "work";
    std::ofstream(scratch.path / "a.txt") << GameScript('A');
    std::ofstream(scratch.path / "b.txt") << GameScript('B');

    const char *roundsText = std::getenv("EGGCATCH_TWO_COPIES_ROUNDS");
    const int rounds = roundsText ? std::atoi(roundsText) : 24;
    const unsigned seed = std::random_device{}();
    std::printf("offset seed %u\n", seed);
    SCOPED_TRACE(testing::Message() << "offset seed " << seed);
    std::mt19937 random(seed);
    int kept = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        fs::remove_all(work);
        fs::create_directories(work);
        // Seeds whose games score: both copies reach a high score of the fresh table.
        const pid_t first = Start(work, scratch.path / "a.txt", 3);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        const pid_t second = Start(work, scratch.path / "b.txt", 5);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        ASSERT_EQ(Wait(first), 0);
        ASSERT_EQ(Wait(second), 0);
        const std::string table = ReadFile(work / "x1a.dat");
        const bool both = table.find("A\t3\n") != std::string::npos && table.find("B\t2\n") != std::string::npos;
        EXPECT_TRUE(both) << table;
        kept += both;
    }
    std::printf("%d rounds of two copies saving at once: both new scores kept in %d\n", rounds, kept);
}

} // namespace
