// The picture key's promise on the real OpenGL device: a tick that leaves the key as it was leaves the frame as
// it was, to the bit, through a tour of the whole game by its keys.
#include "support/game_tour.h"
#include "support/gl_game_session.h"

#include <map>
#include <string>

namespace {

using namespace testsupport;

class EqualKeysFramesTest : public GLGameSession {};

// A run of ticks that keep the key must keep the frame: its second tick's frame is the reference, and the third,
// fourth and every fourth tick after are drawn and compared with it (drawing every tick of a run on the software
// rasterizer would cost minutes).
TEST_F(EqualKeysFramesTest, ATickThatKeepsTheKeyKeepsTheFrame)
{
    uint64_t runKey = scene->PictureKey(*game);
    int runTicks = 0;
    std::vector<DWORD> reference;
    std::string leg;
    std::map<std::string, int> comparedTicks;
    int changedFrames = 0;
    TakeTour(
        *game,
        [&](const HeldKeys &keys) {
            if (Tick(keys))
                return true;
            const uint64_t key = scene->PictureKey(*game);
            if (key != runKey) {
                runKey = key;
                runTicks = 0;
                return false;
            }
            ++runTicks;
            if (runTicks == 1) {
                reference = Frame();
            } else if (runTicks <= 3 || runTicks % 4 == 0) {
                ++comparedTicks[leg];
                if (Frame() != reference && ++changedFrames <= 3)
                    ADD_FAILURE() << leg << ": the key stayed and the frame changed (state " << game->gameState
                                  << ", intro step " << game->intro.introStep << ", menu step " << game->menu.menuStep
                                  << ")";
            }
            return false;
        },
        [&](const char *what) {
            if (*what)
                leg = what;
        });
    EXPECT_EQ(changedFrames, 0);
    // The promise was put to the test in each part of the game, not only where nothing moves.
    for (const char *part :
         {"the intro up to the plate", "the help read", "the first credits read", "the clock at rest",
          "game A caught to a score", "the name entry at rest", "the name read", "the quit's last picture"})
        EXPECT_GT(comparedTicks[part], 0) << part;
}

} // namespace
