// Device selection: the enumeration of adapters, devices and full-screen modes into the frame's tables, and the
// "Setup device" dialog that changes the choice and keeps it, with the two game settings, in setup.cfg.
#include "shell/device_selection.h"

#include "platform/win32/win32_dialog.h"
#include "shell/app_frame.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Builds the frame's tables of adapters, devices and modes by asking Direct3D what each can do,
// picks a first device that can run in a window, and lets the player change it. EnumerateDevices
// fills the tables; the dialog and setup.cfg both name a choice by indices into them, so it must
// run before ChooseDevice or UseSetupFileDevice. The dialog edits a copy in g_dialog and writes it
// into the tables on OK, after which ChooseDevice restarts the device from them. The two limits
// here size the working lists of one adapter's search.
enum { MaxCollectedModes = 100, MaxCollectedFormats = 20 };

// Order for qsort: higher format number first, then narrower, then lower. D3DFMT_R5G6B5 (23) thus
// precedes D3DFMT_X8R8G8B8 (22), and within a format 640 x 480 precedes 800 x 600. The mode
// numbers kept in setup.cfg are positions in lists built in this order, so a change here would
// make an existing file mean other modes.
int CompareModes(const void *a, const void *b)
{
    const D3DDISPLAYMODE &x = *static_cast<const D3DDISPLAYMODE *>(a);
    const D3DDISPLAYMODE &y = *static_cast<const D3DDISPLAYMODE *>(b);
    const int32_t fx = static_cast<int32_t>(x.Format), fy = static_cast<int32_t>(y.Format);
    if (fx != fy)
        return fx > fy ? -1 : 1;
    if (x.Width != y.Width)
        return x.Width < y.Width ? -1 : 1;
    if (x.Height != y.Height)
        return x.Height < y.Height ? -1 : 1;
    return 0;
}

bool Is16BitFormat(D3DFORMAT f) { return f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 || f == D3DFMT_A1R5G5B5; }

struct DepthCandidate {
    D3DFORMAT format;
    DWORD depthBits;
    DWORD stencilBits;
};

// Tried in this order; a candidate counts only when it meets the frame's minimum precisions.
const DepthCandidate kDepthCandidates[] = {
    {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
    {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
};

// The dialog's state while it runs: the choice found at opening and the one being edited.
struct DialogSelection {
    // Positions in the frame's tables; `device` and `mode` have a meaning only together with the
    // index before them.
    DWORD adapter;
    DWORD device;
    DWORD mode;
    BOOL windowed;
    // Window and full screen keep a type each, so switching between them in the dialog does not
    // lose the other's.
    D3DMULTISAMPLE_TYPE multisampleWindowed;
    D3DMULTISAMPLE_TYPE multisampleFullscreen;

    // OK uses this to see whether the device must be restarted. The language and the score mail
    // setting are no part of it: Refresh writes them to setup.cfg, and a change to them alone
    // restarts nothing.
    bool operator==(const DialogSelection &o) const
    {
        return adapter == o.adapter && device == o.device && mode == o.mode && windowed == o.windowed &&
               multisampleWindowed == o.multisampleWindowed && multisampleFullscreen == o.multisampleFullscreen;
    }
};

struct DialogData {
    CAppFrame *frame = nullptr;
    DialogSelection opening = {};
    DialogSelection edited = {};
    int language = 0;
    int scoreMailOff = 0;
};

// The dialog procedure is a static function called anew for each message, so what it must remember
// between messages lives here. One instance means one dialog at a time.
DialogData g_dialog;

int BitsOf(D3DFORMAT format)
{
    return (format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_R8G8B8) ? 32 : 16;
}

// A choice read from the file is taken only as a whole and only when it names a device, mode and window
// choice that exist now; otherwise the selection at opening stays.
bool FitsTables(const CAppFrame &frame, const SetupChoice &choice)
{
    // Each index is proven before it picks the table against which the next is measured; the sign
    // is tested first, as the cast would turn a negative number into a huge one.
    if (choice.adapter < 0 || static_cast<DWORD>(choice.adapter) >= frame.adapterCount)
        return false;
    const AdapterInfo &adapter = frame.adapters[choice.adapter];
    if (choice.device < 0 || static_cast<DWORD>(choice.device) >= adapter.deviceCount)
        return false;
    const DeviceInfo &device = adapter.devices[choice.device];
    if (choice.mode < 0 || static_cast<DWORD>(choice.mode) >= device.modeCount)
        return false;
    if (choice.windowed != 0 && choice.windowed != 1)
        return false;
    return choice.windowed == 0 || device.canDoWindowed;
}

bool IsDesktopMode(const AdapterInfo &adapter, const ModeInfo &mode)
{
    return mode.width == adapter.desktopMode.Width && mode.height == adapter.desktopMode.Height &&
           mode.format == adapter.desktopMode.Format;
}

void ResetCombo(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), CB_RESETCONTENT, 0, 0); }

void AddComboItem(HWND dialog, int id, const char *text, LPARAM data, bool select)
{
    HWND combo = GetDlgItem(dialog, id);
    // CB_ADDSTRING answers with the place the item got, and the data and the selection are
    // attached to that place. A later selected item replaces an earlier one, which Refresh uses
    // for the multisample list.
    const LRESULT index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    if (select)
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void SetRadioPair(HWND dialog, int onWhenSet, int onWhenClear, bool set)
{
    SendMessage(GetDlgItem(dialog, onWhenSet), BM_SETCHECK, set ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessage(GetDlgItem(dialog, onWhenClear), BM_SETCHECK, set ? BST_UNCHECKED : BST_CHECKED, 0);
}

// Rebuilds the lists and buttons from g_dialog, settles the multisample type on one the device
// supports, then writes setup.cfg. It runs when the dialog opens and after each command other than
// OK and Cancel, so the file follows the edits before OK is pressed.
void Refresh(HWND dialog)
{
    DialogData &d = g_dialog;
    CAppFrame &frame = *d.frame;
    const AdapterInfo &adapter = frame.adapters[d.edited.adapter];
    const DeviceInfo &device = adapter.devices[d.edited.device];

    ResetCombo(dialog, IDC_ADAPTER_COMBO);
    ResetCombo(dialog, IDC_DEVICE_COMBO);
    ResetCombo(dialog, IDC_FULLSCREENMODES_COMBO);
    ResetCombo(dialog, IDC_MULTISAMPLE_COMBO);

    for (DWORD i = 0; i < frame.adapterCount; ++i)
        AddComboItem(dialog, IDC_ADAPTER_COMBO, frame.adapters[i].identifier.Description, i, i == d.edited.adapter);
    for (DWORD j = 0; j < adapter.deviceCount; ++j)
        AddComboItem(dialog, IDC_DEVICE_COMBO, adapter.devices[j].description, j, j == d.edited.device);
    for (DWORD k = 0; k < device.modeCount; ++k) {
        const ModeInfo &mode = device.modes[k];
        char text[64];
        std::snprintf(text, sizeof(text), "%ld x %ld x %ld%s", static_cast<long>(mode.width),
                      static_cast<long>(mode.height), static_cast<long>(BitsOf(mode.format)),
                      IsDesktopMode(adapter, mode) ? " (desktop)" : "");
        AddComboItem(dialog, IDC_FULLSCREENMODES_COMBO, text, k, k == d.edited.mode);
    }

    // A reference to the type in force for the edited window choice: it is read for the selection
    // below and overwritten once the list shows what is supported.
    D3DMULTISAMPLE_TYPE &editedType = d.edited.windowed ? d.edited.multisampleWindowed : d.edited.multisampleFullscreen;
    // A window draws in the desktop's format, full screen in the chosen mode's. The mode index has
    // an entry to point at for any listed device, as EnumerateDevice counts none without modes.
    const D3DFORMAT tested = d.edited.windowed ? adapter.desktopMode.Format : device.modes[d.edited.mode].format;
    for (int t = 0; t <= 16; ++t) {
        // Direct3D 8 has no multisample type 1; the sample counts start at 2.
        if (t == 1)
            continue;
        const auto type = static_cast<D3DMULTISAMPLE_TYPE>(t);
        if (FAILED(
                frame.d3d->CheckDeviceMultiSampleType(d.edited.adapter, device.type, tested, d.edited.windowed, type)))
            continue;
        char text[32];
        if (t == 0)
            std::snprintf(text, sizeof(text), "none");
        else
            std::snprintf(text, sizeof(text), "%d samples", t);
        // "none" is selected first and gives way when the edited type turns up. With type 4 edited
        // and 0, 2 and 4 supported, 4 ends selected; with only 0 and 2 supported, "none" stays.
        AddComboItem(dialog, IDC_MULTISAMPLE_COMBO, text, t, t == 0 || type == editedType);
    }
    HWND multisample = GetDlgItem(dialog, IDC_MULTISAMPLE_COMBO);
    const LRESULT selected = SendMessage(multisample, CB_GETCURSEL, 0, 0);
    // The list's answer is taken back into the edited state, so a type that the new device or mode
    // lacks is replaced by what the list shows.
    editedType = selected == CB_ERR ? D3DMULTISAMPLE_NONE
                                    : static_cast<D3DMULTISAMPLE_TYPE>(
                                          SendMessage(multisample, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));

    EnableWindow(multisample, SendMessage(multisample, CB_GETCOUNT, 0, 0) > 1);
    EnableWindow(GetDlgItem(dialog, IDC_WINDOW), device.canDoWindowed);

    SetRadioPair(dialog, IDC_WINDOW, IDC_FULLSCREEN, d.edited.windowed != FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_FULLSCREENMODES_COMBO), !d.edited.windowed);
    SetRadioPair(dialog, IDC_LANGUAGE_EN, IDC_LANGUAGE_CZ, d.language == 0);
    SetRadioPair(dialog, IDC_SCORE_MAIL_YES, IDC_SCORE_MAIL_NO, d.scoreMailOff == 0);

    // The multisample types are not among these six numbers, so setup.cfg does not carry them to
    // the next start.
    const SetupChoice choice = {static_cast<int>(d.edited.adapter),
                                static_cast<int>(d.edited.device),
                                static_cast<int>(d.edited.mode),
                                d.edited.windowed ? 1 : 0,
                                d.language,
                                d.scoreMailOff};
    WriteSetupFile(kSetupFileName, choice);
}

// Returns the item's position, not its item data, and 0 when nothing is selected. Callers take it
// as a table index, which holds while a list keeps the order in which Refresh adds the table's
// entries.
DWORD SelectedData(HWND dialog, int id)
{
    HWND combo = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? 0 : static_cast<DWORD>(index);
}

} // namespace

// The first candidate that is precise enough and that the device accepts wins. With minDepthBits
// 16 and minStencilBits 4, D16, D15S1 and D24X8 are passed over and D24S8 is the first one asked
// about. On failure *depthFormat is left as it was.
bool CAppFrame::PickDepthFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT format, D3DFORMAT *depthFormat)
{
    for (const DepthCandidate &candidate : kDepthCandidates) {
        if (minDepthBits > candidate.depthBits || minStencilBits > candidate.stencilBits)
            continue;
        if (SUCCEEDED(d3d->CheckDeviceFormat(adapter, deviceType, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                             candidate.format)) &&
            SUCCEEDED(d3d->CheckDepthStencilMatch(adapter, deviceType, format, format, candidate.format))) {
            *depthFormat = candidate.format;
            return true;
        }
    }
    return false;
}

// The formats and modes an adapter offers, the desktop's first.
struct CollectedModes {
    // Entry 0 is the desktop's format; EnumerateDevice relies on that to tell whether the device
    // can draw in a window.
    D3DFORMAT formats[MaxCollectedFormats];
    DWORD formatCount = 0;
    D3DDISPLAYMODE modes[MaxCollectedModes];
    DWORD modeCount = 0;
};

// What the search found of a hardware device, for the reason given when only the reference device fits.
struct HalFindings {
    // One object gathers these over all adapters in EnumerateDevices, so a flag set by one adapter
    // stays set for the rest.
    bool found = false, windowed = false, desktopWindowed = false, hasMode = false;
};

namespace {

void CollectModes(IDirect3D8 *d3d, UINT ordinal, const D3DDISPLAYMODE &desktopMode, CollectedModes &collected)
{
    D3DFORMAT *formats = collected.formats;
    DWORD &formatCount = collected.formatCount;
    D3DDISPLAYMODE *modes = collected.modes;
    DWORD &modeCount = collected.modeCount;
    formats[formatCount++] = desktopMode.Format;
    // The desktop's own mode is always offered: full screen in it needs no change of the monitor's mode. It
    // is kept whatever its size, as the mode a window runs in: a phone held upright is narrower than any
    // mode worth switching to, and its game draws into the page's canvas, not into the screen's mode.
    const UINT reported = d3d->GetAdapterModeCount(ordinal);
    // One turn more than the adapter reports: at index == reported `mode` stays the desktop's own,
    // and that turn skips the size test.
    for (UINT index = 0; index <= reported; ++index) {
        D3DDISPLAYMODE mode = desktopMode;
        if (index < reported)
            d3d->EnumAdapterModes(ordinal, index, &mode);
        if (index < reported && (mode.Width < 640 || mode.Height < 400))
            continue;
        // Sizes and formats are compared, refresh rates are not: 800 x 600 at 60 and at 75 Hz
        // become one entry, whose rate is therefore cleared below.
        DWORD m = 0;
        while (m < modeCount &&
               !(modes[m].Width == mode.Width && modes[m].Height == mode.Height && modes[m].Format == mode.Format))
            ++m;
        // Modes and formats beyond the working lists' room are left out.
        if (m == modeCount && modeCount < MaxCollectedModes) {
            DWORD f = 0;
            while (f < formatCount && formats[f] != mode.Format)
                ++f;
            if (f == formatCount) {
                if (formatCount == MaxCollectedFormats)
                    continue;
                formats[formatCount++] = mode.Format;
            }
            modes[modeCount] = mode;
            modes[modeCount].RefreshRate = 0;
            ++modeCount;
        }
    }
    // Sorting touches the modes alone; the formats keep their order, so the desktop's stays at 0.
    std::qsort(modes, modeCount, sizeof(modes[0]), CompareModes);
}

// Why the reference device was taken: the first thing the hardware device lacked.
HRESULT FallbackReason(const HalFindings &hal)
{
    // The tests go from the first requirement to the last. The final code remains when a hardware
    // device with modes can draw a window in the desktop's format and was still not taken.
    if (!hal.found)
        return FRAME_E_NO_HAL;
    if (!hal.hasMode)
        return FRAME_E_HAL_LACKS_CAPS;
    if (!hal.windowed)
        return FRAME_E_HAL_NO_WINDOW;
    if (!hal.desktopWindowed)
        return FRAME_E_HAL_NO_DESKTOP_FORMAT;
    return FRAME_E_HAL_NO_DESKTOP_CAPS;
}

} // namespace

void CAppFrame::EnumerateDevice(UINT ordinal, D3DDEVTYPE type, const char *description, const CollectedModes &collected,
                                AdapterInfo &adapter, HalFindings &hal)
{
    const D3DFORMAT *formats = collected.formats;
    const DWORD formatCount = collected.formatCount;
    const D3DDISPLAYMODE *modes = collected.modes;
    // The first unused slot is filled but counted only at the end, when the device has at least
    // one mode; otherwise the next device overwrites it.
    DeviceInfo &dev = adapter.devices[adapter.deviceCount];
    dev.type = type;
    dev.caps = D3DCAPS8{};
    d3d->GetDeviceCaps(ordinal, dev.type, &dev.caps);
    dev.description = description;
    dev.modeCount = 0;
    dev.currentMode = 0;
    dev.canDoWindowed = FALSE;
    dev.windowed = FALSE;
    dev.multisampleFullscreen = D3DMULTISAMPLE_NONE;
    dev.multisampleWindowed = D3DMULTISAMPLE_NONE;

    // These three run parallel to `formats`: entry f holds the verdict, the vertex processing and
    // the depth format for formats[f].
    bool accepted[MaxCollectedFormats] = {};
    DWORD behaviour[MaxCollectedFormats] = {};
    D3DFORMAT depth[MaxCollectedFormats] = {};
    const bool canRenderWindowed = (dev.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0;
    for (DWORD f = 0; f < formatCount; ++f) {
        if (FAILED(d3d->CheckDeviceType(ordinal, dev.type, formats[f], formats[f], FALSE)))
            continue;
        if (dev.type == D3DDEVTYPE_HAL) {
            hal.found = true;
            if (canRenderWindowed) {
                hal.windowed = true;
                if (f == 0)
                    hal.desktopWindowed = true;
            }
        }
        // At most four kinds of vertex processing, in order of preference: pure hardware,
        // hardware, mixed, software. Without hardware transform and lighting only the last is
        // tried. The first that CheckDevice accepts is kept.
        DWORD candidates[4];
        int candidateCount = 0;
        if (dev.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
            if (dev.caps.DevCaps & D3DDEVCAPS_PUREDEVICE)
                candidates[candidateCount++] = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
            candidates[candidateCount++] = D3DCREATE_HARDWARE_VERTEXPROCESSING;
            candidates[candidateCount++] = D3DCREATE_MIXED_VERTEXPROCESSING;
        }
        candidates[candidateCount++] = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        for (int c = 0; c < candidateCount; ++c) {
            if (SUCCEEDED(CheckDevice(&dev.caps, candidates[c], formats[f]))) {
                behaviour[f] = candidates[c];
                accepted[f] = true;
                break;
            }
        }
        // A format that passed CheckDevice still drops out if the frame wants a depth buffer and
        // no candidate fits.
        if (accepted[f] && useDepthBuffer && !PickDepthFormat(ordinal, dev.type, formats[f], &depth[f]))
            accepted[f] = false;
    }

    for (DWORD m = 0; m < collected.modeCount; ++m)
        for (DWORD f = 0; f < formatCount; ++f)
            if (modes[m].Format == formats[f] && accepted[f] && dev.modeCount < DeviceInfo::MaxModes) {
                dev.modes[dev.modeCount++] = ModeInfo{modes[m].Width, modes[m].Height, modes[m].Format, behaviour[f],
                                                      depth[f]};
                if (dev.type == D3DDEVTYPE_HAL)
                    hal.hasMode = true;
            }

    // The starting mode is 640 x 480, in 16 bits if offered: the first such one ends the search,
    // while another format is noted and the search goes on. With 640 x 480 in X8R8G8B8 alone, that
    // one stays; with no 640 x 480 at all, mode 0 does.
    for (DWORD m = 0; m < dev.modeCount; ++m) {
        if (dev.modes[m].width == 640 && dev.modes[m].height == 480) {
            dev.currentMode = m;
            if (Is16BitFormat(dev.modes[m].format))
                break;
        }
    }

    // A window needs the desktop's format, entry 0, to have passed the checks above. `windowed`
    // then makes the window this device's starting choice.
    if (accepted[0] && canRenderWindowed) {
        dev.canDoWindowed = TRUE;
        dev.windowed = TRUE;
    }
    if (dev.modeCount > 0)
        ++adapter.deviceCount;
}

HRESULT CAppFrame::EnumerateDevices()
{
    static const D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
    static const char *const kDeviceDescriptions[] = {"HAL", "REF"};
    HalFindings hal;

    adapterCount = 0;
    const UINT ordinals = d3d->GetAdapterCount();
    for (UINT ordinal = 0; ordinal < ordinals && adapterCount < MaxAdapters; ++ordinal) {
        AdapterInfo &adapter = adapters[adapterCount];
        d3d->GetAdapterIdentifier(ordinal, D3DENUM_NO_WHQL_LEVEL, &adapter.identifier);
        d3d->GetAdapterDisplayMode(ordinal, &adapter.desktopMode);
        adapter.deviceCount = 0;
        adapter.currentDevice = 0;
        CollectedModes collected;
        CollectModes(d3d, ordinal, adapter.desktopMode, collected);
        // HAL is tried before REF, so where both fit, the hardware device has the lower index and
        // is found first below.
        for (int t = 0; t < 2 && adapter.deviceCount < AdapterInfo::MaxDevices; ++t)
            EnumerateDevice(ordinal, kDeviceTypes[t], kDeviceDescriptions[t], collected, adapter, hal);
        // An adapter with no usable device is not counted, and the next one takes its slot.
        if (adapter.deviceCount > 0)
            ++adapterCount;
    }

    if (adapterCount == 0)
        return FRAME_E_NO_COMPATIBLE_DEVICE;

    // The first device able to run in a window becomes the current one. The reference device is
    // accepted too, with a message that says why, and the result is S_OK all the same.
    for (DWORD a = 0; a < adapterCount; ++a) {
        for (DWORD d = 0; d < adapters[a].deviceCount; ++d) {
            if (!adapters[a].devices[d].windowed)
                continue;
            currentAdapter = a;
            adapters[a].currentDevice = d;
            windowed = true;
            if (adapters[a].devices[d].type == D3DDEVTYPE_REF)
                ShowError(FallbackReason(hal), ERRKIND_FALLBACK);
            return S_OK;
        }
    }
    return FRAME_E_NO_WINDOWED_DEVICE;
}

// The dialog answers IDOK only when the device choice differs from the one at opening, and has put
// it in the tables by then; any other answer restarts nothing and counts as success.
HRESULT CAppFrame::ChooseDevice()
{
    // Dialogs are shown only in a window.
    if (!windowed && FAILED(SwitchWindowMode())) {
        ShowError(FRAME_E_RESET_FAILED, ERRKIND_FATAL);
        return E_FAIL;
    }
    // The window may have been closed while the dialog was up (the program is being ended): nothing to restart.
    if (DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_SELECT_DEVICE), window, DeviceDialogProc,
                       reinterpret_cast<LPARAM>(this)) != IDOK ||
        !device)
        return S_OK;

    AdapterInfo &adapter = adapters[currentAdapter];
    windowed = adapter.devices[adapter.currentDevice].windowed;

    const HRESULT code = RestartDevice();
    if (FAILED(code))
        return code;
    return S_OK;
}

// The result tells whether setup.cfg gave anything, not whether its device is in use: a short
// file, or one that does not fit the tables, leaves the current device and still returns true.
bool CAppFrame::UseSetupFileDevice()
{
    SetupChoice choice = {};
    const int read = ReadSetupFile(kSetupFileName, &choice);
    if (read == 0)
        return false;
    // Adapter, device, mode and window choice are the four values needed here; the two game
    // settings may be absent.
    if (read < 4 || !FitsTables(*this, choice))
        return true;
    AdapterInfo &adapter = adapters[choice.adapter];
    DeviceInfo &device = adapter.devices[choice.device];
    const bool same = currentAdapter == static_cast<DWORD>(choice.adapter) &&
                      adapter.currentDevice == static_cast<DWORD>(choice.device) &&
                      device.currentMode == static_cast<DWORD>(choice.mode) && device.windowed == choice.windowed;
    if (same)
        return true;
    currentAdapter = static_cast<DWORD>(choice.adapter);
    adapter.currentDevice = static_cast<DWORD>(choice.device);
    device.currentMode = static_cast<DWORD>(choice.mode);
    device.windowed = choice.windowed;
    windowed = device.windowed;
    RestartDevice(); // a failure has been shown as fatal there
    return true;
}

INT_PTR CAppFrame::DeviceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogData &d = g_dialog;
    if (message == WM_INITDIALOG) {
        d.frame = reinterpret_cast<CAppFrame *>(lParam);
        CAppFrame &frame = *d.frame;
        const AdapterInfo &adapter = frame.adapters[frame.currentAdapter];
        const DeviceInfo &device = adapter.devices[adapter.currentDevice];
        d.opening = DialogSelection{frame.currentAdapter, adapter.currentDevice,      device.currentMode,
                                    device.windowed,      device.multisampleWindowed, device.multisampleFullscreen};
        d.edited = d.opening;
        SetupChoice choice = {static_cast<int>(d.opening.adapter),
                              static_cast<int>(d.opening.device),
                              static_cast<int>(d.opening.mode),
                              d.opening.windowed ? 1 : 0,
                              0,
                              0};
        const int read = ReadSetupFile(kSetupFileName, &choice);
        // The file's choice goes over the current one, so the edited state can differ from
        // `opening` at once, and OK then applies it without any change by the player. The
        // multisample types stay as the frame has them.
        if (read >= 4 && FitsTables(frame, choice)) {
            d.edited.adapter = static_cast<DWORD>(choice.adapter);
            d.edited.device = static_cast<DWORD>(choice.device);
            d.edited.mode = static_cast<DWORD>(choice.mode);
            d.edited.windowed = choice.windowed;
        }
        // A setting missing from a shorter file, or any value other than 1, counts as 0.
        d.language = read >= 5 && choice.language == 1 ? 1 : 0;
        d.scoreMailOff = read >= 6 && choice.scoreMailOff == 1 ? 1 : 0;
        Refresh(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND || !d.frame)
        return FALSE;

    CAppFrame &frame = *d.frame;
    // The buttons are read before the command is looked at, so that OK and Refresh both see their
    // present state.
    d.edited.windowed = IsDlgButtonChecked(dialog, IDC_WINDOW) == BST_CHECKED;
    d.language = IsDlgButtonChecked(dialog, IDC_LANGUAGE_CZ) == BST_CHECKED ? 1 : 0;
    d.scoreMailOff = IsDlgButtonChecked(dialog, IDC_SCORE_MAIL_NO) == BST_CHECKED ? 1 : 0;

    switch (LOWORD(wParam)) {
    case IDOK:
        // With nothing changed, IDCANCEL tells ChooseDevice that no restart is needed.
        if (d.edited == d.opening) {
            EndDialog(dialog, IDCANCEL);
        } else {
            // The choice goes into the tables before the dialog ends, as ChooseDevice reads it
            // from there.
            frame.currentAdapter = d.edited.adapter;
            AdapterInfo &adapter = frame.adapters[d.edited.adapter];
            adapter.currentDevice = d.edited.device;
            DeviceInfo &device = adapter.devices[d.edited.device];
            device.currentMode = d.edited.mode;
            device.windowed = d.edited.windowed;
            device.multisampleWindowed = d.edited.multisampleWindowed;
            device.multisampleFullscreen = d.edited.multisampleFullscreen;
            EndDialog(dialog, IDOK);
        }
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        break;
    }

    if (HIWORD(wParam) == CBN_SELENDOK) {
        switch (LOWORD(wParam)) {
        case IDC_ADAPTER_COMBO: {
            d.edited.adapter = SelectedData(dialog, IDC_ADAPTER_COMBO);
            const AdapterInfo &adapter = frame.adapters[d.edited.adapter];
            // The old adapter's device and mode indices mean nothing for the new one, so these and
            // the window choice are taken from its own tables.
            d.edited.device = adapter.currentDevice;
            d.edited.mode = adapter.devices[d.edited.device].currentMode;
            d.edited.windowed = adapter.devices[d.edited.device].windowed;
            break;
        }
        case IDC_DEVICE_COMBO: {
            d.edited.device = SelectedData(dialog, IDC_DEVICE_COMBO);
            const DeviceInfo &device = frame.adapters[d.edited.adapter].devices[d.edited.device];
            d.edited.mode = device.currentMode;
            d.edited.windowed = device.windowed;
            break;
        }
        case IDC_FULLSCREENMODES_COMBO:
            d.edited.mode = SelectedData(dialog, IDC_FULLSCREENMODES_COMBO);
            break;
        case IDC_MULTISAMPLE_COMBO: {
            HWND combo = GetDlgItem(dialog, IDC_MULTISAMPLE_COMBO);
            const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
            // The item data holds the type itself, which the position does not: if only 0 and 4
            // are supported, the second entry has position 1 but type 4.
            const auto type = static_cast<D3DMULTISAMPLE_TYPE>(
                index == CB_ERR ? 0 : SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
            if (d.edited.windowed)
                d.edited.multisampleWindowed = type;
            else
                d.edited.multisampleFullscreen = type;
            break;
        }
        default:
            break;
        }
    }
    // A new adapter or device changes what the other lists may offer, so everything is rebuilt
    // from the edited state.
    Refresh(dialog);
    return TRUE;
}
