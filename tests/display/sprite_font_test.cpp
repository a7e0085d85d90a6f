// The sprite font: its glyph table against the machine-readable tables, and where each text's glyphs land.
#include "display/sprite_font.h"

#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

using namespace testsupport;

namespace {

struct JsonGlyph {
    int index;
    RECT cell;
};

// The "glyphs" table of tools/tables.json, by the byte each glyph draws.
std::map<unsigned char, JsonGlyph> ReadJsonGlyphs()
{
    std::ifstream in(EGGCATCH_SOURCE_DIR "/tools/tables.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t start = all.find("\"glyphs\"");
    const size_t end = all.find(']', start);
    const std::string glyphs = all.substr(start, end - start);
    const std::regex entry(
        R"(\{\s*"index": (\d+),\s*"byte": (\d+),\s*"left": (\d+),\s*"top": (\d+),\s*"right": (\d+),\s*"bottom": (\d+)\s*\})");
    std::map<unsigned char, JsonGlyph> table;
    for (std::sregex_iterator it(glyphs.begin(), glyphs.end(), entry), stop; it != stop; ++it) {
        const std::smatch &m = *it;
        table[static_cast<unsigned char>(std::stoi(m[2]))] = {
            std::stoi(m[1]), {std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])}};
    }
    return table;
}

class SpriteFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(holder.device, nullptr);
        normal = MakeSheet(holder.device, 2);
        highlight = MakeSheet(holder.device, 3);
        target = MakeBlank(holder.device, 512, 256);
        font = new CSpriteFont(holder.device, normal, highlight);
    }
    void TearDown() override
    {
        delete font;
        SAFE_RELEASE(target);
        SAFE_RELEASE(highlight);
        SAFE_RELEASE(normal);
    }

    // The picture the rules give for a text written at (x, y) from a sheet, built from the json table.
    std::vector<uint32_t> Expected(int sheet, int x, int y, const std::string &text, int *penEnd) const
    {
        std::vector<uint32_t> pixels(512 * 256, kUntouched);
        int pen = x;
        for (unsigned char c : text) {
            const auto found = json.find(c);
            if (found == json.end()) {
                pen += 12;
                continue;
            }
            const RECT &r = found->second.cell;
            for (int dy = 0; dy < r.bottom - r.top; ++dy)
                for (int dx = 0; dx < r.right - r.left; ++dx)
                    pixels[(y + dy) * 512 + pen + dx] = SheetPixel(sheet, r.left + dx, r.top + dy);
            pen += r.right - r.left + 1;
        }
        *penEnd = pen;
        return pixels;
    }

    CNullDeviceHolder holder;
    IDirect3DSurface8 *normal = nullptr;
    IDirect3DSurface8 *highlight = nullptr;
    IDirect3DSurface8 *target = nullptr;
    CSpriteFont *font = nullptr;
    const std::map<unsigned char, JsonGlyph> json = ReadJsonGlyphs();
};

TEST_F(SpriteFontTest, GlyphTableMatchesTheTables)
{
    ASSERT_EQ(json.size(), 59u);
    for (const auto &[byte, glyph] : json) {
        ASSERT_EQ(font->GlyphOf(byte), glyph.index) << int(byte);
        const RECT &cell = font->Glyph(glyph.index);
        EXPECT_EQ(cell.left, glyph.cell.left) << glyph.index;
        EXPECT_EQ(cell.top, glyph.cell.top) << glyph.index;
        EXPECT_EQ(cell.right, glyph.cell.right) << glyph.index;
        EXPECT_EQ(cell.bottom, glyph.cell.bottom) << glyph.index;
    }
    int glyphs = 0;
    for (int b = 0; b < 256; ++b)
        glyphs += font->GlyphOf(static_cast<unsigned char>(b)) >= 0;
    EXPECT_EQ(glyphs, 59);
}

TEST_F(SpriteFontTest, GlyphsSitSideBySideInTwoBands)
{
    for (int i = 0; i < CSpriteFont::GlyphCount; ++i) {
        const RECT &g = font->Glyph(i);
        const bool letterBand = i <= 25 || i == 58;
        EXPECT_EQ(g.top, letterBand ? 0 : 405) << i;
        EXPECT_EQ(g.bottom, letterBand ? 31 : 436) << i;
        if (i != 25 && i != 57 && i != 58) {
            EXPECT_EQ(g.right, font->Glyph(i + 1).left) << i;
        }
    }
    EXPECT_EQ(font->Glyph(25).right, font->Glyph(58).left);
}

struct PlacementCase {
    const char *text;
    int x, y;
    int advance; // from the rules, where they name it; -1 where only the picture is checked
};

const PlacementCase kPlacements[] = {
    {"", 40, 20, 0},
    {"AB", 10, 20, 19 + 15},
    {"a", 0, 0, 12},
    {" ", 0, 0, 12},
    {"IGRA A", 40, 20, 85},
    {"\xC9", 5, 5, 12},     // upper-case É has no glyph
    {"\xE9", 5, 5, 17},     // lower-case é is glyph 47
    {"\x9E", 300, 100, 13}, // ž, in the letter band
    {"ENTER YOUR NAME: ", 100, 190, -1},
    {"ZADEJ SV\xE9 JM\xE9NO: ", 100, 190, -1},
    {"0123456789.,:;\"<>/", 0, 100, -1},
    {"\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD", 0, 200, -1},
};

TEST_F(SpriteFontTest, TextsLandGlyphByGlyph)
{
    for (const PlacementCase &c : kPlacements) {
        for (int sheet : {2, 3}) {
            SAFE_RELEASE(target);
            target = MakeBlank(holder.device, 512, 256);
            const char *end = sheet == 2 ? font->WriteText(holder.device, target, c.x, c.y, c.text)
                                         : font->WriteHighlighted(holder.device, target, c.x, c.y, c.text);
            EXPECT_EQ(end, c.text + std::string(c.text).size()) << c.text;
            int penEnd = 0;
            const std::vector<uint32_t> expected = Expected(sheet, c.x, c.y, c.text, &penEnd);
            EXPECT_TRUE(ReadPixels(target) == expected) << c.text << " from sheet " << sheet;
            EXPECT_EQ(font->Pen().x, penEnd) << c.text;
            EXPECT_EQ(font->Pen().y, c.y) << c.text;
            if (c.advance >= 0) {
                EXPECT_EQ(font->Pen().x - c.x, c.advance) << c.text;
            }
        }
    }
}

TEST_F(SpriteFontTest, ABPutsGlyphZeroAtTheStartAndGlyphOneAfterIt)
{
    font->WriteText(holder.device, target, 10, 20, "AB");
    const std::vector<uint32_t> pixels = ReadPixels(target);
    EXPECT_EQ(pixels[20 * 512 + 10], SheetPixel(2, 100, 0));
    EXPECT_EQ(pixels[50 * 512 + 27], SheetPixel(2, 117, 30));
    EXPECT_EQ(pixels[20 * 512 + 28], kUntouched); // the pixel between two glyphs
    EXPECT_EQ(pixels[20 * 512 + 29], SheetPixel(2, 118, 0));
    EXPECT_EQ(pixels[51 * 512 + 29], kUntouched); // glyphs are 31 rows high
}

// A blank leaves what was on the target; nothing is cleared behind the text.
TEST_F(SpriteFontTest, BlanksKeepTheTargetsPixels)
{
    font->WriteText(holder.device, target, 0, 0, "W");
    font->WriteText(holder.device, target, 0, 0, " ");
    EXPECT_EQ(ReadPixels(target)[0], SheetPixel(2, 397, 0));
}

// Text running past the target's edge (a long name from a hand-edited score file) is cut at the last glyph
// that fits; nothing is written outside the surface.
TEST_F(SpriteFontTest, GlyphsPastTheEdgeAreLeftOut)
{
    const std::string longName(200, 'W');
    const char *end = font->WriteText(holder.device, target, 300, 70, longName.c_str());
    EXPECT_EQ(end, longName.c_str() + longName.size());
    EXPECT_EQ(font->Pen().x, 300 + 200 * 23);
    const std::vector<uint32_t> pixels = ReadPixels(target);
    // Glyphs at 300, 323, ..., 484 fit (484 + 22 <= 512); the next one at 507 would not.
    EXPECT_EQ(pixels[70 * 512 + 484], SheetPixel(2, 397, 0));
    EXPECT_EQ(pixels[70 * 512 + 505], SheetPixel(2, 418, 0));
    EXPECT_EQ(pixels[70 * 512 + 506], kUntouched);
    EXPECT_EQ(pixels[70 * 512 + 511], kUntouched);
    // Below the bottom edge nothing is drawn either.
    font->WriteText(holder.device, target, 0, 240, "A");
    EXPECT_EQ(ReadPixels(target)[240 * 512], kUntouched);
}

} // namespace
