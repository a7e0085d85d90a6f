// The command line: where each option of the two modes lands, --help and --version, and options refused by name.
#include "shell/command_line.h"

#include "support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using testsupport::CScratchFolder;

// Checks the command line at two levels. Accepted options go through Read, which puts a program
// name in front as argv[0] and parses inside the test, so the fields of CommandLine can be
// compared one by one. Help, the version and refusals go through RunProgram, which starts the
// built program and returns its exit status with both output streams. The words live only as long
// as Read runs, so text that CommandLine keeps has to be a copy and not a pointer into argv.
bool Read(std::vector<std::string> words, CommandLine &line, int &status)
{
    words.insert(words.begin(), "eggcatch");
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data(), line, status);
}

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// leaves the line ends as they were written.
std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a finished run left behind; status is the exit code, or -1 if there was no normal exit.
struct ProgramRun {
    int status;
    std::string out;
    std::string errors;
};

// The program itself, in the scratch folder, which is also its work folder.
ProgramRun RunProgram(const CScratchFolder &folder, const std::string &arguments)
{
    // The shell splits the arguments into words. The two output files have relative names but are
    // read back through folder.path, so the scratch folder must be the current directory during
    // the call.
    const std::string command = std::string(EGGCATCH_BINARY_DIR) + "/eggcatch --workdir " + folder.path.string() + " " +
                                arguments + " > out.txt 2> errors.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself, so the code has to be taken out
    // of it. No exit code is -1, so that value matches no expectation.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder.path / "out.txt"),
            ReadFile(folder.path / "errors.txt")};
}

// The seed is the largest that fits in 32 bits; one more, 4294967296, is among the refused cases
// below.
TEST(CommandLineTest, WindowOptionsReachTheGame)
{
    CommandLine line;
    int status = -1;
    ASSERT_TRUE(Read({"--workdir", "w", "--seed", "4294967295", "--clock", "2026-05-05T12:34:56", "--record", "r.txt",
                      "--replay", "p.txt", "--state-out", "s.json", "--skip-setup"},
                     line, status));
    EXPECT_FALSE(line.headless);
    EXPECT_EQ(line.run.workDir, "w");
    EXPECT_TRUE(line.game.seedGiven);
    EXPECT_EQ(line.game.seed, 4294967295u);
    EXPECT_TRUE(line.game.clockGiven);
    // The tm fields count years from 1900 and months from 0, so May 2026 is 126 and 4, while the
    // day counts from 1.
    EXPECT_EQ(line.game.clock.tm_year, 126);
    EXPECT_EQ(line.game.clock.tm_mon, 4);
    EXPECT_EQ(line.game.clock.tm_mday, 5);
    EXPECT_EQ(line.game.clock.tm_hour, 12);
    EXPECT_EQ(line.game.clock.tm_min, 34);
    EXPECT_EQ(line.game.clock.tm_sec, 56);
    EXPECT_EQ(line.game.recordPath, "r.txt");
    EXPECT_EQ(line.game.replayPath, "p.txt");
    EXPECT_EQ(line.game.stateOutPath, "s.json");
    EXPECT_TRUE(line.game.skipSetup);
}

TEST(CommandLineTest, NothingGivenMeansTheWindowWithTheTimeAsSeedAndTheRealClock)
{
    CommandLine line;
    int status = -1;
    ASSERT_TRUE(Read({}, line, status));
    EXPECT_FALSE(line.headless);
    // Flags tell whether a seed or clock was given, since no seed value is free to mean absent:
    // --seed 0 is accepted too.
    EXPECT_FALSE(line.game.seedGiven);
    EXPECT_FALSE(line.game.clockGiven);
    EXPECT_TRUE(line.run.workDir.empty());
    EXPECT_FALSE(line.game.skipSetup) << "the device dialog opens as it always did";
    EXPECT_EQ(line.game.renderer, nullptr) << "the window takes the first backend that works";
}

TEST(CommandLineTest, TheWindowDrawsWithTheRendererNamed)
{
    // Goes over the backend table itself, so a backend added there is tested without a change
    // here.
    for (const D3DBackend *backend : D3DBackends()) {
        SCOPED_TRACE(backend->name);
        CommandLine line;
        int status = -1;
        ASSERT_TRUE(Read({"--renderer", backend->name}, line, status));
        EXPECT_FALSE(line.headless);
        // Compares addresses: the parser must hand out the table's own entry, not a copy of it.
        EXPECT_EQ(line.game.renderer, backend);
    }
}

// Options such as --script are refused without --headless, so the parser may not judge them before
// it has seen all the words. Putting --headless last checks just that.
TEST(CommandLineTest, HeadlessOptionsReachTheRunWhereverHeadlessStands)
{
    for (const bool headlessFirst : {true, false}) {
        std::vector<std::string> words = {
            "--script",     "k.txt", "--lcd-out",     "lcd",    "--lcd-every", "3",
            "--draw-every", "2",     "--reset-every", "7",      "--audio",     "--unpaced",
            "--seed",       "0",     "--state-out",   "s.json", "--seed",      "9"};
        words.insert(headlessFirst ? words.begin() : words.end(), "--headless");
        CommandLine line;
        int status = -1;
        ASSERT_TRUE(Read(words, line, status));
        EXPECT_TRUE(line.headless);
        EXPECT_EQ(line.run.scriptPath, "k.txt");
        EXPECT_EQ(line.run.lcdOutDir, "lcd");
        EXPECT_EQ(line.run.lcdEvery, 3);
        EXPECT_EQ(line.run.drawEvery, 2);
        EXPECT_EQ(line.run.resetEvery, 7);
        EXPECT_TRUE(line.run.audio);
        EXPECT_TRUE(line.run.unpaced);
        // No renderer is named here: a headless run then takes the null backend, where the window
        // leaves the pointer null.
        EXPECT_EQ(line.run.renderer, &kNullBackend);
        EXPECT_EQ(line.run.stateOutPath, "s.json");
        EXPECT_EQ(line.run.seed, 9u) << "a repeated option takes its last value";
    }
}

// A refusal means exit status 2, a message on the error stream with the option's name and a
// pointer to --help, and nothing on the standard output.
TEST(CommandLineTest, RefusedOptionsAreNamedAndRunNothing)
{
    const struct {
        const char *arguments;
        const char *named;
    } cases[] = {
        {"--frobnicate", "--frobnicate"},
        {"stray", "stray"},
        {"--seed", "--seed"},
        {"--seed -1", "--seed"},
        {"--seed 4294967296", "--seed"},
        {"--clock 2026-05-05T24:00:00", "--clock"},
        {"--clock 2026-05-05", "--clock"},
        {"--script keys.txt", "--script"},
        {"--renderer vulkan", "--renderer"},
        {"--headless --record keys.txt", "--record"},
        {"--headless --replay keys.txt", "--replay"},
        {"--headless --skip-setup", "--skip-setup"},
        {"--headless --lcd-every 0", "--lcd-every"},
        {"--headless --random-keys 5 --script keys.txt", "--random-keys"},
        {"--headless --renderer null --screenshot shot.png", "--screenshot"},
    };
    // One folder serves all the cases. The output files are written anew by each run, but an
    // x04.dat left by one case would fail the later ones too.
    CScratchFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = RunProgram(folder, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("--help"), std::string::npos) << run.errors;
        EXPECT_EQ(run.out, "");
        // This file stands for a game that was started; its absence shows that the refusal came
        // first.
        EXPECT_FALSE(std::filesystem::exists(folder.path / "x04.dat"));
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionTheKeysTheFilesAndTheEnvironment)
{
    CScratchFolder folder;
    // Asking together with --headless must give the same full text, the window's options included.
    for (const char *asked : {"--help", "-h", "--headless --help"}) {
        SCOPED_TRACE(asked);
        const ProgramRun run = RunProgram(folder, asked);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        // Each piece is looked for on its own, so the order and layout of the help may change, but
        // not the wording of these pieces.
        for (const char *expected : {"--workdir DIR",
                                     "--seed N",
                                     "--clock YYYY-MM-DDTHH:MM:SS",
                                     "--state-out FILE",
                                     "--record FILE",
                                     "--replay FILE",
                                     "--skip-setup",
                                     "--headless",
                                     "--script FILE",
                                     "--random-keys N",
                                     "--lcd-out DIR",
                                     "--lcd-every N",
                                     "--renderer null|gl",
                                     "--screenshot FILE",
                                     "--draw-every N",
                                     "--reset-every N",
                                     "--audio",
                                     "--unpaced",
                                     "--version",
                                     "Left Shift",
                                     "Alt+Enter",
                                     "Gamepad",
                                     "setup.cfg",
                                     "~/.local/share/eggcatch",
                                     "../share/eggcatch/media/",
                                     "XDG_DATA_HOME",
                                     "EGGCATCH_MEDIA",
                                     "EGGCATCH_SENDMAIL",
                                     "EGGCATCH_SCORE_MAIL_TO",
                                     "SDL_VIDEODRIVER"})
            EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "x04.dat")) << "help runs no game";
    }
}

TEST(CommandLineTest, VersionIsTheProjectsVersion)
{
    // Kept in a variable because the match below holds iterators into this string, which must
    // outlive it.
    const std::string cmake = ReadFile(std::string(EGGCATCH_SOURCE_DIR) + "/CMakeLists.txt");
    std::smatch project;
    // The version is taken from the build file when the test runs, so raising it there needs no
    // change here. With VERSION 1.2.3 the group holds 1.2.3 and the program must print "eggcatch
    // 1.2.3" and a line end.
    ASSERT_TRUE(std::regex_search(cmake, project, std::regex(R"(project\(eggcatch VERSION ([0-9.]+))")));
    CScratchFolder folder;
    const ProgramRun run = RunProgram(folder, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "eggcatch " + project[1].str() + "\n");
    EXPECT_EQ(run.errors, "");
}

} // namespace
