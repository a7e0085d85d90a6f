// Modal dialog boxes drawn with Dear ImGui in a window of their own: the template's controls at their
// dialog-unit positions and the user's actions reported to the dialog procedure, while the owner is disabled
// and its messages (paint, timers) are dispatched.
#include "platform/win32/imgui/modal_window.h"
#include "platform/win32/sdl/dialog_state.h"

#include <imgui.h>

#include <cfloat>
#include <string>
#include <vector>

using namespace win32sdl;

namespace {

// Dialog units for the built-in 13-pixel font: a fifth wider than the system dialog font at 96 dots per inch,
// so every label fits its control. Denser displays get a larger font and everything grows with it.
constexpr float PixelsPerUnitX = 1.8f;
// At scale 1 a template of 200 by 100 units comes out as 360 by 195 pixels.
constexpr float PixelsPerUnitY = 1.95f;

// One user action noted while a frame is drawn. It is kept by id and index, not by pointer, and
// handed to Report once the frame is finished.
struct Click {
    int id;
    int index; // combo item, or -1 for a button
};

// Must run inside a frame, because the scale comes from the current font: at twice
// ModalFontPixels, 10 units across become 36 pixels instead of 18.
ImVec2 ToPixels(short x, short y)
{
    const float scale = ImGui::GetFontSize() / ModalFontPixels;
    return ImVec2(x * PixelsPerUnitX * scale, y * PixelsPerUnitY * scale);
}

// Painted straight onto the window's draw list, which takes screen coordinates, hence the added
// window origin. No ImGui item is made, so the box takes no input from the controls lying inside
// it.
void DrawGroupBox(const DialogControlTemplate &c)
{
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetWindowPos();
    const ImVec2 p0 = ToPixels(c.x, c.y), p1 = ToPixels(c.x + c.cx, c.y + c.cy);
    // Lowering the top edge by half a line lets it run through the middle of the caption.
    const float half = ImGui::GetFontSize() * 0.5f;
    draw->AddRect(ImVec2(origin.x + p0.x, origin.y + p0.y + half), ImVec2(origin.x + p1.x, origin.y + p1.y),
                  ImGui::GetColorU32(ImGuiCol_Border));
    const std::string caption = ShownText(c.text);
    const ImVec2 size = ImGui::CalcTextSize(caption.c_str());
    const float left = (c.style & BS_CENTER) ? (p0.x + p1.x - size.x) * 0.5f : p0.x + 6.0f;
    const ImVec2 at(origin.x + left, origin.y + p0.y);
    // The patch in the background colour breaks the border behind the caption, so it has to come
    // after the rectangle and before the text.
    draw->AddRectFilled(ImVec2(at.x - 2, at.y), ImVec2(at.x + size.x + 2, at.y + size.y),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
    draw->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), caption.c_str());
}

// Draws from the control's state without changing it. A user action is added to `clicks`, and the
// new selection or check mark shows in a later frame, after Report has passed it on.
void DrawControl(HWND control, std::vector<Click> *clicks)
{
    const DialogControlState &state = *ControlOf(control);
    const DialogControlTemplate &c = *state.templ;
    // A group box leaves before PushID and BeginDisabled, so the matching calls at the end of the
    // function are not owed for it.
    if (c.kind == DLGC_GROUPBOX) {
        DrawGroupBox(c);
        return;
    }
    ImGui::SetCursorPos(ToPixels(c.x, c.y));
    // Negative ids may be shared by several controls. The handle's address tells those apart,
    // where equal ImGui ids would make them react as one.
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
        // A selection outside the list, negative or past its end, shows an empty box instead of
        // reading beyond `items`.
        const bool valid = state.selected >= 0 && static_cast<size_t>(state.selected) < state.items.size();
        const char *chosen = valid ? state.items[state.selected].first.c_str() : "";
        const bool open = ImGui::BeginCombo("##combo", chosen);
        // The closed list cuts an entry wider than itself ("1920 x 1080 x 32 (desktop)", a long adapter name);
        // the whole entry shows under the pointer.
        const ImGuiStyle &style = ImGui::GetStyle();
        // The arrow button is a square as wide as the frame is high. That and the padding on both
        // sides are not available to the text.
        const float room = ImGui::GetItemRectSize().x - ImGui::GetFrameHeight() - style.FramePadding.x * 2;
        if (!open && ImGui::IsItemHovered() && ImGui::CalcTextSize(chosen).x > room)
            ImGui::SetTooltip("%s", chosen);
        // EndCombo may be called only when BeginCombo returned true.
        if (open) {
            for (size_t i = 0; i < state.items.size(); ++i) {
                // The position serves as the id, so two entries with the same text remain separate
                // choices.
                ImGui::PushID(static_cast<int>(i));
                // Picking the entry that is already selected is reported as well.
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
    // Other kinds draw nothing, but still reach the EndDisabled and PopID that balance the calls
    // above.
    default:
        break;
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

// One borderless ImGui window fills the whole system window, so template positions count from its
// corner. Actions are queued in drawing order, with a key press after those of the controls.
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
        // Keys count only while no popup is open, so that Esc closes an open combo list without
        // cancelling the dialog. The `false` turns off key repeat: holding Enter down gives a
        // single IDOK.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false))
            clicks->push_back(Click{IDOK, -1});
        else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
            clicks->push_back(Click{IDCANCEL, -1});
    }
    ImGui::End();
}

// Passes one queued action on. When the template has no control with the id, as may happen for
// Enter or Esc, the command goes straight to the dialog procedure, so a dialog without a cancel
// button can still react to Esc.
void Report(HWND dialog, const Click &click)
{
    if (click.index >= 0)
        DialogUserSelect(dialog, click.id, click.index);
    else if (GetDlgItem(dialog, click.id))
        DialogUserClick(dialog, click.id);
    else
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(click.id, BN_CLICKED), 0);
}

// Runs the dialog without a window. The driver acts first, then waiting messages are dispatched,
// until something ends the dialog.
void RunDriven(HWND dialog, IDialogDriver *driver)
{
    DialogState *state = DialogOf(dialog);
    while (!state->ended) {
        driver->Drive(dialog);
        // When dispatching returns false the dialog is cancelled, unless it has just ended by
        // itself; that check keeps the result it already has.
        if (!DispatchModalMessages() && !state->ended)
            EndDialog(dialog, IDCANCEL);
    }
}

// Returns false only when the window cannot be opened; the caller turns that into -1. Otherwise it
// returns once the dialog has ended.
bool RunOnScreen(HWND dialog, HWND parent)
{
    DialogState *state = DialogOf(dialog);
    const DialogTemplate &templ = *state->templ;
    const float scale = ModalScaleFor(parent);
    CModalWindow modal;
    // The same conversion as ToPixels, done by hand because no frame exists yet to ask for the
    // font size. At scale 1.5, 200 by 100 units give 540 by 292 pixels.
    if (!modal.Open(templ.caption, static_cast<int>(templ.cx * PixelsPerUnitX * scale),
                    static_cast<int>(templ.cy * PixelsPerUnitY * scale), parent, scale))
        return false;
    while (!state->ended) {
        std::vector<Click> clicks;
        modal.BeginFrame();
        DrawDialog(dialog, &clicks);
        modal.EndFrame();
        // Actions wait until the frame is closed, since the dialog procedure may change controls
        // or open another modal box, which begins frames of its own. Once one action ends the
        // dialog, the rest of the queue is dropped.
        for (const Click &click : clicks)
            if (!state->ended)
                Report(dialog, click);
        // Closing the window first acts as Cancel, giving the procedure the chance to end the
        // dialog with its own result.
        if (modal.closeAsked && !state->ended)
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // A procedure that ignored the Cancel command does not keep the dialog open.
        if (modal.closeAsked && !state->ended)
            EndDialog(dialog, IDCANCEL);
        // Without this check an ended dialog would still wait before its window went away.
        if (!state->ended)
            modal.Wait();
    }
    return true;
}

} // namespace

// Returns the value given to EndDialog, or -1 when the template or procedure is missing or the
// window cannot be opened.
INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam)
{
    const DialogTemplate *templ = FindDialogResource(templateName);
    if (!templ || !dialogProc)
        return -1;
    HWND dialog = CreateDialogHandles(templ, dialogProc);
    // Declared before WM_INITDIALOG is sent, so it covers the procedure's set-up too, and it lasts
    // until after the dialog's handles are destroyed.
    const COwnerDisabled ownerDisabled(parent);
    SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
    bool shown = true;
    // The procedure may end the dialog while handling WM_INITDIALOG. Then no window appears, and
    // `shown` stays true so that its result is returned.
    if (!DialogOf(dialog)->ended) {
        if (IDialogDriver *driver = CurrentDialogDriver())
            RunDriven(dialog, driver);
        else
            shown = RunOnScreen(dialog, parent);
    }
    // Read the result before DestroyDialogHandles, as the dialog's state is not to be used after
    // it.
    const INT_PTR result = shown ? DialogOf(dialog)->result : -1;
    DestroyDialogHandles(dialog);
    return result;
}
