// Modal dialog boxes drawn with Dear ImGui in a window of their own: the template's controls at their
// dialog-unit positions and the user's actions reported to the dialog procedure, while the owner is disabled
// and its messages (paint, timers) are dispatched.
#include "platform/win32/imgui/modal_window.h"
#include "platform/win32/sdl/dialog_state.h"

#include <imgui.h>

#include <algorithm>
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

// A drop-down list of the given width; its entries as tall as `entryHeight`, or the font's line where that is 0.
void DrawList(HWND control, float width, float entryHeight, std::vector<Click> *clicks)
{
    const DialogControlState &state = *ControlOf(control);
    const DialogControlTemplate &c = *state.templ;
    ImGui::SetNextItemWidth(width);
    // The template's height is that of the open list.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0),
                                        ImVec2(FLT_MAX, std::max(ToPixels(c.cx, c.cy).y, entryHeight * 4.5f)));
    const bool valid = state.selected >= 0 && static_cast<size_t>(state.selected) < state.items.size();
    const char *chosen = valid ? state.items[state.selected].first.c_str() : "";
    const bool open = ImGui::BeginCombo("##combo", chosen);
    // The closed list cuts an entry wider than itself ("1920 x 1080 x 32 (desktop)", a long adapter name);
    // the whole entry shows under the pointer.
    const ImGuiStyle &style = ImGui::GetStyle();
    const float room = ImGui::GetItemRectSize().x - ImGui::GetFrameHeight() - style.FramePadding.x * 2;
    if (!open && ImGui::IsItemHovered() && ImGui::CalcTextSize(chosen).x > room)
        ImGui::SetTooltip("%s", chosen);
    if (open) {
        for (size_t i = 0; i < state.items.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(state.items[i].first.c_str(), static_cast<int>(i) == state.selected, 0,
                                  ImVec2(0, entryHeight)))
                clicks->push_back(Click{c.id, static_cast<int>(i)});
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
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
    case DLGC_COMBOBOX:
        DrawList(control, ToPixels(c.cx, c.cy).x, 0.0f, clicks);
        break;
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

// The template's controls for fingers, in its order: a group box's caption heads the rows that follow it, a
// label or radio button shares its row with the list after it, the other radio buttons of a group stand side by
// side, and the push buttons go to a bar of their own at the bottom.
struct FingerRow {
    std::string heading;
    std::vector<HWND> controls;
    bool choices = false; // radio buttons side by side
};

DialogControlKind KindOf(HWND control) { return ControlOf(control)->templ->kind; }

std::vector<FingerRow> FingerRows(const std::vector<HWND> &controls, std::vector<HWND> *buttons)
{
    std::vector<FingerRow> rows;
    // A heading's row is taken by the controls after it; otherwise each pair or control starts one.
    auto rowFor = [&rows](bool choices) -> FingerRow & {
        if (rows.empty() || !(rows.back().controls.empty() || (choices && rows.back().choices)))
            rows.emplace_back();
        rows.back().choices = choices;
        return rows.back();
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogControlKind kind = KindOf(controls[i]);
        const bool beforeList = i + 1 < controls.size() && KindOf(controls[i + 1]) == DLGC_COMBOBOX;
        if (kind == DLGC_GROUPBOX) {
            rows.push_back(FingerRow{ShownText(ControlOf(controls[i])->templ->text), {}, false});
        } else if (kind == DLGC_PUSHBUTTON) {
            buttons->push_back(controls[i]);
        } else if ((kind == DLGC_LABEL || kind == DLGC_RADIOBUTTON) && beforeList) {
            FingerRow &row = rowFor(false);
            row.controls = {controls[i], controls[i + 1]};
            ++i;
        } else {
            rowFor(kind == DLGC_RADIOBUTTON).controls.push_back(controls[i]);
        }
    }
    return rows;
}

// One control of a finger's row, `width` wide and a fingertip tall.
void DrawFingerControl(HWND control, float width, std::vector<Click> *clicks)
{
    const DialogControlState &state = *ControlOf(control);
    const DialogControlTemplate &c = *state.templ;
    ImGui::PushID(c.id < 0 ? static_cast<int>(reinterpret_cast<uintptr_t>(control)) : c.id);
    ImGui::BeginDisabled(!control->enabled);
    const std::string text = ShownText(c.text);
    switch (c.kind) {
    case DLGC_LABEL:
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(text.c_str());
        break;
    case DLGC_COMBOBOX:
        DrawList(control, width, FingerTargetPixels, clicks);
        break;
    case DLGC_RADIOBUTTON:
        // A tile lit while chosen: a radio button's circle would be a fingertip wide.
        if (ImGui::Selectable(text.c_str(), state.checked, 0, ImVec2(width, FingerTargetPixels)))
            clicks->push_back(Click{c.id, -1});
        break;
    case DLGC_PUSHBUTTON:
        if (ImGui::Button(text.c_str(), ImVec2(width, FingerTargetPixels)))
            clicks->push_back(Click{c.id, -1});
        break;
    default:
        break;
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

float TextWidth(HWND control) { return ImGui::CalcTextSize(ShownText(ControlOf(control)->templ->text).c_str()).x; }

// The room a list needs to show its chosen entry whole: the entry, the frame's padding and the arrow.
float ChosenWidth(HWND list)
{
    const DialogControlState &state = *ControlOf(list);
    const bool valid = state.selected >= 0 && static_cast<size_t>(state.selected) < state.items.size();
    const float entry = valid ? ImGui::CalcTextSize(state.items[state.selected].first.c_str()).x : 0.0f;
    return entry + ImGui::GetStyle().FramePadding.x * 2 + ImGui::GetFrameHeight();
}

void DrawControlsForFingers(const std::vector<HWND> &controls, std::vector<Click> *clicks)
{
    ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 padding = style.FramePadding, textAlign = style.SelectableTextAlign;
    style.FramePadding.y = std::max(padding.y, (FingerTargetPixels - ImGui::GetFontSize()) * 0.5f);
    style.SelectableTextAlign = ImVec2(0.5f, 0.5f);
    std::vector<HWND> buttons;
    const std::vector<FingerRow> rows = FingerRows(controls, &buttons);
    const float gap = style.ItemSpacing.x;
    const float barHeight = buttons.empty() ? 0.0f : FingerTargetPixels + style.ItemSpacing.y;
    // The rows scroll under a finger dragged over them where they are taller than the box; the buttons stay.
    ImGui::BeginChild("##rows", ImVec2(0, -barHeight));
    const float full = ImGui::GetContentRegionAvail().x;
    for (const FingerRow &row : rows) {
        if (!row.heading.empty())
            ImGui::TextDisabled("%s", row.heading.c_str());
        const size_t count = row.controls.size();
        // A pair's words take what they need and its list the rest, or where the list's entry would be cut
        // ("412 x 915 x 32 (desktop)" on a phone) the list goes under its words, the whole width; choices share
        // the row evenly.
        const bool pair = !row.choices && count == 2;
        const float words = pair ? TextWidth(row.controls[0]) + style.FramePadding.x * 2 : 0.0f;
        const bool stacked = pair && words + gap + ChosenWidth(row.controls[1]) > full;
        for (size_t k = 0; k < count; ++k) {
            float width = full / static_cast<float>(count) - (count > 1 ? gap : 0.0f);
            if (pair && !stacked)
                width = k == 0 ? words : full - words - gap;
            else if (stacked)
                width = full;
            if (k > 0 && !stacked)
                ImGui::SameLine();
            DrawFingerControl(row.controls[k], width, clicks);
        }
    }
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left))
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
    ImGui::EndChild();
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (k > 0)
            ImGui::SameLine();
        DrawFingerControl(buttons[k], full / static_cast<float>(buttons.size()) - gap, clicks);
    }
    style.FramePadding = padding;
    style.SelectableTextAlign = textAlign;
}

void DrawDialog(HWND dialog, bool forFingers, std::vector<Click> *clicks)
{
    const DialogState &state = *DialogOf(dialog);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (forFingers) {
        DrawControlsForFingers(state.controls, clicks);
    } else {
        for (HWND control : state.controls)
            DrawControl(control, clicks);
    }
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

bool RunOnScreen(HWND dialog, HWND parent)
{
    DialogState *state = DialogOf(dialog);
    const DialogTemplate &templ = *state->templ;
    const float scale = ModalScaleFor(parent);
    CModalWindow modal;
    if (!modal.Open(templ.caption, static_cast<int>(templ.cx * PixelsPerUnitX * scale),
                    static_cast<int>(templ.cy * PixelsPerUnitY * scale), parent, scale))
        return false;
    while (!state->ended) {
        std::vector<Click> clicks;
        modal.BeginFrame();
        DrawDialog(dialog, modal.forFingers, &clicks);
        modal.EndFrame();
        for (const Click &click : clicks)
            if (!state->ended)
                Report(dialog, click);
        if (modal.closeAsked && !state->ended)
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (modal.closeAsked && !state->ended)
            EndDialog(dialog, IDCANCEL);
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
