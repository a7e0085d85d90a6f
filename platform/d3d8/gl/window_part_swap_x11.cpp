// X11: the rectangle goes to the screen by GLX_MESA_copy_sub_buffer, which Mesa offers on every driver, the
// software rasterizer's included; a context of another kind (EGL, under Wayland or SDL's offscreen driver) has
// no GLX drawable and shows whole frames by swapping.
#include "platform/d3d8/gl/window_part_swap.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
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

// The copy of the current context's window, with its display and drawable; null where there is none.
const GlxCopy *CurrentCopy(Display **display, unsigned long *drawable)
{
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return nullptr;
    static const GlxCopy glx = [] {
        GlxCopy found;
        Find(found.currentDisplay, "glXGetCurrentDisplay");
        Find(found.currentDrawable, "glXGetCurrentDrawable");
        Find(found.queryExtensions, "glXQueryExtensionsString");
        Find(found.copySubBuffer, "glXCopySubBufferMESA");
        return found;
    }();
    if (!glx.currentDisplay || !glx.currentDrawable || !glx.queryExtensions || !glx.copySubBuffer)
        return nullptr;
    *display = glx.currentDisplay();
    *drawable = glx.currentDrawable();
    if (!*display || !*drawable)
        return nullptr;
    // Asked once per display: the answer does not change while the program runs.
    static Display *askedDisplay = nullptr;
    static bool offered = false;
    if (*display != askedDisplay) {
        askedDisplay = *display;
        offered = Offers(glx.queryExtensions(*display, XDefaultScreen(*display)));
    }
    return offered ? &glx : nullptr;
}

// The current context's window where it can be shown by copies, with its size as the X server has it, which
// SDL's lags behind while a new size is on its way (the back buffer takes it at each drawing).
struct CopiedWindow {
    const GlxCopy *copy = nullptr;
    Display *display = nullptr;
    unsigned long drawable = 0;
    int width = 0, height = 0;
};

bool CurrentWindow(CopiedWindow *window)
{
    window->copy = CurrentCopy(&window->display, &window->drawable);
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!window->copy ||
        !XGetGeometry(window->display, window->drawable, &root, &x, &y, &width, &height, &border, &depth))
        return false;
    window->width = static_cast<int>(width);
    window->height = static_cast<int>(height);
    return true;
}

int IgnoreError(Display *, XErrorEvent *) { return 0; }

} // namespace

bool SwapWindowPart(SDL_Window *, int x, int y, int width, int height)
{
    CopiedWindow window;
    if (!CurrentWindow(&window))
        return false;
    // Only what lies within the window is shown. The back buffer took the window's size at the frame's last
    // drawing, and a window sized anew since then makes the copy an X error, which would end the program: that
    // frame is not shown, and the next, drawn at the new size, is.
    const int right = std::min(x + width, window.width), top = std::min(y + height, window.height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || top <= y)
        return true;
    XSync(window.display, False);
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(IgnoreError);
    window.copy->copySubBuffer(window.display, window.drawable, x, y, right - x, top - y);
    XSync(window.display, False);
    XSetErrorHandler(previous);
    return true;
}

// The extension leaves the back buffer as it was; only a swap would leave it undefined.
bool WindowKeepsBackBuffer(SDL_Window *, int width, int height)
{
    CopiedWindow window;
    return CurrentWindow(&window) && window.width == width && window.height == height;
}
