// DirectInput 8, as far as the program reads the system keyboard: one device, the standard keyboard format,
// foreground access, and the whole 256-byte state polled once per tick.
#pragma once

#include "platform/dinput8/dinput8_keys.h"
#include "platform/win32/win32_types.h"

#define DIRECTINPUT_VERSION 0x0800

#define DISCL_EXCLUSIVE 0x00000001
#define DISCL_NONEXCLUSIVE 0x00000002
#define DISCL_FOREGROUND 0x00000004
#define DISCL_BACKGROUND 0x00000008
#define DISCL_NOWINKEY 0x00000010

#define DI_OK S_OK
#define DI_NOEFFECT S_FALSE
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_OTHERAPPHASPRIO ((HRESULT)0x80070005u)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000Cu)
#define DIERR_INPUTLOST ((HRESULT)0x8007001Eu)
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154u)
#define DIERR_NOINTERFACE E_NOINTERFACE

// The data format record; only its size and the state it selects matter to this implementation.
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
    const void *rgodf;
};
extern const DIDATAFORMAT c_dfDIKeyboard;

// Inline, like the system's own selectany definitions: a Windows build also links SDL's DirectInput joystick code,
// which defines the same two GUIDs, and the linker keeps one copy of the equal values.
inline const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

struct IDirectInputDevice8 : IUnknown {
    virtual HRESULT SetDataFormat(const DIDATAFORMAT *format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
};

struct IDirectInput8 : IUnknown {
    virtual HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8 **device, IUnknown *outer) = 0;
};

typedef IDirectInput8 *LPDIRECTINPUT8;
typedef IDirectInputDevice8 *LPDIRECTINPUTDEVICE8;

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID riid, LPVOID *out, IUnknown *outer);

// Where the keyboard state comes from: the system keyboard unless a test or a replay supplies another source.
class IKeyboardSource {
public:
    // Whether the window has the keyboard (foreground access is granted only then).
    virtual bool IsForeground(HWND window) = 0;
    // The 256 key bytes, indexed by DIK code, 0x80 where a key is down.
    virtual void ReadKeys(BYTE state[256]) = 0;

protected:
    ~IKeyboardSource() = default;
};
// Null returns to the system keyboard. The source must outlive its use.
void DirectInputSetKeyboardSource(IKeyboardSource *source);
