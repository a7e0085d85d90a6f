// The sprite font: the glyph table of the LCD sheets and the writing of one line of text.
#include "display/sprite_font.h"

#include <algorithm>
#include <iterator>

// Upper-case letters and digits sit side by side in two bands of the sheets; the accented letters are only
// drawn in lower case, so callers pass their lower-case code-page bytes.
// clang-format off
const SpriteGlyph CSpriteFont::kGlyphs[GlyphCount] = {
    {'A', {100, 0, 118, 31}},    {'B', {118, 0, 132, 31}},    {'C', {132, 0, 144, 31}},
    {'D', {144, 0, 162, 31}},    {'E', {162, 0, 176, 31}},    {'F', {176, 0, 185, 31}},
    {'G', {185, 0, 201, 31}},    {'H', {201, 0, 217, 31}},    {'I', {217, 0, 222, 31}},
    {'J', {222, 0, 232, 31}},    {'K', {232, 0, 247, 31}},    {'L', {247, 0, 253, 31}},
    {'M', {253, 0, 274, 31}},    {'N', {274, 0, 291, 31}},    {'O', {291, 0, 306, 31}},
    {'P', {306, 0, 321, 31}},    {'Q', {321, 0, 336, 31}},    {'R', {336, 0, 347, 31}},
    {'S', {347, 0, 361, 31}},    {'T', {361, 0, 370, 31}},    {'U', {370, 0, 385, 31}},
    {'V', {385, 0, 397, 31}},    {'W', {397, 0, 419, 31}},    {'X', {419, 0, 431, 31}},
    {'Y', {431, 0, 446, 31}},    {'Z', {446, 0, 458, 31}},
    {'0', {100, 405, 113, 436}}, {'1', {113, 405, 120, 436}}, {'2', {120, 405, 134, 436}},
    {'3', {134, 405, 149, 436}}, {'4', {149, 405, 163, 436}}, {'5', {163, 405, 177, 436}},
    {'6', {177, 405, 191, 436}}, {'7', {191, 405, 204, 436}}, {'8', {204, 405, 219, 436}},
    {'9', {219, 405, 235, 436}},
    {'.', {235, 405, 241, 436}}, {',', {241, 405, 246, 436}}, {':', {246, 405, 252, 436}},
    {';', {252, 405, 258, 436}}, {'"', {258, 405, 268, 436}}, {'<', {268, 405, 283, 436}},
    {'>', {283, 405, 297, 436}}, {'/', {297, 405, 314, 436}},
    {0xE1, {314, 405, 330, 436}}, // á
    {0xE8, {330, 405, 342, 436}}, // č
    {0xEF, {342, 405, 359, 436}}, // ď
    {0xE9, {359, 405, 375, 436}}, // é
    {0xEC, {375, 405, 390, 436}}, // ě
    {0xED, {390, 405, 397, 436}}, // í
    {0xF2, {397, 405, 413, 436}}, // ň
    {0xF3, {413, 405, 429, 436}}, // ó
    {0xF8, {429, 405, 440, 436}}, // ř
    {0x9A, {440, 405, 454, 436}}, // š
    {0x9D, {454, 405, 463, 436}}, // ť
    {0xFA, {463, 405, 480, 436}}, // ú
    {0xF9, {480, 405, 495, 436}}, // ů
    {0xFD, {495, 405, 510, 436}}, // ý
    {0x9E, {458, 0, 470, 31}},    // ž, which found room only in the letter band
};
// clang-format on

CSpriteFont::CSpriteFont(IDirect3DDevice8 *, IDirect3DSurface8 *normalSheet_, IDirect3DSurface8 *highlightSheet_)
    : normalSheet(normalSheet_), highlightSheet(highlightSheet_)
{
    std::fill(std::begin(glyphIndex), std::end(glyphIndex), static_cast<signed char>(-1));
    for (int i = 0; i < GlyphCount; ++i) {
        glyphs[i] = kGlyphs[i].cell;
        glyphIndex[kGlyphs[i].character] = static_cast<signed char>(i);
    }
}

const char *CSpriteFont::WriteText(IDirect3DDevice8 *device, IDirect3DSurface8 *target, int x, int y, const char *text)
{
    return Write(device, normalSheet, target, x, y, text);
}

const char *CSpriteFont::WriteHighlighted(IDirect3DDevice8 *device, IDirect3DSurface8 *target, int x, int y,
                                          const char *text)
{
    return Write(device, highlightSheet, target, x, y, text);
}

const char *CSpriteFont::Write(IDirect3DDevice8 *device, IDirect3DSurface8 *sheet, IDirect3DSurface8 *target, int x,
                               int y, const char *text)
{
    pen.x = x;
    pen.y = y;
    // Texts are one line without wrapping. A glyph that would reach past the target (a long name from a
    // hand-edited score file, say) is not copied, so nothing is ever written outside the surface.
    D3DSURFACE_DESC desc = {};
    const bool known = target && SUCCEEDED(target->GetDesc(&desc));
    const char *p = text;
    for (; *p; ++p) {
        // The table holds glyph numbers and -1 for none: a signed value on purpose.
        // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c)
        const int g = glyphIndex[static_cast<unsigned char>(*p)];
        if (g < 0) {
            pen.x += BlankAdvance;
            continue;
        }
        const RECT &cell = glyphs[g];
        const LONG width = cell.right - cell.left;
        const LONG height = cell.bottom - cell.top;
        const bool fits = known && pen.x >= 0 && pen.y >= 0 && pen.x + width <= static_cast<LONG>(desc.Width) &&
                          pen.y + height <= static_cast<LONG>(desc.Height);
        if (fits && device && sheet)
            device->CopyRects(sheet, &cell, 1, target, &pen);
        pen.x += width + 1;
    }
    return p;
}
