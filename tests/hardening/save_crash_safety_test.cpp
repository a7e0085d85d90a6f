// Crash safety of the saved files: the headless game is killed with SIGKILL at random moments of a run that
// keeps saving settings, the alarm and a high score; every file must then be whole, either as it was before
// the run or as the run wrote it. EGGCATCH_KILL_RUNS sets the number of killed runs (default 8, which keeps the
// test short in a sanitizer build; the kill tally is printed).
#include "tests/support/game_session.h"
#include "tests/support/spawned_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::CScratchFolder;

const char *const kSavedFiles[] = {"x04.dat", "x05.dat", "x1a.dat", "x2a.dat",
                                   "x3a.dat", "x1b.dat", "x2b.dat", "x3b.dat"};

std::string Presses(const char *key, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("1 ") + key + "\n1\n";
    return text;
}

// To the menu, the level and then the detail changed back and forth many times and left one step on (x05.dat
// saved at each press), to the clock, the alarm set to 7:05 and switched off, a game A played at level HARD to
// its end, a name entered (x2a.dat saved), then quit (x04.dat saved).
std::string SavingScript()
{
    std::string script = "1 RETURN\n60\n" + Presses("DOWN", 1);
    for (int i = 0; i < 12; ++i)
        script += Presses("RIGHT", 1) + "30\n" + Presses("LEFT", 1) + "30\n";
    script += Presses("RIGHT", 1) + "30\n" + Presses("DOWN", 1);
    for (int i = 0; i < 12; ++i)
        script += Presses("LEFT", 1) + "30\n" + Presses("RIGHT", 1) + "30\n";
    script += Presses("LEFT", 1) + "30\n" + Presses("UP", 2) + "1 RETURN\n100\n";
    script += "1 F4\n1\n" + Presses("LSHIFT", 7) + Presses("K", 5) + "1 F3\n10\n";
    script += "2 F1\n20000\n" + Presses("K", 1) + Presses("I", 1) + Presses("L", 1) + "1 RETURN\n200\n";
    script += "3000 ESCAPE\n";
    return script;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Files = std::map<std::string, std::string>;

Files ReadSaved(const fs::path &folder)
{
    Files files;
    for (const char *name : kSavedFiles)
        if (fs::exists(folder / name))
            files[name] = ReadFile(folder / name);
    return files;
}

void WriteSaved(const fs::path &folder, const Files &files)
{
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "script.txt")
            fs::remove_all(entry.path());
    for (const auto &[name, text] : files)
        std::ofstream(folder / name, std::ios::binary) << text;
}

class SaveCrashSafety : public testing::Test {
protected:
    pid_t Start(const fs::path &folder) const
    {
        return testsupport::SpawnGame({"--headless", "--workdir", folder.string(), "--seed", "7", "--clock",
                                       "2026-05-05T12:00:00", "--script", (scratch.path / "script.txt").string()});
    }

    static int Wait(pid_t pid) { return testsupport::WaitForGame(pid); }

    CScratchFolder scratch;
};

TEST_F(SaveCrashSafety, EveryFileIsTheOldOrTheNewVersionAfterAKill)
{
    std::ofstream(scratch.path / "script.txt") << SavingScript();
    const fs::path work = scratch.path / "work";
    fs::create_directories(work);

    // The files before a run: a first quit run's defaults, with the alarm at 6:30.
    std::ofstream(scratch.path / "quit.txt") << "1 RETURN\n60\n3000 ESCAPE\n";
    Files before;
    {
        const std::string quit = std::string(EGGCATCH_BINARY_DIR) + "/eggcatch --headless --workdir " + work.string() +
                                 " --script " + (scratch.path / "quit.txt").string() + " 2>/dev/null";
        ASSERT_EQ(std::system(quit.c_str()), 0);
        before = ReadSaved(work);
        before["x04.dat"] = "6 30 1";
    }
    ASSERT_EQ(before.size(), std::size(kSavedFiles));

    // The files after a whole run, and how long one takes.
    WriteSaved(work, before);
    const auto started = std::chrono::steady_clock::now();
    const pid_t whole = Start(work);
    ASSERT_GT(whole, 0);
    ASSERT_EQ(Wait(whole), 0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    const Files after = ReadSaved(work);
    ASSERT_EQ(after.size(), std::size(kSavedFiles));
    // The run must change what it is meant to save, or the test would prove nothing.
    for (const char *name : {"x04.dat", "x05.dat", "x2a.dat"})
        ASSERT_NE(before.at(name), after.at(name)) << name;
    // Seven hours and five minutes on from 6:30, switched off.
    EXPECT_EQ(after.at("x04.dat"), "13 35 0");
    EXPECT_EQ(after.at("x05.dat"), "1 0");

    // x05.dat passes through every level and detail the presses select.
    std::set<std::string> settings;
    for (int level = 0; level <= 2; ++level)
        for (int detail = 0; detail <= 1; ++detail)
            settings.insert(std::to_string(level) + " " + std::to_string(detail));

    const char *runsText = std::getenv("EGGCATCH_KILL_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 8;
    // The kills come at random moments: their seed is printed, and EGGCATCH_KILL_SEED plays the same moments again.
    const char *seedText = std::getenv("EGGCATCH_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : std::random_device{}();
    std::printf("kill seed %u (EGGCATCH_KILL_SEED=%u repeats it)\n", seed, seed);
    SCOPED_TRACE(testing::Message() << "kill seed " << seed);
    std::mt19937 random(seed);
    long spanMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 11 / 10 + 1;
    int killed = 0, changed = 0, run = 0;
    std::map<std::string, int> newSeen;
    // A machine that is less busy than while the whole run was timed ends runs before their kills: until one kill
    // has come while a run was going, there are more runs, up to four times as many.
    for (; run < runs || (killed == 0 && run < 4 * runs); ++run) {
        WriteSaved(work, before);
        const pid_t pid = Start(work);
        ASSERT_GT(pid, 0);
        // Every other kill falls in the last part of the run, where the score and the alarm are saved.
        const long from = run % 2 ? spanMicroseconds / 2 : 0;
        const long delay = from + random() % (spanMicroseconds - from);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(pid, SIGKILL);
        const int status = Wait(pid);
        ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << status;
        killed += status == 128 + SIGKILL;
        // This run took less than its kill's delay: the later kills are drawn within that.
        if (status == 0)
            spanMicroseconds = std::min(spanMicroseconds, delay + 1);
        const Files found = ReadSaved(work);
        bool anyNew = false;
        for (const char *name : kSavedFiles) {
            SCOPED_TRACE(testing::Message() << "run " << run << ", " << name);
            ASSERT_EQ(found.count(name), 1u);
            const std::string &text = found.at(name);
            const bool isOld = text == before.at(name);
            const bool isNew = text == after.at(name) || (std::string(name) == "x05.dat" && settings.count(text));
            EXPECT_TRUE(isOld || isNew) << "'" << text << "'";
            if (!isOld && isNew) {
                ++newSeen[name];
                anyNew = true;
            }
        }
        changed += anyNew;
    }
    std::printf("%d runs, %d killed while running; every file whole after each (%d runs had saved something new:"
                " x04.dat %d, x05.dat %d, x2a.dat %d)\n",
                run, killed, changed, newSeen["x04.dat"], newSeen["x05.dat"], newSeen["x2a.dat"]);
    EXPECT_GT(killed, 0);
}

} // namespace
