// Modal boxes' shared loop parts: owner disabling, message dispatch, and the box's own SDL window with Dear ImGui.
#include "platform/win32/imgui/modal_window.h"

#include "platform/win32/imgui/dialog_scale.h"
#include "platform/win32/imgui/imgui_sdl_renderer.h"
#include "platform/win32/win32_dialog.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

using namespace win32sdl;

float ModalScaleFor(HWND owner)
{
    const int display = IsLiveWindow(owner) && owner->sdl ? SDL_GetWindowDisplayIndex(owner->sdl) : 0;
    float dotsPerInch = 0.0f;
    if (!VideoAvailable() || display < 0 || SDL_GetDisplayDPI(display, &dotsPerInch, nullptr, nullptr) != 0)
        dotsPerInch = 0.0f;
    return DialogScaleForDpi(dotsPerInch);
}

COwnerDisabled::COwnerDisabled(HWND window)
{
    if (IsLiveWindow(window) && IsWindowEnabled(window)) {
        owner = window;
        EnableWindow(owner, FALSE);
    }
}

COwnerDisabled::~COwnerDisabled()
{
    if (IsLiveWindow(owner))
        EnableWindow(owner, TRUE);
}

// The box takes every key and click of the program while it is up; other windows' own events (exposure, sizes,
// their close box) flow on, so they keep painting and the program can still be ended.
bool CModalWindow::EventHook(const SDL_Event &event, void *context)
{
    auto *modal = static_cast<CModalWindow *>(context);
    const Uint32 own = SDL_GetWindowID(modal->window);
    ImGuiContext *current = ImGui::GetCurrentContext();
    bool consumed = true;
    ImGui::SetCurrentContext(modal->context);
    switch (event.type) {
    case SDL_QUIT:
        modal->quitSeen = true;
        modal->closeAsked = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != own) {
            consumed = false;
            break;
        }
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            modal->closeAsked = true;
        ImGui_ImplSDL2_ProcessEvent(&event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        if (event.key.windowID == own)
            ImGui_ImplSDL2_ProcessEvent(&event);
        break;
    default:
        consumed = false;
        break;
    }
    ImGui::SetCurrentContext(current);
    return consumed;
}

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
        x = px + (pw - width) / 2;
        y = py + (ph - height) / 2;
    }
    window = SDL_CreateWindow(caption, x, y, width, height, SDL_WINDOW_SHOWN);
    if (!window)
        return false;
    if (owner)
        SDL_SetWindowModalFor(window, owner->sdl);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsLight();
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImFontConfig fontConfig;
    fontConfig.SizePixels = ModalFontPixels * scale;
    io.Fonts->AddFontDefault(&fontConfig);
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    font = renderer ? ImGuiSdlCreateFontTexture(renderer, io.Fonts) : nullptr;
    // A modal box takes the keyboard at once, also where no window manager hands it the focus.
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    PushModalEventHook(EventHook, this);
    return true;
}

CModalWindow::~CModalWindow()
{
    if (!window)
        return;
    PopModalEventHook(this);
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    if (font)
        SDL_DestroyTexture(font);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // The request to end the program was held while the box was up; it goes on to the main loop now.
    if (quitSeen) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    if (IsLiveWindow(owner) && owner->sdl)
        SDL_RaiseWindow(owner->sdl);
}

void CModalWindow::BeginFrame()
{
    if (!DispatchModalMessages())
        closeAsked = true;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void CModalWindow::EndFrame()
{
    ImGui::Render();
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
        SDL_RenderClear(renderer);
        ImGuiSdlRenderDrawData(renderer, ImGui::GetDrawData());
        SDL_RenderPresent(renderer);
    }
}

void CModalWindow::Wait()
{
    const int64_t timer = Queue().MsUntilNextTimer(NowMs());
    WaitForEvents(timer < 0 ? 50 : std::min<int64_t>(timer, 50));
}
