// The DirectInput object and its keyboard device: foreground acquisition and polling of the whole state,
// read from SDL's keyboard and game controllers (or an injected source) and laid out by DirectInput key code.
#include "platform/dinput8/dinput8.h"
#include "platform/dinput8/sdl/gamepads.h"
#include "platform/dinput8/sdl/scancode_map.h"
#include "platform/win32/ref_counted.h"
#include "platform/win32/sdl/sdl_window.h"
#include "platform/win32/sdl/window_keys.h"

#include <SDL.h>

#include <cstring>

// Serves keyboard state through the DirectInput interfaces. DirectInput8Create makes the object,
// whose CreateDevice makes the keyboard device; the caller then sets the data format and
// cooperative level, acquires, and polls GetDeviceState. The device asks Source() for both focus
// and keys on each call, so a source set later also reaches devices that already exist. Losing the
// focus ends the acquisition, and the caller has to acquire again.
const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 2, 256, 256, nullptr};

namespace {

class CSdlKeyboardSource : public IKeyboardSource {
public:
    bool IsForeground(HWND window) override
    {
        SDL_Window *own = Win32GetSdlWindow(window);
        // The null test matters: with no focused window SDL returns null too, and an unknown
        // window would otherwise compare equal to it.
        return own && SDL_GetKeyboardFocus() == own;
    }
    void ReadKeys(BYTE state[256]) override
    {
        // The steps after this only set keys, so without the clearing a released key would stay
        // down.
        std::memset(state, 0, 256);
        int count = 0;
        const Uint8 *keys = SDL_GetKeyboardState(&count);
        // A key the window took (the Enter of Alt+Enter) is not the game's.
        for (int scancode = 0; scancode < count; ++scancode)
            if (keys[scancode] && !win32sdl::KeyTakenByWindow(static_cast<SDL_Scancode>(scancode)))
                if (const BYTE dik = DikFromSdlScancode(scancode))
                    state[dik] = 0x80;
        // Adds to the keyboard's bytes, so a key is down when either the keyboard or a pad holds
        // it.
        gamepads.AddKeys(state);
    }

private:
    // Lives as long as the source because it keeps the opened pads from one poll to the next.
    CGamepads gamepads;
};

CSdlKeyboardSource g_systemKeyboard;
IKeyboardSource *g_source = nullptr;

IKeyboardSource &Source() { return g_source ? *g_source : g_systemKeyboard; }

class CKeyboardDevice : public CRefCounted<IDirectInputDevice8> {
public:
    HRESULT SetDataFormat(const DIDATAFORMAT *format) override
    {
        // The format is fixed while the device is acquired; the caller must unacquire first.
        if (acquired)
            return DIERR_INVALIDPARAM;
        if (!format || format->dwDataSize != 256)
            return DIERR_INVALIDPARAM;
        hasFormat = true;
        return DI_OK;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        // Exactly one flag of each pair is required: exclusive with foreground (5) passes,
        // exclusive with nonexclusive (3) is refused.
        const bool oneAccess = (flags & DISCL_EXCLUSIVE) != 0 ? (flags & DISCL_NONEXCLUSIVE) == 0
                                                              : (flags & DISCL_NONEXCLUSIVE) != 0;
        const bool oneScope = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
        if (!oneAccess || !oneScope || !window)
            return DIERR_INVALIDPARAM;
        this->window = window;
        foreground = (flags & DISCL_FOREGROUND) != 0;
        return DI_OK;
    }
    HRESULT Acquire() override
    {
        if (!hasFormat)
            return DIERR_INVALIDPARAM;
        // Tested before the acquired flag, so a device already held still gets the priority error
        // when its window lacks the focus.
        if (foreground && !Source().IsForeground(window))
            return DIERR_OTHERAPPHASPRIO;
        // Acquiring twice is harmless: S_FALSE is still a success code.
        if (acquired)
            return S_FALSE;
        acquired = true;
        return DI_OK;
    }
    HRESULT Unacquire() override
    {
        if (!acquired)
            return DI_NOEFFECT;
        acquired = false;
        return DI_OK;
    }
    HRESULT GetDeviceState(DWORD size, LPVOID data) override
    {
        if (!data || size != 256)
            return DIERR_INVALIDPARAM;
        if (!acquired)
            return DIERR_NOTACQUIRED;
        // Foreground access ends the moment another window takes the keyboard.
        if (foreground && !Source().IsForeground(window)) {
            // Later polls now return DIERR_NOTACQUIRED until Acquire succeeds; the caller's buffer
            // is left unwritten here.
            acquired = false;
            return DIERR_INPUTLOST;
        }
        Source().ReadKeys(static_cast<BYTE *>(data));
        return DI_OK;
    }

private:
    HWND window = nullptr;
    // Foreground access applies until SetCooperativeLevel chooses otherwise.
    bool foreground = true;
    bool hasFormat = false;
    bool acquired = false;
};

class CDirectInput : public CRefCounted<IDirectInput8> {
public:
    HRESULT CreateDevice(REFGUID guid, IDirectInputDevice8 **device, IUnknown *outer) override
    {
        if (!device)
            return DIERR_INVALIDPARAM;
        *device = nullptr;
        if (outer)
            return DIERR_NOINTERFACE;
        if (guid != GUID_SysKeyboard)
            return DIERR_DEVICENOTREG;
        *device = new CKeyboardDevice;
        return DI_OK;
    }
};

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID riid, LPVOID *out, IUnknown *outer)
{
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    // Versions above 0x0800 are accepted, lower ones refused; *out is already null by then.
    if (version < DIRECTINPUT_VERSION || riid != IID_IDirectInput8A || outer)
        return DIERR_INVALIDPARAM;
    *out = static_cast<IDirectInput8 *>(new CDirectInput);
    return DI_OK;
}

void DirectInputSetKeyboardSource(IKeyboardSource *source) { g_source = source; }
