// What the rules write on one of the scene's pictures (the text screen, the score picture): rectangles of the
// sheets and lines of text in the sprite font, in order. The scene paints each stroke once; the strokes before
// the last that covered the whole picture are no longer needed and are let go.
#pragma once

#include "platform/win32/win32_types.h"

#include <cstdint>
#include <string>
#include <vector>

// The LCD sheets, in the scene's sheet order.
enum LcdSheet { Display1 = 0, Display2 = 1, Display3 = 2, SheetCount = 3 };

struct PageStroke {
    enum Kind : uint8_t {
        Tiles,       // the blank tile (480,0)-(512,32) of `sheet` at every 32 x 32 place of `rect` (in tiles)
        Copy,        // `rect` of `sheet` to `at`
        Text,        // `text` in the sprite font at `at`
        Highlighted, // the same from the highlight sheet
    } kind;
    LcdSheet sheet;
    RECT rect;
    POINT at;
    std::string text;
};

class CPagePicture {
public:
    // The picture's size in 32 x 32 tiles.
    CPagePicture(int columns, int rows) : columns(columns), rows(rows) {}

    void Clear(LcdSheet tileSheet) { Tile(tileSheet, 0, rows - 1); }
    // Rows firstRow..lastRow of tiles, all columns.
    void Tile(LcdSheet tileSheet, int firstRow, int lastRow);
    void Copy(LcdSheet sheet, const RECT &rect, const POINT &at);
    void Write(int x, int y, const char *text);
    void WriteHighlighted(int x, int y, const char *text);

    // Strokes are numbered from 0 in the order they were made; those from FirstKept() to Count() are kept.
    uint64_t Count() const { return firstKept + strokes.size(); }
    uint64_t FirstKept() const { return firstKept; }
    const PageStroke &Stroke(uint64_t number) const { return strokes[number - firstKept]; }

private:
    void Add(PageStroke stroke);

    int columns, rows;
    std::vector<PageStroke> strokes;
    uint64_t firstKept = 0;
};
