// A hang-up, kill's signal and Ctrl+C end the headless game as quitting does, with its saves, within a second:
// the alarm set in the run is in x04.dat afterwards, which only the game's end writes.
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Presses(const char *key, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("1 ") + key + "\n1\n";
    return text;
}

TEST(EndSignals, EndTheGameWithItsSavesWithinASecond)
{
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::CScratchFolder scratch;
        // To the clock, the alarm set to 7:05 and switched off, then a wait far longer than the test.
        std::ofstream(scratch.path / "script.txt") << "1 RETURN\n60\n1 RETURN\n100\n1 F4\n1\n" + Presses("LSHIFT", 7) +
                                                          Presses("K", 5) + "1 F3\n10\n100000000\n";
        // An LCD picture every 300 ticks tells how far the run has come.
        const pid_t pid = testsupport::SpawnGame({"--headless", "--workdir", scratch.path.string(), "--script",
                                                  (scratch.path / "script.txt").string(), "--lcd-out",
                                                  (scratch.path / "lcd").string(), "--lcd-every", "300"},
                                                 (scratch.path / "errors.txt").string());
        ASSERT_GT(pid, 0);
        // The run goes unpaced: once past tick 600 the alarm is set and the long wait has begun.
        const auto started = std::chrono::steady_clock::now();
        while (!fs::exists(scratch.path / "lcd" / "lcd-000600.png") &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(kill(pid, signal), 0);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto took = std::chrono::steady_clock::now() - sent;
        EXPECT_LT(took, std::chrono::seconds(1));
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(scratch.path / "x04.dat");
        std::ostringstream alarm;
        alarm << in.rdbuf();
        EXPECT_EQ(alarm.str(), "7 5 0");
        std::ifstream errorsIn(scratch.path / "errors.txt");
        std::ostringstream errors;
        errors << errorsIn.rdbuf();
        EXPECT_NE(errors.str().find("asked to end from outside"), std::string::npos) << errors.str();
    }
}

} // namespace
