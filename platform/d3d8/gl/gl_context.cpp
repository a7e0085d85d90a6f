// SDL window and OpenGL context creation for the GL device.
#include "platform/d3d8/gl/gl_context.h"

#include "platform/d3d8/gl/gl_api.h"
#include "platform/d3d8/gl/gl_dialect.h"
#include "platform/win32/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <string>

namespace {

std::string failureReason;

void AskForContext()
{
    AskForGlContext();
    // Where the window keeps its back buffer the device draws straight into it, with the depth and stencil of
    // its own framebuffer object (used everywhere else).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The version of the context the driver makes when nothing is asked for, to say what it offers instead of 3.3.
std::string DefaultContextVersion(SDL_Window *window)
{
    SDL_GL_ResetAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    std::string version = "none";
    using GetString = const unsigned char *(*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlVersion = 0x1F02;
    if (context && getString && getString(kGlVersion))
        version = reinterpret_cast<const char *>(getString(kGlVersion));
    if (context)
        SDL_GL_DeleteContext(context);
    AskForContext();
    return version;
}

} // namespace

const char *GLFailureReason() { return failureReason.c_str(); }

bool OpenVideo()
{
    // Opened once for the whole run, with the GL library held loaded: SDL would otherwise unload the driver
    // with the last GL window, dropping its allocations on the floor, and the next device would load it again.
    static const bool open = [] {
        const std::string noDisplay = "no X11 or Wayland display could be reached (DISPLAY and WAYLAND_DISPLAY "
                                      "unset, or their servers not running)";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failureReason = noDisplay + ": " + SDL_GetError();
            return false;
        }
        // Without a display SDL falls back on a driver that shows nothing; that is only wanted when asked for
        // by name (headless runs with SDL_VIDEODRIVER=offscreen).
        const std::string driver = SDL_GetCurrentVideoDriver();
        const char *asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
            failureReason = noDisplay + "; SDL_VIDEODRIVER=offscreen draws without one";
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            failureReason = std::string("no OpenGL library could be loaded: ") + SDL_GetError();
            return false;
        }
        if (SDL_GetNumVideoDisplays() < 1) {
            failureReason = std::string("the video driver ") + SDL_GetCurrentVideoDriver() + " offers no display";
            return false;
        }
        return true;
    }();
    return open;
}

std::shared_ptr<CGLContext> CGLContext::Create(HWND window, UINT width, UINT height)
{
    if (!OpenVideo())
        return nullptr;
    std::shared_ptr<CGLContext> context(new CGLContext());
    context->m_window = window ? Win32GetSdlWindow(window) : nullptr;
    AskForContext();
    if (!context->m_window) {
        context->m_window = SDL_CreateWindow("Direct3D", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             static_cast<int>(width), static_cast<int>(height),
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context->m_ownWindow = context->m_window != nullptr;
    }
    if (!context->m_window) {
        failureReason = std::string("no window for OpenGL could be made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    context->m_context = SDL_GL_CreateContext(context->m_window);
    if (!context->m_context) {
        failureReason = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + "); the driver offers OpenGL " +
                        DefaultContextVersion(context->m_window);
    } else {
        SDL_GL_MakeCurrent(context->m_window, context->m_context);
        if (LoadGlEntryPoints())
            return context;
        failureReason = "the OpenGL 3.3 entry points could not be loaded";
        context.reset();
    }
    if (previous)
        SDL_GL_MakeCurrent(previousWindow, previous);
    return nullptr;
}

CGLContext::~CGLContext()
{
    if (m_context) {
        if (SDL_GL_GetCurrentContext() == m_context)
            SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_ownWindow)
        SDL_DestroyWindow(m_window);
}

void CGLContext::MakeCurrent()
{
    if (SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_window, m_context);
}

void CGLContext::Swap() { SDL_GL_SwapWindow(m_window); }

void CGLContext::Resize(UINT width, UINT height)
{
    if (m_ownWindow)
        SDL_SetWindowSize(m_window, static_cast<int>(width), static_cast<int>(height));
}

CGLContextScope::CGLContextScope(CGLContext &context)
    : m_previousWindow(SDL_GL_GetCurrentWindow()), m_previousContext(SDL_GL_GetCurrentContext())
{
    context.MakeCurrent();
}

CGLContextScope::~CGLContextScope()
{
    if (m_previousContext && SDL_GL_GetCurrentContext() != m_previousContext)
        SDL_GL_MakeCurrent(m_previousWindow, m_previousContext);
}
