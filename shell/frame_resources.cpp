// The program's accelerator table 113 and its "Setup device" dialog 144, as resource tables.
#include "platform/win32/win32_dialog.h"
#include "shell/app_frame.h"
#include "shell/device_selection.h"

namespace {

// FVIRTKEY makes the second field a virtual key code instead of a character. Alt is part of the
// first shortcut, so Enter alone does not switch the window mode.
const ACCEL kMainAccelerators[] = {
    {FVIRTKEY | FALT, VK_RETURN, CMD_SWITCH_WINDOW_MODE},
    // A key the game does not read, so saving a picture never moves the wolf.
    {FVIRTKEY, VK_F12, CMD_SAVE_PICTURE},
};

// Positions and sizes in dialog units; combo box heights are those of the open list.
const DialogControlTemplate kSetupDeviceControls[] = {
    {DLGC_GROUPBOX, -1, "Rendering device", 7, 7, 200, 45, WS_GROUP},
    {DLGC_LABEL, -1, "&Adapter:", 22, 17, 65, 10, 0},
    {DLGC_COMBOBOX, IDC_ADAPTER_COMBO, nullptr, 90, 15, 105, 100, CBS_DROPDOWNLIST},
    {DLGC_LABEL, -1, "&Device:", 22, 32, 65, 10, 0},
    {DLGC_COMBOBOX, IDC_DEVICE_COMBO, nullptr, 90, 30, 105, 100, CBS_DROPDOWNLIST},
    {DLGC_GROUPBOX, -1, "Rendering mode", 7, 53, 200, 45, WS_GROUP},
    {DLGC_RADIOBUTTON, IDC_WINDOW, "Use desktop &window", 10, 62, 85, 15, WS_GROUP},
    {DLGC_RADIOBUTTON, IDC_FULLSCREEN, "&Fullscreen mode:", 10, 77, 75, 15, 0},
    {DLGC_COMBOBOX, IDC_FULLSCREENMODES_COMBO, nullptr, 90, 77, 105, 204, CBS_DROPDOWNLIST},
    {DLGC_GROUPBOX, -1, "Multisample", 7, 101, 200, 35, WS_GROUP},
    {DLGC_LABEL, -1, "&Multisample Type:", 22, 112, 62, 10, 0},
    {DLGC_COMBOBOX, IDC_MULTISAMPLE_COMBO, nullptr, 90, 111, 105, 100, CBS_DROPDOWNLIST},
    {DLGC_PUSHBUTTON, IDOK, "OK", 210, 104, 50, 14, WS_GROUP},
    {DLGC_PUSHBUTTON, IDCANCEL, "Cancel", 210, 122, 50, 14, 0},
    {DLGC_GROUPBOX, -1, "&Language", 211, 53, 49, 45, WS_GROUP | BS_CENTER},
    {DLGC_RADIOBUTTON, IDC_LANGUAGE_EN, "&EN", 221, 64, 33, 15, WS_GROUP},
    {DLGC_RADIOBUTTON, IDC_LANGUAGE_CZ, "&CZ", 221, 79, 30, 15, 0},
    {DLGC_GROUPBOX, -1, "&Send score", 211, 7, 49, 45, WS_GROUP | BS_CENTER},
    {DLGC_RADIOBUTTON, IDC_SCORE_MAIL_YES, "&Yes", 221, 18, 33, 15, WS_GROUP},
    {DLGC_RADIOBUTTON, IDC_SCORE_MAIL_NO, "&No", 221, 33, 30, 15, 0},
};

// Sizes are in dialog units, which follow the font, so another font or point size rescales the
// whole layout. The rightmost boxes end at 211 + 49 = 260 of 268 and the lowest at 101 + 35 = 136
// of 145. The order of the control rows matters too: WS_GROUP opens a group that runs to the next
// row with that flag, which keeps the window, language and score radio buttons apart.
const DialogTemplate kSetupDeviceDialog = {
    "Setup device",
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    268,
    145,
    8,
    "MS Shell Dlg",
    kSetupDeviceControls,
    static_cast<int>(sizeof(kSetupDeviceControls) / sizeof(kSetupDeviceControls[0])),
};

} // namespace

// Has to run before the accelerator table or the dialog is looked up by its id.
void RegisterFrameResources()
{
    // The count comes from the array itself, here 2, so a new row needs no other change. This
    // division works on an array only, not on a pointer to one.
    RegisterAcceleratorResource(IDR_MAIN_ACCEL, kMainAccelerators,
                                static_cast<int>(sizeof(kMainAccelerators) / sizeof(kMainAccelerators[0])));
    // Registered by address; the template and its control rows are static, so the pointer stays
    // good until the program ends.
    RegisterDialogResource(IDD_SELECT_DEVICE, &kSetupDeviceDialog);
}
