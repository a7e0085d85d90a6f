// Text written glyph by glyph from the LCD sheets: dark on white from DISPLAY2, light on black from DISPLAY3,
// in code page 1250.
#pragma once

#include "platform/d3d8/d3d8.h"

struct SpriteGlyph {
    unsigned char character; // code page 1250
    RECT cell;               // the same in both sheets
};

class CSpriteFont {
public:
    enum { GlyphCount = 59, BlankAdvance = 12 };
    // The glyph cells of the sheets, in glyph order.
    static const SpriteGlyph kGlyphs[GlyphCount];

    // The surfaces are not owned; the font keeps them even when the sheets are reloaded.
    CSpriteFont(IDirect3DDevice8 *device, IDirect3DSurface8 *normalSheet, IDirect3DSurface8 *highlightSheet);
    CSpriteFont(const CSpriteFont &) = delete;
    CSpriteFont &operator=(const CSpriteFont &) = delete;

    // One line of text with its first glyph's top-left corner at (x, y); returns the end of the text.
    const char *WriteText(IDirect3DDevice8 *device, IDirect3DSurface8 *target, int x, int y, const char *text);
    const char *WriteHighlighted(IDirect3DDevice8 *device, IDirect3DSurface8 *target, int x, int y, const char *text);

    // The glyph of a byte, or -1 for a blank.
    int GlyphOf(unsigned char character) const { return glyphIndex[character]; }
    const RECT &Glyph(int i) const { return glyphs[i]; }
    // Where the next glyph would go.
    POINT Pen() const { return pen; }

private:
    const char *Write(IDirect3DDevice8 *device, IDirect3DSurface8 *sheet, IDirect3DSurface8 *target, int x, int y,
                      const char *text);

    IDirect3DSurface8 *normalSheet;
    IDirect3DSurface8 *highlightSheet;
    RECT glyphs[GlyphCount];
    POINT pen = {0, 0};
    signed char glyphIndex[256];
};
