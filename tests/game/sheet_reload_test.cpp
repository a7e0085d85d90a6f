// Starting a game reloads the LCD sheets; HARD and EXTREME put the damaged glass into the outer columns.
#include "game_harness.h"

#include "display/sprite_font.h"
#include "game/lcd_panel.h"
#include "support/tables_json.h"

#include <regex>
#include <vector>

using namespace testsupport;

namespace {

struct GlassCopy {
    int source;
    RECT rect;
    int target;
    POINT to;
};

// tools/tables.json "damagedGlass", in its order.
std::vector<GlassCopy> ReadDamagedGlass()
{
    const std::string section = TablesJsonSection("damagedGlass");
    const std::regex entry(
        R"re(\{"n":\d+,"source":"DISPLAY(\d)","rect":\[(\d+),(\d+),(\d+),(\d+)\],"target":"DISPLAY(\d)","point":\[(\d+),(\d+)\]\})re");
    std::vector<GlassCopy> copies;
    for (std::sregex_iterator it(section.begin(), section.end(), entry), stop; it != stop; ++it) {
        const std::smatch &m = *it;
        const auto n = [&](int i) { return std::stoi(m[i]); };
        copies.push_back({n(1), {n(2), n(3), n(4), n(5)}, n(6), {n(7), n(8)}});
    }
    return copies;
}

class SheetReloadTest : public GameHarness {
protected:
    // Chooses the start line and waits until the view has covered and the sheets were reloaded.
    void StartGame(int32_t ofLevel)
    {
        ReachMenu();
        game->level = ofLevel;
        Tick({DIK_RETURN});
        Tick();
        ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == StartUncovering; }), 0);
    }
    uint32_t Sheet(int sheet, int x, int y) const { return PixelAt(scene->sheetSurface[sheet - 1], x, y); }
};

TEST_F(SheetReloadTest, HarderLevelsShowDamagedGlass)
{
    const std::vector<GlassCopy> copies = ReadDamagedGlass();
    ASSERT_EQ(copies.size(), 8u);
    for (int level : {0, 1, 2, 5}) {
        TearDown();
        SetUp();
        StartGame(level);
        SCOPED_TRACE(testing::Message() << "level " << level);
        const bool damaged = level > 0;
        for (const GlassCopy &c : copies) {
            const int w = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
            const struct {
                int dx, dy;
            } corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
            for (const auto &k : corners) {
                const uint32_t expected = damaged ? SheetPixel(c.source, c.rect.left + k.dx, c.rect.top + k.dy)
                                                  : SheetPixel(c.target, c.to.x + k.dx, c.to.y + k.dy);
                EXPECT_EQ(Sheet(c.target, c.to.x + k.dx, c.to.y + k.dy), expected)
                    << "copy to DISPLAY" << c.target << " at " << c.to.x + k.dx << "," << c.to.y + k.dy;
            }
        }
        // The middle column of the LCD and the damaged-glass areas themselves stay as loaded.
        for (int sheet = 1; sheet <= 3; ++sheet)
            for (const POINT p : {POINT{120, 0}, POINT{239, 397}, POINT{317, 200}, POINT{510, 399}, POINT{0, 450}}) {
                EXPECT_EQ(Sheet(sheet, p.x, p.y), SheetPixel(sheet, p.x, p.y))
                    << "DISPLAY" << sheet << " at " << p.x << "," << p.y;
            }
    }
}

TEST_F(SheetReloadTest, PanelFollowsTheNewSheetsAndGoesDark)
{
    ReachMenu();
    game->SwitchOn(LcdSlot::Hare);
    IDirect3DSurface8 *fontNormal = scene->fontSheetSurface[0];
    Tick({DIK_RETURN});
    Tick();
    ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == StartUncovering; }), 0);
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const CLcdSprite *sprite = scene->lcd->Sprite(slot);
        EXPECT_EQ(sprite->onSurface, scene->sheetSurface[Display1]) << slot;
        EXPECT_EQ(sprite->fadeSurface1, scene->sheetSurface[Display2]) << slot;
        EXPECT_EQ(sprite->fadeSurface2, scene->sheetSurface[Display3]) << slot;
        EXPECT_EQ(sprite->target, scene->lcdSurface) << slot;
        // Only the wolf of the current position is lit, with what the clock composed in the same tick
        // (its morning or afternoon mark and the alarm bell); the hare fades out.
        const bool clockMark = slot == LcdSlot::AmMark || slot == LcdSlot::PmMark || slot == LcdSlot::AlarmBell;
        if (slot == LcdWolfSlot(game->eggGame.wolfPos)) {
            EXPECT_TRUE(sprite->IsLit());
        } else if (!clockMark) {
            EXPECT_FALSE(sprite->IsLit()) << slot;
        }
    }
    EXPECT_GT(scene->lcd->Sprite(LcdSlot::Hare)->fade, 0);
    // The font keeps the sheets it was made with.
    EXPECT_EQ(scene->fontSheetSurface[0], fontNormal);
}

TEST_F(SheetReloadTest, ChangingTheLevelInTheMenuLeavesTheSheets)
{
    ReachMenu();
    Tick({DIK_DOWN});
    Tick();
    Tick({DIK_RIGHT});
    Tick();
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(Sheet(1, 0, 0), SheetPixel(1, 0, 0));
    EXPECT_EQ(Sheet(1, 0, 200), SheetPixel(1, 0, 200));
}

} // namespace
