// Showing one rectangle of a finished frame: where the window system can copy a rectangle of the window's back
// buffer to the screen (GLX_MESA_copy_sub_buffer on X11), a frame that redrew only that rectangle sends no more
// of the window to the display than it changed. Such a copy leaves the back buffer as it was, so a window shown
// only by copies keeps its last frame, the device's drawing goes straight into it, and no picture of its own
// needs copying onto the window first.
#pragma once

struct SDL_Window;

// Copies the rectangle (the window's pixels, rows counted from the bottom) of the back buffer of the current
// context's window to the screen, leaving the rest of the screen's picture as it was; false, having done
// nothing, where the window system offers no such copy.
bool SwapWindowPart(SDL_Window *window, int x, int y, int width, int height);
// Whether the window has this size (its pixels) and SwapWindowPart shows its frames, the whole as well as a
// part, leaving its back buffer, colour and depth alike, as drawn until the next drawing.
bool WindowKeepsBackBuffer(SDL_Window *window, int width, int height);
