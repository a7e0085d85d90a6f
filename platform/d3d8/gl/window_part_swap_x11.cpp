// X11: the rectangle goes to the screen by GLX_MESA_copy_sub_buffer, which Mesa offers on every driver, the
// software rasterizer's included; a context of another kind (EGL, under Wayland or SDL's offscreen driver) has
// no GLX drawable and shows whole frames.
#include "platform/d3d8/gl/window_part_swap.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

constexpr char kCopyExtension[] = "GLX_MESA_copy_sub_buffer";

struct GlxCopy {
    Display *(*currentDisplay)() = nullptr;
    unsigned long (*currentDrawable)() = nullptr;
    const char *(*queryExtensions)(Display *, int) = nullptr;
    void (*copySubBuffer)(Display *, unsigned long, int, int, int, int) = nullptr;
};

template <class Function>
void Find(Function &function, const char *name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Whether the display's GLX names the extension as a whole word of its list.
bool Offers(const char *extensions)
{
    const size_t length = sizeof kCopyExtension - 1;
    for (const char *at = extensions; at && (at = std::strstr(at, kCopyExtension)) != nullptr; at += length)
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

} // namespace

bool SwapWindowPart(SDL_Window *, int x, int y, int width, int height)
{
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return false;
    static const GlxCopy glx = [] {
        GlxCopy found;
        Find(found.currentDisplay, "glXGetCurrentDisplay");
        Find(found.currentDrawable, "glXGetCurrentDrawable");
        Find(found.queryExtensions, "glXQueryExtensionsString");
        Find(found.copySubBuffer, "glXCopySubBufferMESA");
        return found;
    }();
    if (!glx.currentDisplay || !glx.currentDrawable || !glx.queryExtensions || !glx.copySubBuffer)
        return false;
    Display *display = glx.currentDisplay();
    const unsigned long drawable = glx.currentDrawable();
    if (!display || !drawable)
        return false;
    // Asked once per display: the answer does not change while the program runs.
    static Display *askedDisplay = nullptr;
    static bool offered = false;
    if (display != askedDisplay) {
        askedDisplay = display;
        offered = Offers(glx.queryExtensions(display, XDefaultScreen(display)));
    }
    if (!offered)
        return false;
    glx.copySubBuffer(display, drawable, x, y, width, height);
    return true;
}
