// Message boxes in a modal loop of the program's own (Dear ImGui in an SDL window), so the owner keeps being
// painted and ticked while one is up and a request to end the program closes it; a line on standard error where
// there is no display to show one.
#include "platform/win32/imgui/modal_window.h"
#include "platform/win32/win32_dialog.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace win32sdl;

namespace {

// Answers message boxes in place of the screen while set. It is not owned here, so it must outlive
// its use.
IMessageBoxDriver *g_driver = nullptr;

// Layout sizes at scale 1; ShowOnScreen multiplies them by the display's scale.
constexpr float Margin = 16.0f;
constexpr float IconSize = 32.0f;
constexpr float ButtonWidth = 88.0f, ButtonHeight = 26.0f;
// The built-in font's cell, for sizing the window before a context exists to measure the text.
constexpr int GlyphWidth = 7, LineHeight = 13;

enum class Icon { None, Error, Warning, Information };

Icon IconOf(UINT type)
{
    // The mask keeps the icon bits and drops those for buttons and the default button. An icon
    // value without a case here, such as the question mark, shows no icon.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return Icon::Error;
    case MB_ICONWARNING:
        return Icon::Warning;
    case MB_ICONINFORMATION:
        return Icon::Information;
    default:
        return Icon::None;
    }
}

// `at` is the top left corner in screen coordinates. The icon is only painted and does not move
// ImGui's cursor, so the caller places the text beside it.
void DrawIcon(Icon icon, ImVec2 at, float scale)
{
    if (icon == Icon::None)
        return;
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const float size = IconSize * scale;
    const ImVec2 centre(at.x + size / 2, at.y + size / 2);
    const ImU32 colour = icon == Icon::Error     ? IM_COL32(200, 30, 30, 255)
                         : icon == Icon::Warning ? IM_COL32(230, 170, 0, 255)
                                                 : IM_COL32(30, 90, 200, 255);
    const char *mark = icon == Icon::Error ? "X" : icon == Icon::Warning ? "!" : "i";
    if (icon == Icon::Warning)
        draw->AddTriangleFilled(ImVec2(centre.x, at.y), ImVec2(at.x + size, at.y + size), ImVec2(at.x, at.y + size),
                                colour);
    else
        draw->AddCircleFilled(centre, size / 2, colour);
    // The mark is centred by its measured size, then lowered a little in the triangle, whose wide
    // part is at the bottom.
    const ImVec2 markSize = ImGui::CalcTextSize(mark);
    draw->AddText(
        ImVec2(centre.x - markSize.x / 2, centre.y - markSize.y / 2 + (icon == Icon::Warning ? 4 * scale : 0)),
        IM_COL32_WHITE, mark);
}

// Finds the longest line and the number of lines: "ab\ncde" gives 3 columns and 2 lines, an empty
// text 0 columns and 1 line. A newline at the end counts as starting another line.
void TextExtent(const std::string &text, int *columns, int *lines)
{
    *columns = 0;
    *lines = 1;
    int column = 0;
    for (char c : text) {
        if (c == '\n') {
            ++*lines;
            column = 0;
        } else {
            *columns = std::max(*columns, ++column);
        }
    }
}

int ShowOnScreen(HWND owner, const std::string &text, const char *caption, UINT type, bool *shown)
{
    int columns, lines;
    TextExtent(text, &columns, &lines);
    const Icon icon = IconOf(type);
    const float scale = ModalScaleFor(owner);
    const float textLeft = Margin + (icon == Icon::None ? 0.0f : IconSize + Margin);
    const float width = std::max(240.0f, textLeft + columns * GlyphWidth + 2 * Margin);
    const float height = Margin * 3 + std::max<float>(IconSize, lines * LineHeight + 4) + ButtonHeight;
    CModalWindow modal;
    *shown = modal.Open(caption, static_cast<int>(width * scale), static_cast<int>(height * scale), owner, scale);
    if (!*shown)
        return IDOK;
    for (bool answered = false; !answered;) {
        modal.BeginFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##box", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        DrawIcon(icon, ImVec2(ImGui::GetWindowPos().x + Margin * scale, ImGui::GetWindowPos().y + Margin * scale),
                 scale);
        ImGui::SetCursorPos(ImVec2(textLeft * scale, Margin * scale));
        // A box for fingers is as wide as the phone's picture: its words wrap to it, and its OK is a fingertip
        // tall at the bottom.
        const ImVec2 box = ImGui::GetIO().DisplaySize;
        const ImVec2 button = modal.forFingers ? ImVec2(std::max(ButtonWidth * scale, box.x / 2), FingerTargetPixels)
                                               : ImVec2(ButtonWidth * scale, ButtonHeight * scale);
        if (modal.forFingers) {
            ImGui::PushTextWrapPos(box.x - Margin * scale);
            ImGui::TextUnformatted(text.c_str());
            ImGui::PopTextWrapPos();
            ImGui::SetCursorPos(ImVec2((box.x - button.x) / 2, box.y - Margin * scale - button.y));
        } else {
            ImGui::TextUnformatted(text.c_str());
            ImGui::SetCursorPos(ImVec2((width - ButtonWidth) / 2 * scale, (height - Margin - ButtonHeight) * scale));
        }
        // OK is the only button: Enter, Esc and the window's close box answer it too, as with the system's box.
        answered = ImGui::Button("OK", button) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                   ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false) ||
                   ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) || modal.closeAsked;
        ImGui::End();
        modal.EndFrame();
        if (!answered)
            modal.Wait();
    }
    return IDOK;
}

// SDL's "offscreen" and "dummy" drivers work without a visible screen. A box opened there would
// wait for a click that no user could give.
bool RealDisplay()
{
    const char *driver = VideoAvailable() ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

} // namespace

// Null brings back the box on the screen, or the line on standard error.
void SetMessageBoxDriver(IMessageBoxDriver *driver) { g_driver = driver; }

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    text = text ? text : "";
    caption = caption ? caption : "Error";
    // Stays in force until the return, so the owner is disabled for a driver's answer as well.
    const COwnerDisabled ownerDisabled(owner);
    if (g_driver) {
        // Gives waiting messages their turn before the driver answers, as they would have had
        // while a real box was up.
        DispatchModalMessages();
        return g_driver->Answer(owner, text, caption, type);
    }
    bool shown = false;
    int answer = IDOK;
    if (RealDisplay())
        answer = ShowOnScreen(owner, text, caption, type, &shown);
    // Reached both without a real display and when the window failed to open, so the message is
    // not lost. The answer is then IDOK, as if the user had pressed the button.
    if (!shown)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    return answer;
}
