// The strokes of a picture, and the letting go of those a whole covering has hidden.
#include "game/page_picture.h"

#include <utility>

// Queues drawing strokes in order; each public call ends in Add, and only Tile can drop earlier
// ones.
void CPagePicture::Tile(LcdSheet tileSheet, int firstRow, int lastRow)
{
    if (firstRow <= 0 && lastRow >= rows - 1) {
        // Must come before the clear, so numbering runs on: with firstKept 4 and three strokes
        // dropped, the covering stroke becomes number 7.
        firstKept += strokes.size();
        strokes.clear();
    }
    Add({PageStroke::Tiles, tileSheet, RECT{0, firstRow, columns, lastRow + 1}, POINT{0, 0}, {}});
}

void CPagePicture::Copy(LcdSheet sheet, const RECT &rect, const POINT &at)
{
    Add({PageStroke::Copy, sheet, rect, at, {}});
}

void CPagePicture::Write(int x, int y, const char *text)
{
    Add({PageStroke::Text, Display2, RECT{}, POINT{x, y}, text});
}

void CPagePicture::WriteHighlighted(int x, int y, const char *text)
{
    Add({PageStroke::Highlighted, Display3, RECT{}, POINT{x, y}, text});
}

void CPagePicture::Add(PageStroke stroke) { strokes.push_back(std::move(stroke)); }
