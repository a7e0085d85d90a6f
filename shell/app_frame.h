// The application frame: main window, Direct3D and its device, the device tables, the message loop with the
// draw-and-present path, window/full-screen switching, the nestable suspend and the error boxes. Everything the
// game adds comes in through the hooks.
#pragma once

#include "platform/d3d8/backends/d3d8_backends.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/win32_ui.h"

// The frame's own failure codes.
#define FRAME_E_NO_DIRECT3D ((HRESULT)0x82000001u)
#define FRAME_E_NO_COMPATIBLE_DEVICE ((HRESULT)0x82000003u)
#define FRAME_E_NO_WINDOWED_DEVICE ((HRESULT)0x82000004u)
#define FRAME_E_NO_HAL ((HRESULT)0x82000005u)
#define FRAME_E_HAL_LACKS_CAPS ((HRESULT)0x82000006u)
#define FRAME_E_HAL_NO_WINDOW ((HRESULT)0x82000007u)
#define FRAME_E_HAL_NO_DESKTOP_FORMAT ((HRESULT)0x82000008u)
#define FRAME_E_HAL_NO_DESKTOP_CAPS ((HRESULT)0x82000009u)
#define FRAME_E_OBJECTS_LEFT ((HRESULT)0x8200000Au)
#define FRAME_E_MEDIA ((HRESULT)0x8200000Bu)
#define FRAME_E_RESET_FAILED ((HRESULT)0x8200000Cu)
#define FRAME_E_NULL_REFERENCE ((HRESULT)0x8200000Du)

enum ErrorKind { ERRKIND_WARNING = 0, ERRKIND_FATAL = 1, ERRKIND_FALLBACK = 2 };

// Window commands and the program's resources the frame uses.
enum {
    CMD_CHOOSE_DEVICE = 40002,
    CMD_SWITCH_WINDOW_MODE = 40003,
    CMD_EXIT = 40006,
    CMD_SAVE_PICTURE = 40010,
    IDI_MAIN_ICON = 101,
    IDR_MAIN_ACCEL = 113,
    IDR_MENU = 141,
    IDR_POPUP_MENU = 142,
    IDD_SELECT_DEVICE = 144
};

struct ModeInfo {
    DWORD width;
    DWORD height;
    D3DFORMAT format;
    DWORD behaviour;
    D3DFORMAT depthFormat;
};

struct DeviceInfo {
    enum { MaxModes = 150 };
    D3DDEVTYPE type;
    D3DCAPS8 caps;
    const char *description;
    BOOL canDoWindowed;
    DWORD modeCount;
    ModeInfo modes[MaxModes];
    DWORD currentMode;
    BOOL windowed;
    D3DMULTISAMPLE_TYPE multisampleWindowed;
    D3DMULTISAMPLE_TYPE multisampleFullscreen;
};

struct AdapterInfo {
    enum { MaxDevices = 5 };
    D3DADAPTER_IDENTIFIER8 identifier;
    D3DDISPLAYMODE desktopMode;
    DWORD deviceCount;
    DeviceInfo devices[MaxDevices];
    DWORD currentDevice;
};

struct CollectedModes;
struct HalFindings;

class CAppFrame {
public:
    enum { MaxAdapters = 10 };

    CAppFrame();
    virtual ~CAppFrame();
    CAppFrame(const CAppFrame &) = delete;
    CAppFrame &operator=(const CAppFrame &) = delete;

    // Slots 0 to 13.
    virtual HRESULT ApplyWindowMode();
    virtual HRESULT CheckDevice(D3DCAPS8 *caps, DWORD behaviour, D3DFORMAT format);
    virtual HRESULT StartUp() { return S_OK; }
    virtual HRESULT CreateSceneObjects() { return S_OK; }
    virtual HRESULT PrepareSceneObjects() { return S_OK; }
    virtual HRESULT DrawFrame() { return S_OK; }
    virtual HRESULT DropSceneObjects() { return S_OK; }
    virtual HRESULT DestroySceneObjects() { return S_OK; }
    virtual HRESULT ShutDown() { return S_OK; }
    virtual HRESULT Open(HINSTANCE instance);
    virtual INT MessageLoop();
    virtual LRESULT HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A menu or accelerator command; false for one the frame does not know.
    bool HandleCommand(HWND hWnd, WORD command);
    // The end of a move or resize: a window of a new size resets the device; false when that failed and the
    // program is closing.
    bool EndSizeMove(HWND hWnd);
    virtual void Suspend(bool on);

    // Open on a Direct3D object made elsewhere (the frame owns it from here on): tests give theirs.
    HRESULT OpenOn(IDirect3D8 *direct3d, HINSTANCE instance);
    HRESULT StartDevice();
    HRESULT RestartDevice();
    HRESULT ResetDevice();
    HRESULT DrawAndPresent();
    HRESULT SwitchWindowMode();
    HRESULT FallBackToWindow();
    void CloseDevice();
    HRESULT ShowError(HRESULT code, int kind);

    // Device selection and the settings dialog: shell/device_selection.cpp.
    HRESULT EnumerateDevices();
    // One device type of an adapter with the modes it can run in, added to the adapter when it has any.
    void EnumerateDevice(UINT ordinal, D3DDEVTYPE type, const char *description, const CollectedModes &collected,
                         AdapterInfo &adapter, HalFindings &hal);
    bool PickDepthFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT format, D3DFORMAT *depthFormat);
    HRESULT ChooseDevice();
    // Takes the device, mode and window choice kept in setup.cfg without the dialog, for players who chose
    // once; false when there is no such file (a choice that no longer fits the hardware is left alone).
    bool UseSetupFileDevice();
    static INT_PTR DeviceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Fields, in the frame's order ----
    AdapterInfo adapters[MaxAdapters];
    DWORD adapterCount = 0;
    DWORD currentAdapter = 0;
    bool windowed = false;
    bool active = false;
    bool ready = false;
    D3DPRESENT_PARAMETERS presentParams = {};
    HWND window = nullptr;
    HWND focusWindow = nullptr;
    HMENU savedMenu = nullptr;
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    D3DSURFACE_DESC backBufferDesc = {};
    DWORD windowStyle = 0;
    RECT windowBounds = {};
    RECT clientRect = {};
    const char *title = "D3D8 Application";
    bool useDepthBuffer = false;
    // The backend Open makes the Direct3D object with; null for the first of the target's order that works.
    const D3DBackend *backend = nullptr;
    // Whether the Direct3D object came from the backends' factory (Open), whose reasons a fatal box then gives.
    bool madeByFactory = false;
    DWORD minDepthBits = 16;
    DWORD minStencilBits = 0;
    DWORD width = 400;
    DWORD height = 300;

protected:
    // Fills presentParams' size and format for the current choice: client size and desktop format in a
    // window, the mode's in full screen.
    void FillBackBufferSize(const AdapterInfo &adapter, const ModeInfo &mode);
    void ReadBackBufferDesc();
    // Milliseconds the loop may sleep before the next frame: 0 to draw now, the rest of the display refresh
    // since the last frame when one is owed sooner, INFINITE when none is owed or nothing can be seen; `now` on
    // the clock of `lastFrameSeconds`.
    DWORD PaceFrame(double now) const;
    double lastFrameSeconds = 0.0;
    // Frames owed to changes not yet on screen, and whether all of the picture is owed or only a part the
    // application redraws by itself (with a back buffer kept after Present).
    int framesOwed = 0;
    bool wholePictureOwed = true;
    // Set by DrawFrame when it redrew only this rectangle of the back buffer: Present shows no more.
    bool partDrawn = false;
    RECT drawnPart = {};
    // Cleared while the window is hidden (unmapped, on another workspace); minimised clears `active`.
    bool shown = true;

public:
    // Something the frame shows may have changed: a tick, an expose, a resize, a reset. One frame shows it, as
    // the pass draws everything from the last tick's values and nothing a pass before it left.
    void InvalidatePicture()
    {
        framesOwed = 1;
        wholePictureOwed = true;
    }
    // Only a part of the picture changed, one the application can redraw over the last frame by itself.
    void InvalidatePart() { framesOwed = 1; }
};

// The one frame of the process, reached by the window procedure.
extern CAppFrame *g_frame;
LRESULT FrameWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The program's accelerator table (Alt+Enter switches window and full screen).
void RegisterFrameResources();
