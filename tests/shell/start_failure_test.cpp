// A game that cannot start ends with a failure status and says the cause on standard error: no display to be
// reached, or no OpenGL 3.3 context (with the version the driver offers instead).
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

using testsupport::CScratchFolder;

TEST(StartFailureTest, FatalStartUpFailuresExitWithTheirCause)
{
    const struct {
        const char *environment; // always without a display of its own, so no message box can wait for a click
        const char *arguments;
        const char *cause;
    } cases[] = {
        {"SDL_VIDEODRIVER=nowhere", "", "no X11 or Wayland display could be reached"},
        {"SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0", "", "no OpenGL 3.3 core context"},
        {"SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0", "--headless --renderer gl --random-keys 5",
         "the driver offers OpenGL 3.0"},
    };
    CScratchFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.arguments);
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.environment + " " +
                                    EGGCATCH_BINARY_DIR + "/eggcatch --workdir " + folder.path.string() + " " +
                                    c.arguments + " 2> errors.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        std::ifstream in(folder.path / "errors.txt");
        std::ostringstream errors;
        errors << in.rdbuf();
        EXPECT_NE(errors.str().find(c.cause), std::string::npos) << errors.str();
    }
}

} // namespace
