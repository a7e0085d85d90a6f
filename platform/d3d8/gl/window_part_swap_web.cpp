// The browser: the canvas keeps its picture between frames (see cmake/web.cmake) and the page shows it as it
// stands whenever the program yields, so the rectangle already drawn onto the canvas is all of the frame that
// needs showing; the rest of the canvas still holds the last whole picture.
#include "platform/d3d8/gl/window_part_swap.h"

#include <SDL2/SDL.h>

bool SwapWindowPart(SDL_Window *, int, int, int, int) { return true; }

bool WindowKeepsBackBuffer(SDL_Window *window, int width, int height)
{
    int canvasWidth = 0, canvasHeight = 0;
    SDL_GL_GetDrawableSize(window, &canvasWidth, &canvasHeight);
    return canvasWidth == width && canvasHeight == height;
}
