// Painting the strokes the rules wrote on a picture: the blank tiles, the copied rectangles and the lines of text.
#include "display/game_scene.h"

#include "display/sprite_font.h"

#include <algorithm>
#include <vector>

namespace {

const RECT kBlankTile = {480, 0, 512, 32};
constexpr int kTile = 32;

} // namespace

void CGameScene::PaintPage(IDirect3DDevice8 *device, const CPagePicture &page, IDirect3DSurface8 *target,
                           uint64_t &painted)
{
    // Strokes let go since the last call lay under a covering that is still kept, so nothing they showed remains.
    for (uint64_t number = std::max(painted, page.FirstKept()); number < page.Count(); ++number) {
        const PageStroke &stroke = page.Stroke(number);
        IDirect3DSurface8 *sheet = sheetSurface[stroke.sheet];
        if (!target)
            continue;
        switch (stroke.kind) {
        case PageStroke::Tiles: {
            if (!sheet)
                break;
            // All the tiles in one copy.
            std::vector<RECT> tiles;
            std::vector<POINT> places;
            for (LONG row = stroke.rect.top; row < stroke.rect.bottom; ++row)
                for (LONG column = stroke.rect.left; column < stroke.rect.right; ++column) {
                    tiles.push_back(kBlankTile);
                    places.push_back(POINT{kTile * column, kTile * row});
                }
            device->CopyRects(sheet, tiles.data(), static_cast<UINT>(tiles.size()), target, places.data());
            break;
        }
        case PageStroke::Copy:
            if (sheet)
                device->CopyRects(sheet, &stroke.rect, 1, target, &stroke.at);
            break;
        case PageStroke::Text:
            if (font)
                font->WriteText(device, target, stroke.at.x, stroke.at.y, stroke.text.c_str());
            break;
        case PageStroke::Highlighted:
            if (font)
                font->WriteHighlighted(device, target, stroke.at.x, stroke.at.y, stroke.text.c_str());
            break;
        }
    }
    painted = page.Count();
}
