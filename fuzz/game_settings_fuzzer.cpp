// Fuzz target: x05.dat of any content read by the game object, then the menu driven with keys taken from the
// input and drawn by the scene: values out of range must never pick a table, picture or filter outside its array.
#include "display/game_scene.h"
#include "fuzz/fuzz_support.h"
#include "game/game.h"
#include "platform/dinput8/dinput8_keys.h"

#include <cstring>

namespace {

const int kMenuKeys[] = {DIK_LEFT, DIK_RIGHT, DIK_UP, DIK_DOWN, DIK_RETURN, DIK_ESCAPE, 0, 0};

// The game reads and writes its files in the scratch folder, so the folder comes first.
struct ScratchFolder {
    ScratchFolder() { fuzzsupport::EnterScratchFolder(); }
};
struct GameAndScene : ScratchFolder {
    CGame game{nullptr};
    CGameScene scene{game, fuzzsupport::NullDevice()};
};

GameAndScene &TheGame()
{
    static GameAndScene *both = new GameAndScene;
    return *both;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The settings text ends at the first zero byte; what follows drives the menu.
    const uint8_t *end = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t textSize = end ? static_cast<size_t>(end - data) : size;
    CGame *game = &TheGame().game;
    CGameScene &scene = TheGame().scene;
    IDirect3DDevice8 *device = fuzzsupport::NullDevice();
    fuzzsupport::WriteInput("x05.dat", data, textSize);
    game->level = LevelOriginal;
    game->detail = 1;
    game->ReadSettings();
    const bool inRange = game->level >= LevelOriginal && game->level <= LevelExtreme;
    if ((game->ScoreTableOf(game->level, GameA) != nullptr) != inRange)
        std::abort();
    game->menu.Enter(*game);
    INT levels[CGame::KeyCount];
    for (size_t i = textSize + 1; i < size && i < textSize + 1 + 64; ++i) {
        std::memset(levels, 0, sizeof levels);
        const int key = kMenuKeys[data[i] % 8];
        if (key)
            levels[key] = 1;
        game->SetKeys(levels);
        // Four ticks per key: long enough for the menu latch to see a press and a release.
        for (int t = 0; t < 4; ++t) {
            game->Step();
            scene.Update(*game, device);
        }
    }
    return 0;
}
