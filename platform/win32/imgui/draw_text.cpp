// The loading text, drawn before any device exists: a device context is a white canvas the size of the client
// area, text is set in Dear ImGui's built-in font, and releasing the context shows the canvas in the window.
#include "platform/win32/sdl/window_object.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <cstring>
#include <string>

// What an HDC points to. It owns the canvas from GetDC until ReleaseDC frees both.
struct HDC__ {
    HWND window;
    SDL_Surface *canvas;
};

using namespace win32sdl;

namespace {

// Built on first use and kept until the program ends. It stands apart from any ImGui context, so
// text can be drawn without one.
ImFontAtlas &FontAtlas()
{
    static ImFontAtlas *atlas = [] {
        auto *fonts = new ImFontAtlas;
        fonts->AddFontDefault();
        fonts->Build();
        return fonts;
    }();
    return *atlas;
}

// Copies one glyph's coverage from the font atlas onto the canvas as black ink.
void BlendGlyph(SDL_Surface *canvas, const ImFontGlyph &glyph, float penX, float penY, const unsigned char *alpha,
                int atlasWidth, int atlasHeight)
{
    const int x0 = static_cast<int>(penX + glyph.X0), y0 = static_cast<int>(penY + glyph.Y0);
    // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives texels back. In
    // an atlas 512 wide, U0 = 0.25 is column 128, and U1 = 0.265625 makes the glyph 8 texels wide.
    const int u0 = static_cast<int>(glyph.U0 * atlasWidth), v0 = static_cast<int>(glyph.V0 * atlasHeight);
    const int w = static_cast<int>(std::lround((glyph.U1 - glyph.U0) * atlasWidth));
    const int h = static_cast<int>(std::lround((glyph.V1 - glyph.V0) * atlasHeight));
    auto *pixels = static_cast<Uint32 *>(canvas->pixels);
    // SDL gives the pitch in bytes; the canvas has four bytes to a pixel.
    const int pitch = canvas->pitch / 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cx = x0 + x, cy = y0 + y;
            // Clipping pixel by pixel lets text run over any edge of the canvas without writing
            // outside its memory.
            if (cx < 0 || cy < 0 || cx >= canvas->w || cy >= canvas->h)
                continue;
            const unsigned ink = alpha[(v0 + y) * atlasWidth + (u0 + x)];
            // The pixel is replaced, not mixed with what was there, which relies on the white
            // canvas: no ink gives 255 (white), full ink 0 (black), and ink 64 the grey
            // 0xFFBFBFBF.
            const Uint32 level = 255 - ink;
            pixels[cy * pitch + cx] = 0xFF000000u | (level << 16) | (level << 8) | level;
        }
    }
}

} // namespace

// Makes a new canvas on each call, so every non-null result needs its ReleaseDC. Null when the
// window is not live or the canvas cannot be made.
HDC GetDC(HWND window)
{
    if (!IsLiveWindow(window))
        return nullptr;
    RECT client;
    GetClientRect(window, &client);
    // An empty client area still gets a canvas of one pixel. The 32-bit format is the one
    // BlendGlyph writes.
    SDL_Surface *canvas = SDL_CreateRGBSurfaceWithFormat(0, std::max<int>(1, client.right),
                                                         std::max<int>(1, client.bottom), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas)
        return nullptr;
    SDL_FillRect(canvas, nullptr, 0xFFFFFFFFu);
    return new HDC__{window, canvas};
}

// Draws on the canvas only; nothing reaches the window before ReleaseDC. Returns the measured text
// height in whole pixels, or 0 when an argument is null.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT *rect, UINT format)
{
    if (!dc || !text || !rect)
        return 0;
    // A negative length means the text ends at its null character; otherwise exactly that many
    // bytes are taken.
    const std::string line(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
    ImFontAtlas &atlas = FontAtlas();
    ImFont *font = atlas.Fonts[0];
    unsigned char *alpha = nullptr;
    int atlasWidth = 0, atlasHeight = 0;
    atlas.GetTexDataAsAlpha8(&alpha, &atlasWidth, &atlasHeight);
    const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, line.c_str());
    float x = static_cast<float>(rect->left), y = static_cast<float>(rect->top);
    // In a rectangle from 0 to 640, a text 98 pixels wide starts at 271.
    if (format & DT_CENTER)
        x = (rect->left + rect->right - size.x) * 0.5f;
    // As in Windows, vertical centring counts only together with DT_SINGLELINE.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
        y = (rect->top + rect->bottom - size.y) * 0.5f;
    SDL_LockSurface(dc->canvas);
    // The unsigned type keeps character codes from 128 up from turning negative in the glyph
    // lookup.
    for (unsigned char c : line) {
        const ImFontGlyph *glyph = font->FindGlyph(c);
        if (!glyph)
            continue;
        BlendGlyph(dc->canvas, *glyph, x, y, alpha, atlasWidth, atlasHeight);
        x += glyph->AdvanceX;
    }
    SDL_UnlockSurface(dc->canvas);
    return static_cast<int>(size.y);
}

// Frees the canvas whether or not it could be shown, and returns 1 in both cases; 0 is for a null
// context. With an OpenGL context current, the window is left untouched.
int ReleaseDC(HWND window, HDC dc)
{
    if (!dc)
        return 0;
    // A short-lived accelerated renderer shows the canvas; the device made later owns the window's drawing.
    if (IsLiveWindow(window) && window->sdl && SDL_GL_GetCurrentContext() == nullptr) {
        if (SDL_Renderer *renderer = SDL_CreateRenderer(window->sdl, -1, SDL_RENDERER_ACCELERATED)) {
            if (SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, dc->canvas)) {
                // Null rectangles spread the whole canvas over the whole window.
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                SDL_RenderPresent(renderer);
                // The texture belongs to the renderer, so it goes first.
                SDL_DestroyTexture(texture);
            }
            SDL_DestroyRenderer(renderer);
        }
    }
    SDL_FreeSurface(dc->canvas);
    delete dc;
    return 1;
}
