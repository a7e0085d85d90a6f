// Windows: no copy of a part of the back buffer; the whole frame is shown.
#include "platform/d3d8/gl/window_part_swap.h"

bool SwapWindowPart(SDL_Window *, int, int, int, int) { return false; }

bool WindowKeepsBackBuffer(SDL_Window *, int, int) { return false; }
