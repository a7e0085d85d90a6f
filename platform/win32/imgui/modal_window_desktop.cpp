// Modal boxes on the desktop: the box is an SDL window of its own, modal for its owner and drawn with Dear ImGui
// through an SDL renderer.
#include "platform/win32/imgui/modal_window.h"

#include "platform/win32/imgui/imgui_sdl_renderer.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

using namespace win32sdl;

// Open builds the box's window, renderer and ImGui context, then installs the event hook. Each
// pass after that is BeginFrame, the caller's widgets, EndFrame. The destructor removes the hook
// first, so that no event reaches a context being torn down. A null window marks a box that never
// opened.
struct CModalWindow::Surface {
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *font = nullptr;
};

CModalWindow::CModalWindow() = default;

bool CModalWindow::Open(const char *caption, int width, int height, HWND ownerWindow, float scale)
{
    if (!VideoAvailable())
        return false;
    owner = IsLiveWindow(ownerWindow) && ownerWindow->sdl ? ownerWindow : nullptr;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (owner) {
        int px, py, pw, ph;
        SDL_GetWindowPosition(owner->sdl, &px, &py);
        SDL_GetWindowSize(owner->sdl, &pw, &ph);
        // An owner at 100, 800 wide, with a box 300 wide gives 100 + 250 = 350. A box wider than
        // its owner gets a negative offset and still sits centred.
        x = px + (pw - width) / 2;
        y = py + (ph - height) / 2;
    }
    window = SDL_CreateWindow(caption, x, y, width, height, SDL_WINDOW_SHOWN);
    if (!window)
        return false;
    ownWindow = true;
    if (owner)
        SDL_SetWindowModalFor(window, owner->sdl);
    surface = std::make_unique<Surface>();
    surface->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    CreateContext(scale);
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    if (surface->renderer)
        surface->font = ImGuiSdlCreateFontTexture(surface->renderer, ImGui::GetIO().Fonts);
    // A modal box takes the keyboard at once, also where no window manager hands it the focus.
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    PushModalEventHook(EventHook, this);
    return true;
}

CModalWindow::~CModalWindow()
{
    // Without a window, Open installed no hook and made no context or surface.
    if (!window)
        return;
    PopModalEventHook(this);
    // The backend's shutdown works on the current context, which may be another one here.
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_Shutdown();
    if (surface->font)
        SDL_DestroyTexture(surface->font);
    if (surface->renderer)
        SDL_DestroyRenderer(surface->renderer);
    SDL_DestroyWindow(window);
    // This comes last because it restores the previous context and requeues a held quit request.
    DestroyContext();
    if (IsLiveWindow(owner) && owner->sdl)
        SDL_RaiseWindow(owner->sdl);
}

void CModalWindow::BeginFrame()
{
    // The frame is begun even so, which keeps the caller's EndFrame paired.
    if (!DispatchModalMessages())
        closeAsked = true;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void CModalWindow::EndFrame()
{
    ImGui::Render();
    if (SDL_Renderer *renderer = surface->renderer) {
        SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
        SDL_RenderClear(renderer);
        ImGuiSdlRenderDrawData(renderer, ImGui::GetDrawData());
        SDL_RenderPresent(renderer);
    }
}
