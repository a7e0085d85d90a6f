// Modal dialog boxes drawn with Dear ImGui in a window of their own: the template's controls at their
// dialog-unit positions, the user's actions reported to the dialog procedure, and the owner's messages
// (paint, timers) dispatched while the dialog is up.
#include "platform/win32/imgui/dialog_scale.h"
#include "platform/win32/imgui/imgui_sdl_renderer.h"
#include "platform/win32/sdl/dialog_state.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

using namespace win32sdl;

namespace {

// Dialog units for the built-in 13-pixel font: a fifth wider than the system dialog font at 96 dots per inch,
// so every label fits its control. Denser displays get a larger font and everything grows with it.
constexpr float PixelsPerUnitX = 1.8f;
constexpr float PixelsPerUnitY = 1.95f;
constexpr float FontPixels = 13.0f;

struct Click {
    int id;
    int index; // combo item, or -1 for a button
};

struct ModalWindow {
    SDL_Window *window = nullptr;
    bool closeAsked = false;
    bool quitSeen = false;
};

ImVec2 ToPixels(short x, short y)
{
    const float scale = ImGui::GetFontSize() / FontPixels;
    return ImVec2(x * PixelsPerUnitX * scale, y * PixelsPerUnitY * scale);
}

// The density of the display the dialog opens on, 0 when the system does not say.
float DisplayDpi(HWND parent)
{
    const int display = IsLiveWindow(parent) && parent->sdl ? SDL_GetWindowDisplayIndex(parent->sdl) : 0;
    float dotsPerInch = 0.0f;
    return display >= 0 && SDL_GetDisplayDPI(display, &dotsPerInch, nullptr, nullptr) == 0 ? dotsPerInch : 0.0f;
}

// The owner takes no input while its modal dialog is up; everything else keeps flowing.
bool ModalEventHook(const SDL_Event &event, void *context)
{
    auto *modal = static_cast<ModalWindow *>(context);
    const Uint32 own = SDL_GetWindowID(modal->window);
    switch (event.type) {
    case SDL_QUIT:
        modal->quitSeen = true;
        modal->closeAsked = true;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != own)
            return false;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            modal->closeAsked = true;
        ImGui_ImplSDL2_ProcessEvent(&event);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        if (event.key.windowID == own)
            ImGui_ImplSDL2_ProcessEvent(&event);
        return true;
    default:
        return false;
    }
}

void DrawGroupBox(const DialogControlTemplate &c)
{
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 p0 = ToPixels(c.x, c.y), p1 = ToPixels(c.x + c.cx, c.y + c.cy);
    const float half = ImGui::GetFontSize() * 0.5f;
    draw->AddRect(ImVec2(origin.x + p0.x, origin.y + p0.y + half), ImVec2(origin.x + p1.x, origin.y + p1.y),
                  ImGui::GetColorU32(ImGuiCol_Border));
    const std::string caption = ShownText(c.text);
    const ImVec2 size = ImGui::CalcTextSize(caption.c_str());
    const float left = (c.style & BS_CENTER) ? (p0.x + p1.x - size.x) * 0.5f : p0.x + 6.0f;
    const ImVec2 at(origin.x + left, origin.y + p0.y);
    draw->AddRectFilled(ImVec2(at.x - 2, at.y), ImVec2(at.x + size.x + 2, at.y + size.y),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), caption.c_str());
}

void DrawControl(HWND control, std::vector<Click> *clicks)
{
    const DialogControlState &state = *ControlOf(control);
    const DialogControlTemplate &c = *state.templ;
    if (c.kind == DLGC_GROUPBOX) {
        DrawGroupBox(c);
        return;
    }
    ImGui::SetCursorPos(ToPixels(c.x, c.y));
    ImGui::PushID(c.id < 0 ? static_cast<int>(reinterpret_cast<uintptr_t>(control)) : c.id);
    ImGui::BeginDisabled(!control->enabled);
    const std::string text = ShownText(c.text);
    switch (c.kind) {
    case DLGC_LABEL:
        ImGui::TextUnformatted(text.c_str());
        break;
    case DLGC_COMBOBOX: {
        ImGui::SetNextItemWidth(ToPixels(c.cx, c.cy).x);
        // The template's height is that of the open list.
        ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, ToPixels(c.cx, c.cy).y));
        const bool valid = state.selected >= 0 && static_cast<size_t>(state.selected) < state.items.size();
        if (ImGui::BeginCombo("##combo", valid ? state.items[state.selected].first.c_str() : "")) {
            for (size_t i = 0; i < state.items.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(state.items[i].first.c_str(), static_cast<int>(i) == state.selected))
                    clicks->push_back(Click{c.id, static_cast<int>(i)});
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        break;
    }
    case DLGC_RADIOBUTTON:
        if (ImGui::RadioButton(text.c_str(), state.checked))
            clicks->push_back(Click{c.id, -1});
        break;
    case DLGC_PUSHBUTTON:
        if (ImGui::Button(text.c_str(), ToPixels(c.cx, c.cy)))
            clicks->push_back(Click{c.id, -1});
        break;
    default:
        break;
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

void DrawDialog(HWND dialog, std::vector<Click> *clicks)
{
    const DialogState &state = *DialogOf(dialog);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    for (HWND control : state.controls)
        DrawControl(control, clicks);
    // Enter is the default button and Esc the cancel button, as in every system dialog.
    if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false))
            clicks->push_back(Click{IDOK, -1});
        else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
            clicks->push_back(Click{IDCANCEL, -1});
    }
    ImGui::End();
}

void Report(HWND dialog, const Click &click)
{
    if (click.index >= 0)
        DialogUserSelect(dialog, click.id, click.index);
    else if (GetDlgItem(dialog, click.id))
        DialogUserClick(dialog, click.id);
    else
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(click.id, BN_CLICKED), 0);
}

// Dispatches the queue's messages to the other windows; false when the quit message arrived.
bool DispatchPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // A modal loop leaves the quit message for the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        DispatchMessageA(&msg);
    }
    return true;
}

void RunDriven(HWND dialog, IDialogDriver *driver)
{
    DialogState *state = DialogOf(dialog);
    while (!state->ended) {
        driver->Drive(dialog);
        if (!DispatchPending() && !state->ended)
            EndDialog(dialog, IDCANCEL);
    }
}

bool RunOnScreen(HWND dialog, HWND parent)
{
    DialogState *state = DialogOf(dialog);
    const DialogTemplate &templ = *state->templ;
    if (!VideoAvailable())
        return false;
    const float scale = DialogScaleForDpi(DisplayDpi(parent));
    const int width = static_cast<int>(templ.cx * PixelsPerUnitX * scale);
    const int height = static_cast<int>(templ.cy * PixelsPerUnitY * scale);
    ModalWindow modal;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (IsLiveWindow(parent) && parent->sdl) {
        int px, py, pw, ph;
        SDL_GetWindowPosition(parent->sdl, &px, &py);
        SDL_GetWindowSize(parent->sdl, &pw, &ph);
        x = px + (pw - width) / 2;
        y = py + (ph - height) / 2;
    }
    modal.window = SDL_CreateWindow(templ.caption, x, y, width, height, SDL_WINDOW_SHOWN);
    if (!modal.window)
        return false;
    dialog->sdl = modal.window;
    if (IsLiveWindow(parent) && parent->sdl)
        SDL_SetWindowModalFor(modal.window, parent->sdl);
    SDL_Renderer *renderer = SDL_CreateRenderer(modal.window, -1, SDL_RENDERER_SOFTWARE);
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGuiContext *context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsLight();
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImFontConfig fontConfig;
    fontConfig.SizePixels = FontPixels * scale;
    io.Fonts->AddFontDefault(&fontConfig);
    ImGui_ImplSDL2_InitForSDLRenderer(modal.window);
    SDL_Texture *font = renderer ? ImGuiSdlCreateFontTexture(renderer, io.Fonts) : nullptr;
    // A modal dialog takes the keyboard at once, also where no window manager hands it the focus.
    SDL_RaiseWindow(modal.window);
    SDL_SetWindowInputFocus(modal.window);
    SetModalEventHook(ModalEventHook, &modal);

    while (!state->ended) {
        if (!DispatchPending())
            modal.closeAsked = true;
        std::vector<Click> clicks;
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        DrawDialog(dialog, &clicks);
        ImGui::Render();
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
            SDL_RenderClear(renderer);
            ImGuiSdlRenderDrawData(renderer, ImGui::GetDrawData());
            SDL_RenderPresent(renderer);
        }
        for (const Click &click : clicks)
            if (!state->ended)
                Report(dialog, click);
        if (modal.closeAsked && !state->ended)
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (modal.closeAsked && !state->ended)
            EndDialog(dialog, IDCANCEL);
        if (!state->ended) {
            const int64_t timer = Queue().MsUntilNextTimer(NowMs());
            WaitForEvents(timer < 0 ? 50 : std::min<int64_t>(timer, 50));
        }
    }

    SetModalEventHook(nullptr, nullptr);
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    if (font)
        SDL_DestroyTexture(font);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(modal.window);
    dialog->sdl = nullptr;
    if (modal.quitSeen) {
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    if (IsLiveWindow(parent) && parent->sdl)
        SDL_RaiseWindow(parent->sdl);
    return true;
}

} // namespace

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam)
{
    const DialogTemplate *templ = FindDialogResource(templateName);
    if (!templ || !dialogProc)
        return -1;
    HWND dialog = CreateDialogHandles(templ, dialogProc);
    SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
    bool shown = true;
    if (!DialogOf(dialog)->ended) {
        if (IDialogDriver *driver = CurrentDialogDriver())
            RunDriven(dialog, driver);
        else
            shown = RunOnScreen(dialog, parent);
    }
    const INT_PTR result = shown ? DialogOf(dialog)->result : -1;
    DestroyDialogHandles(dialog);
    return result;
}
