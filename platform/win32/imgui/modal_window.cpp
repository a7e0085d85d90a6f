// Modal boxes' shared loop parts on every target: owner disabling, the box's hold on the program's input, its
// Dear ImGui context, and the wait between passes.
#include "platform/win32/imgui/modal_window.h"

#include "platform/win32/imgui/dialog_scale.h"
#include "platform/win32/win32_dialog.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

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
// their close box) flow on, so they keep painting and the program can still be ended. A box drawn over its
// owner's canvas leaves the canvas's window events to the owner too.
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
        if (event.window.windowID != own || !modal->ownWindow) {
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

void CModalWindow::CreateContext(float scale)
{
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
}

void CModalWindow::DestroyContext()
{
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    // The request to end the program was held while the box was up; it goes on to the main loop now.
    if (quitSeen) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void CModalWindow::Wait()
{
    const int64_t timer = Queue().MsUntilNextTimer(NowMs());
    WaitForEvents(timer < 0 ? 50 : std::min<int64_t>(timer, 50));
}
