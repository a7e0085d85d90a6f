// Test support for the game object: a CGame on the null device in a fresh working directory, with synthetic
// LCD sheets whose pixels name their origin and small plate pictures told apart by their width.
#pragma once

#include "display/game_scene.h"
#include "display/quad.h"
#include "game/game.h"
#include "game/menu_stages.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/win32/resource_table.h"
#include "platform/win32/resources.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testsupport {

// The plate pictures the intro and menus show; each synthetic one is 8 pixels high and 8 * (index + 1) wide.
inline const char *const kPlatePictures[] = {"T2", "T3", "T4", "T5", "HELP", "1CR", "2CR", "3CR"};

class GameHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/gameharness.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        char *cwd = getcwd(nullptr, 0);
        oldDir = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const std::vector<uint8_t> bmp = MakeBmp(512, 512,
                                                     [sheet](int x, int y) { return SheetPixel(sheet, x, y); });
            SetResourceOverride(RT_BITMAP, ("DISPLAY" + std::to_string(sheet)).c_str(), bmp.data(),
                                static_cast<DWORD>(bmp.size()));
        }
        int index = 0;
        for (const char *name : kPlatePictures) {
            const std::vector<uint8_t> bmp = MakeBmp(8 * (++index), 8, [](int, int) { return 0x808080u; });
            SetResourceOverride(RT_BITMAP, name, bmp.data(), static_cast<DWORD>(bmp.size()));
        }
        const std::vector<uint8_t> score = MakeBmp(256, 128, [](int, int) { return kUntouched; });
        SetResourceOverride(RT_BITMAP, "SCORE", score.data(), static_cast<DWORD>(score.size()));
        ASSERT_NE(holder.device, nullptr);
        BeforeGame();
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, holder.device);
    }

    void TearDown() override
    {
        scene.reset();
        game.reset();
        ClearResourceOverrides();
        EXPECT_EQ(chdir(oldDir.c_str()), 0);
        std::system(("rm -rf " + dir).c_str());
    }

    // Files to lay out in the working directory before the game starts.
    virtual void BeforeGame() {}

    // One tick with exactly these keys held; true when the game asks to quit.
    bool Tick(std::initializer_list<int> held = {})
    {
        INT levels[CGame::KeyCount] = {};
        for (int key : held)
            levels[key] = 1;
        game->SetKeys(levels);
        const bool quit = game->Step();
        scene->Update(*game, holder.device);
        return quit;
    }
    void Ticks(int count, std::initializer_list<int> held = {})
    {
        for (int i = 0; i < count; ++i)
            Tick(held);
    }
    // Runs idle ticks until the condition holds; the ticks it took, or -1 after `limit` ticks.
    template <typename Condition>
    int TicksUntil(Condition condition, int limit = 5000)
    {
        for (int n = 1; n <= limit; ++n) {
            Tick();
            if (condition())
                return n;
        }
        return -1;
    }

    // Skips the intro and waits at the menu's top level with the view clear.
    void ReachMenu()
    {
        Tick({DIK_RETURN});
        ASSERT_GT(
            TicksUntil([&] { return game->gameState == Menu && game->menu.menuStep == MenuTop && FadeLevel() == 0; }),
            0);
        Tick();
    }

    int FadeLevel() const { return game->fade.Level(); }

    // The plate picture shown, by its width; "" for none.
    std::string PlatePicture() const
    {
        if (!scene->plateTexture)
            return "";
        D3DSURFACE_DESC desc = {};
        scene->plateTexture->GetLevelDesc(0, &desc);
        const UINT index = desc.Width / 8;
        return desc.Height == 8 && index >= 1 && index <= 8 ? kPlatePictures[index - 1] : "?";
    }

    static void ExpectCorners(const CQuad *quad, const QuadCorners &corners, const char *what)
    {
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad->Vertex(i).x, corners[i].x) << what << " corner " << i;
            EXPECT_FLOAT_EQ(quad->Vertex(i).y, corners[i].y) << what << " corner " << i;
            EXPECT_FLOAT_EQ(quad->Vertex(i).z, corners[i].z) << what << " corner " << i;
        }
    }

    std::string ReadFile(const char *name) const
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const char *name, const std::string &content) const
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << content;
    }

    uint32_t ScreenPixel(int x, int y) const { return PixelAt(scene->screenSurface, x, y); }

    CNullDeviceHolder holder;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
    std::string dir;
    std::string oldDir;
};

} // namespace testsupport
