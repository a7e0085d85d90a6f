// Two copies of the game on one data folder, each reaching a new high score at nearly the same moment: both
// scores must be in the table afterwards, every time. Real processes, started a random few milliseconds apart
// so that their saves meet in every order and overlap. EGGCATCH_TWO_COPIES_ROUNDS sets the rounds (default 24);
// the tally is printed.
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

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
    return testsupport::SpawnGame({"--headless", "--workdir", work.string(), "--seed", std::to_string(seed), "--clock",
                                   "2026-05-05T12:00:00", "--script", script.string()});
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
    const int rounds = roundsText ? static_cast<int>(std::strtol(roundsText, nullptr, 10)) : 24;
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
        ASSERT_EQ(testsupport::WaitForGame(first), 0);
        ASSERT_EQ(testsupport::WaitForGame(second), 0);
        const std::string table = ReadFile(work / "x1a.dat");
        const bool both = table.find("A\t3\n") != std::string::npos && table.find("B\t2\n") != std::string::npos;
        EXPECT_TRUE(both) << table;
        kept += both;
    }
    std::printf("%d rounds of two copies saving at once: both new scores kept in %d\n", rounds, kept);
}

} // namespace
