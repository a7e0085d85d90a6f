// A short soak in every test pass: random keys through the headless game on the OpenGL device, drawn and reset
// now and then, with the mixer playing. In the sanitizer pass this is where memory faults, undefined behaviour
// and leaks of the drawing, reset and sound paths show; tools/soak.sh runs the same for 200,000 ticks.
#include "tests/support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShortSoak, RandomKeysWithDrawingResetsAndSoundRunCleanly)
{
    testsupport::CScratchFolder folder;
    const long kTicks = 3000;
    const std::string command = std::string(EGGCATCH_BINARY_DIR) + "/eggcatch --headless --workdir " +
                                folder.path.string() + " --seed 3 --clock 2026-12-13T23:59:00 --random-keys " +
                                std::to_string(kTicks) +
                                " --renderer gl --draw-every 5 --reset-every 500 --audio --unpaced"
                                " --state-out state.json 2> errors.txt";
    const int raw = std::system(command.c_str());
    const std::string errors = ReadFile(folder.path / "errors.txt");
    ASSERT_TRUE(WIFEXITED(raw)) << errors;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_NE(ReadFile(folder.path / "state.json").find("\"ticks\": " + std::to_string(kTicks) + ","),
              std::string::npos);
}

} // namespace
