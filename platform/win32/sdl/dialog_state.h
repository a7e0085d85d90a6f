// The state behind a dialog's and its controls' window handles, shared by the control logic and the drawing.
#pragma once

#include "platform/win32/sdl/window_object.h"
#include "platform/win32/win32_dialog.h"

#include <string>
#include <utility>
#include <vector>

struct DialogControlState {
    const DialogControlTemplate *templ = nullptr;
    std::vector<std::pair<std::string, LPARAM>> items; // combo box items and their data
    int selected = CB_ERR;
    bool checked = false;
};

struct DialogState {
    const DialogTemplate *templ = nullptr;
    DLGPROC proc = nullptr;
    std::vector<HWND> controls; // in template order
    bool ended = false;
    INT_PTR result = 0;
};

namespace win32sdl {

const DialogTemplate *FindDialogResource(LPCSTR name);
// Makes the dialog's handle and its controls' handles; the dialog procedure is not called yet.
HWND CreateDialogHandles(const DialogTemplate *templ, DLGPROC proc);
void DestroyDialogHandles(HWND dialog);
DialogState *DialogOf(HWND dialog);
DialogControlState *ControlOf(HWND control);
IDialogDriver *CurrentDialogDriver();
// The control text without its mnemonic marks ("&Device:" shows as "Device:").
std::string ShownText(LPCSTR text);

} // namespace win32sdl
