// Showing one rectangle of a finished frame: where the window system can copy a rectangle of the window's back
// buffer to the screen (GLX_MESA_copy_sub_buffer on X11), a frame that redrew only that rectangle sends no more
// of the window to the display than it changed.
#pragma once

struct SDL_Window;

// Copies the rectangle (the window's pixels, rows counted from the bottom) of the back buffer of the current
// context's window to the screen, leaving the rest of the screen's picture as it was; false, having done
// nothing, where the window system offers no such copy.
bool SwapWindowPart(SDL_Window *window, int x, int y, int width, int height);
