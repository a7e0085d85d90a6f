// The menu page: every line and value picture from the right sheet at the right place, in both languages.
#include "game_harness.h"

#include "support/tables_json.h"

#include <map>
#include <regex>

using namespace testsupport;

namespace {

// One picture: its rectangle in the sheet, with right and bottom exclusive, and the text screen
// point where its top-left corner lands.
struct Art {
    RECT rect;
    POINT to;
};
// The same line or value in both languages; language 0 uses en, and the tests take cz otherwise.
struct Piece {
    Art en, cz;
};

// tools/tables.json "menuPage", by line name ("0start", "1level", "level0value", ...).
std::map<std::string, Piece> ReadMenuPage()
{
    const std::string section = TablesJsonSection("menuPage");
    // Six numbers are captured per language: left, top, right, bottom, then the target x and y.
    // There is no room for whitespace or a minus sign in the pattern.
    const std::string art = R"(\{"rect":\[(\d+),(\d+),(\d+),(\d+)\],"to":\[(\d+),(\d+)\]\})";
    const std::regex entry("\\{\"line\":\"([^\"]*)\",\"en\":" + art + ",\"cz\":" + art + "\\}");
    std::map<std::string, Piece> page;
    // An entry that does not fit the pattern is passed over silently; the size check in the test
    // below notices the gap. The iterator refers to both the section and the regex, so they must
    // outlive the loop.
    for (std::sregex_iterator it(section.begin(), section.end(), entry), stop; it != stop; ++it) {
        const std::smatch &m = *it;
        const auto n = [&](int i) { return std::stoi(m[i]); };
        // Group 1 is the line name, 2 to 7 belong to English and 8 to 13 to Czech.
        page[m[1]] = {{{n(2), n(3), n(4), n(5)}, {n(6), n(7)}}, {{n(8), n(9), n(10), n(11)}, {n(12), n(13)}}};
    }
    return page;
}

class MenuPageTest : public GameHarness {
protected:
    // The piece's top-left and top-right pixels come from the sheet's rectangle corners.
    void ExpectPiece(const Piece &piece, int sheet, const std::string &what)
    {
        const Art &art = game->language == 0 ? piece.en : piece.cz;
        // Checking both ends of the top row catches a wrong width as well as a wrong origin, since
        // each sheet pixel names where it came from.
        const int w = art.rect.right - art.rect.left;
        EXPECT_EQ(ScreenPixel(art.to.x, art.to.y), SheetPixel(sheet, art.rect.left, art.rect.top)) << what;
        EXPECT_EQ(ScreenPixel(art.to.x + w - 1, art.to.y), SheetPixel(sheet, art.rect.right - 1, art.rect.top)) << what;
    }
    // What the blank tile leaves at a point of the text screen.
    uint32_t Tile(int x, int y) const { return SheetPixel(2, 480 + x % 32, y % 32); }

    // Read while the fixture is constructed, which is before SetUp changes the working directory.
    const std::map<std::string, Piece> page = ReadMenuPage();
};

// The index is the menuCursor value that selects the line, so the order matters.
const char *const kLines[6] = {"0start", "1level", "2detail", "3highscores", "4credits", "5help"};

TEST_F(MenuPageTest, LinesAndValuesComeFromTheirSheets)
{
    // Six lines, three level values and two detail values make 11.
    ASSERT_EQ(page.size(), 11u);
    for (int language : {0, 1})
        for (int cursor = 0; cursor < 6; ++cursor)
            for (int level = 0; level < 3; ++level)
                for (int detail = 0; detail < 2; ++detail) {
                    game->language = language;
                    game->menu.menuCursor = cursor;
                    game->level = level;
                    game->detail = detail;
                    game->menu.DrawPage(*game);
                    // DrawPage only changes the game's side; the scene has to be updated before
                    // the pixels show the new page.
                    scene->Update(*game, holder.device);
                    const std::string what = "language " + std::to_string(language) + " cursor " +
                                             std::to_string(cursor) + " level " + std::to_string(level) + " detail " +
                                             std::to_string(detail);
                    for (int line = 0; line < 6; ++line)
                        ExpectPiece(page.at(kLines[line]), line == cursor ? 3 : 2, what + " line " + kLines[line]);
                    // A value is highlighted together with its line: with the cursor at 1 the
                    // level value comes from sheet 3, otherwise from sheet 2.
                    ExpectPiece(page.at("level" + std::to_string(level) + "value"), cursor == 1 ? 3 : 2, what);
                    ExpectPiece(page.at("detail" + std::to_string(detail) + "value"), cursor == 2 ? 3 : 2, what);
                    // Everything else is the blank tile of DISPLAY2.
                    EXPECT_EQ(ScreenPixel(0, 0), Tile(0, 0)) << what;
                    EXPECT_EQ(ScreenPixel(511, 255), Tile(511, 255)) << what;
                    // This is one pixel left of the start line at x 168. The tile repeats every 32
                    // pixels, so 167 % 32 = 7 gives sheet column 487.
                    EXPECT_EQ(ScreenPixel(167, 10), Tile(167, 10)) << what;
                }
}

// The settings file is taken without range checks, so the page can meet such values and must leave
// their places blank.
TEST_F(MenuPageTest, OutOfRangeValuesShowNoPicture)
{
    struct Case {
        int language, level, detail;
    };
    // Level 3 and detail 2 are the first values past the end; the negative ones test the other
    // side.
    for (const Case &c : {Case{0, 5, -1}, Case{1, 5, -1}, Case{0, -3, 2}, Case{1, 3, 7}}) {
        game->language = c.language;
        game->menu.menuCursor = 0;
        game->level = c.level;
        game->detail = c.detail;
        game->menu.DrawPage(*game);
        scene->Update(*game, holder.device);
        const Art &levelArt = c.language == 0 ? page.at("level0value").en : page.at("level0value").cz;
        const Art &detailArt = c.language == 0 ? page.at("detail0value").en : page.at("detail0value").cz;
        EXPECT_EQ(ScreenPixel(levelArt.to.x, levelArt.to.y), Tile(levelArt.to.x, levelArt.to.y));
        EXPECT_EQ(ScreenPixel(detailArt.to.x + 2, detailArt.to.y + 1), Tile(detailArt.to.x + 2, detailArt.to.y + 1));
        // Only the value picture is dropped; the line's own text is still drawn, unhighlighted
        // because the cursor is at 0.
        ExpectPiece(page.at("1level"), 2, "level line");
    }
}

} // namespace
