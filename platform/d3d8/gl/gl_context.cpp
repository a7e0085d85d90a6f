// SDL window and OpenGL context creation for the GL device.
#include "platform/d3d8/gl/gl_context.h"

#include "platform/d3d8/gl/gl_api.h"
#include "platform/win32/sdl/sdl_window.h"

#include <SDL2/SDL.h>

namespace {

void AskForCoreProfile()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // The device draws into its own framebuffer object; the window only receives finished frames.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

bool OpenVideo()
{
    // Opened once for the whole run, with the GL library held loaded: SDL would otherwise unload the driver
    // with the last GL window, dropping its allocations on the floor, and the next device would load it again.
    static const bool open = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return open;
}

std::shared_ptr<CGLContext> CGLContext::Create(HWND window, UINT width, UINT height)
{
    if (!OpenVideo())
        return nullptr;
    std::shared_ptr<CGLContext> context(new CGLContext());
    context->m_window = window ? Win32GetSdlWindow(window) : nullptr;
    AskForCoreProfile();
    if (!context->m_window) {
        context->m_window = SDL_CreateWindow("Direct3D", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                             static_cast<int>(width), static_cast<int>(height),
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context->m_ownWindow = context->m_window != nullptr;
    }
    if (!context->m_window)
        return nullptr;
    SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    context->m_context = SDL_GL_CreateContext(context->m_window);
    if (context->m_context) {
        SDL_GL_MakeCurrent(context->m_window, context->m_context);
        if (LoadGlEntryPoints())
            return context;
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
