// Dialog and control handles made from a template, and the messages the controls answer: combo box contents
// and selection, button checks, enabling, ending the dialog, and the user's actions reported as notifications.
#include "platform/win32/sdl/dialog_state.h"

#include <cstring>
#include <map>

using namespace win32sdl;

namespace {

// Builds dialogs out of registered templates and keeps their state in the window handles' data
// pointer. Messages enter through the handle's procedure: ControlProc answers from the control's
// own state, while DialogWindowProc passes them on to the program's dialog procedure. DialogOf and
// ControlOf turn a handle back into its state, and nearly everything here goes through them.
// Simulated user actions change the state first and then send WM_COMMAND, so the dialog procedure
// sees the new values. EndDialog only marks the dialog; DestroyDialogHandles must follow to free
// it.
std::map<WORD, const DialogTemplate *> g_dialogResources;
IDialogDriver *g_driver = nullptr;

LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogControlState *state = ControlOf(control);
    if (!state)
        return 0;
    auto &items = state->items;
    const auto index = static_cast<size_t>(wParam);
    switch (message) {
    case CB_ADDSTRING:
        // Items keep the order of adding, so the new index is the old count: the third item gets
        // 2. Null text is stored as an empty string.
        items.emplace_back(lParam ? reinterpret_cast<const char *>(lParam) : "", 0);
        return static_cast<LRESULT>(items.size() - 1);
    case CB_GETCOUNT:
        return static_cast<LRESULT>(items.size());
    case CB_GETCURSEL:
        return state->selected;
    case CB_SETCURSEL:
        // An index of -1 or one past the end clears the selection. No notification is sent from
        // here; that is left to DialogUserSelect.
        if (static_cast<intptr_t>(wParam) < 0 || index >= items.size()) {
            state->selected = CB_ERR;
            return CB_ERR;
        }
        state->selected = static_cast<int>(index);
        return state->selected;
    case CB_RESETCONTENT:
        items.clear();
        state->selected = CB_ERR;
        return 0;
    case CB_GETITEMDATA:
        return index < items.size() ? items[index].second : CB_ERR;
    case CB_SETITEMDATA:
        if (index >= items.size())
            return CB_ERR;
        items[index].second = lParam;
        return 0;
    case CB_GETLBTEXTLEN:
        return index < items.size() ? static_cast<LRESULT>(items[index].first.size()) : CB_ERR;
    case CB_GETLBTEXT:
        if (index >= items.size() || !lParam)
            return CB_ERR;
        // The terminator is copied but not counted: "Sound" writes 6 bytes and returns 5. The
        // caller's buffer must hold one byte more than CB_GETLBTEXTLEN reports.
        std::memcpy(reinterpret_cast<char *>(lParam), items[index].first.c_str(), items[index].first.size() + 1);
        return static_cast<LRESULT>(items[index].first.size());
    case BM_GETCHECK:
        return state->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Sets this button alone, even a radio button; the rest of its group keeps its checks.
        state->checked = wParam == BST_CHECKED;
        return 0;
    default:
        return 0;
    }
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState *state = DialogOf(dialog);
    if (!state)
        return 0;
    const LRESULT result = state->proc(dialog, message, wParam, lParam);
    // The dialog's own loop draws it on every pass; a paint request left standing would come back for ever.
    if (message == WM_PAINT)
        Queue().Validate(dialog);
    return result;
}

// The radio buttons grouped with this one: the run of controls from a WS_GROUP control to the next.
std::vector<HWND> RadioGroupOf(DialogState *dialog, HWND button)
{
    std::vector<HWND> group;
    bool found = false;
    for (HWND control : dialog->controls) {
        // A group start before the button throws away what was gathered, and one after it ends the
        // run. With radios A (group), B, C (group), D, asking for B gives A and B; asking for D
        // gives C and D.
        if (ControlOf(control)->templ->style & WS_GROUP) {
            if (found)
                break;
            group.clear();
        }
        if (control == button)
            found = true;
        // Other kinds of control inside the run are left out but do not end it.
        if (ControlOf(control)->templ->kind == DLGC_RADIOBUTTON)
            group.push_back(control);
    }
    return group;
}

void NotifyCommand(HWND dialog, HWND control, int id, WORD notification)
{
    // Sent, not posted: the dialog procedure has handled the command by the time this returns. The
    // id travels in the low word, the notification in the high word.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(control));
}

} // namespace

namespace win32sdl {

const DialogTemplate *FindDialogResource(LPCSTR name)
{
    // Resources are registered by number only, so a name that is a real string pointer finds
    // nothing.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto it = g_dialogResources.find(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return it == g_dialogResources.end() ? nullptr : it->second;
}

HWND CreateDialogHandles(const DialogTemplate *templ, DLGPROC proc)
{
    HWND dialog = new HWND__;
    dialog->proc = DialogWindowProc;
    dialog->title = templ->caption ? templ->caption : "";
    dialog->style = templ->style;
    auto *state = new DialogState;
    // The template is pointed to, not copied, here and in each control's state, so it must outlive
    // the dialog.
    state->templ = templ;
    state->proc = proc;
    dialog->data = state;
    AddWindowRecord(dialog);
    for (int i = 0; i < templ->controlCount; ++i) {
        HWND control = new HWND__;
        control->proc = ControlProc;
        control->parent = dialog;
        control->id = templ->controls[i].id;
        control->title = templ->controls[i].text ? templ->controls[i].text : "";
        control->style = templ->controls[i].style;
        auto *controlState = new DialogControlState;
        controlState->templ = &templ->controls[i];
        control->data = controlState;
        AddWindowRecord(control);
        // Template order matters: RadioGroupOf finds its runs by it, and GetDlgItem returns the
        // first match.
        state->controls.push_back(control);
    }
    return dialog;
}

void DestroyDialogHandles(HWND dialog)
{
    DialogState *state = DialogOf(dialog);
    if (!state)
        return;
    // Controls go first, since their list lives in the dialog's state.
    for (HWND control : state->controls) {
        RemoveWindowRecord(control);
        delete static_cast<DialogControlState *>(control->data);
        delete control;
    }
    RemoveWindowRecord(dialog);
    delete state;
    delete dialog;
}

DialogState *DialogOf(HWND dialog)
{
    // The procedure serves as the type tag: it proves that data points to a DialogState before the
    // cast. Liveness is tested first so that a dead handle is not dereferenced.
    return IsLiveWindow(dialog) && dialog->proc == DialogWindowProc ? static_cast<DialogState *>(dialog->data)
                                                                    : nullptr;
}

DialogControlState *ControlOf(HWND control)
{
    return IsLiveWindow(control) && control->proc == ControlProc ? static_cast<DialogControlState *>(control->data)
                                                                 : nullptr;
}

IDialogDriver *CurrentDialogDriver() { return g_driver; }

std::string ShownText(LPCSTR text)
{
    std::string shown;
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '&') {
            // A single mark is dropped, a doubled one yields one ampersand: "Save && &Exit" shows
            // as "Save & Exit". A lone mark at the end also vanishes.
            if (p[1] != '&')
                continue;
            ++p;
        }
        shown += *p;
    }
    return shown;
}

} // namespace win32sdl

// Keeps the pointer only; registering an id again replaces the earlier template.
void RegisterDialogResource(WORD id, const DialogTemplate *dialogTemplate) { g_dialogResources[id] = dialogTemplate; }

void SetDialogDriver(IDialogDriver *driver) { g_driver = driver; }

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState *state = DialogOf(dialog);
    if (!state)
        return FALSE;
    // The handles stay valid after this, and a later call overwrites the result.
    state->ended = true;
    state->result = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (DialogState *state = DialogOf(dialog))
        for (HWND control : state->controls)
            if (control->id == id)
                return control;
    return nullptr;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    if (!IsLiveWindow(window))
        return FALSE;
    // The return value tells the state before the call: TRUE if the window was disabled.
    const BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    window->enabled = enable != FALSE;
    // A disabled top-level window cannot be sized by the user either.
    if (window->sdl && (window->style & WS_THICKFRAME))
        SDL_SetWindowResizable(window->sdl, window->enabled ? SDL_TRUE : SDL_FALSE);
    // Only a real change from disabled to enabled releases a size change held back meanwhile.
    if (window->enabled && wasDisabled)
        BeginDeferredSizeMove(window);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return IsLiveWindow(window) && window->enabled ? TRUE : FALSE; }

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    DialogState *state = DialogOf(dialog);
    if (!state)
        return FALSE;
    for (HWND control : state->controls)
        if (control->id >= firstId && control->id <= lastId)
            ControlOf(control)->checked = control->id == checkId;
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    DialogControlState *state = ControlOf(GetDlgItem(dialog, id));
    return state && state->checked ? BST_CHECKED : BST_UNCHECKED;
}

void DialogUserSelect(HWND dialog, int comboId, int index)
{
    HWND combo = GetDlgItem(dialog, comboId);
    DialogControlState *state = ControlOf(combo);
    if (!state || !combo->enabled || index < 0 || static_cast<size_t>(index) >= state->items.size())
        return;
    // Stored before the notification, so a handler asking CB_GETCURSEL gets the new choice.
    // Picking the current item again still notifies.
    state->selected = index;
    NotifyCommand(dialog, combo, comboId, CBN_SELENDOK);
}

void DialogUserClick(HWND dialog, int buttonId)
{
    HWND button = GetDlgItem(dialog, buttonId);
    DialogControlState *state = ControlOf(button);
    if (!state || !button->enabled)
        return;
    // The group, this button included, is cleared before the one check is set. Other kinds keep
    // their check state and only notify.
    if (state->templ->kind == DLGC_RADIOBUTTON) {
        for (HWND other : RadioGroupOf(DialogOf(dialog), button))
            ControlOf(other)->checked = false;
        state->checked = true;
    }
    NotifyCommand(dialog, button, buttonId, BN_CLICKED);
}
