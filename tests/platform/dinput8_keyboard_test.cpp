// The DirectInput keyboard: key positions from SDL scancodes, foreground acquisition and polling.
#include "platform/dinput8/dinput8.h"
#include "platform/dinput8/sdl/scancode_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the scancode table on its own, then the keyboard device over a fake source. The fixture
// installs CFakeKeyboard with DirectInputSetKeyboardSource and creates the DirectInput object and
// its keyboard, with data format and cooperative level set, ready for Acquire. The tests then
// change the fake's foreground flag and key bytes and look at what Acquire, Unacquire and
// GetDeviceState answer. The fake belongs to the fixture, so it is taken out again in TearDown,
// before it is destroyed.
TEST(DirectInputKeyMap, KeysAreNamedByPositionNotByLabel)
{
    struct Case {
        SDL_Scancode scancode;
        BYTE dik;
    };
    // A German or Czech keyboard's key labelled Z sits where an English keyboard has Y: SDL's scancode names
    // the position, so it is DIK_Y as DirectInput reports it; the key labelled Y there is DIK_Z.
    const Case cases[] = {
        {SDL_SCANCODE_Y, DIK_Y},
        {SDL_SCANCODE_Z, DIK_Z},
        {SDL_SCANCODE_A, DIK_A},
        {SDL_SCANCODE_K, DIK_K},
        {SDL_SCANCODE_M, DIK_M},
        {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
        {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
        {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
        {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
        {SDL_SCANCODE_F1, DIK_F1},
        {SDL_SCANCODE_F4, DIK_F4},
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
        {SDL_SCANCODE_RETURN, DIK_RETURN},
        {SDL_SCANCODE_SPACE, DIK_SPACE},
        {SDL_SCANCODE_UP, DIK_UP},
        {SDL_SCANCODE_DOWN, DIK_DOWN},
        {SDL_SCANCODE_LEFT, DIK_LEFT},
        {SDL_SCANCODE_RIGHT, DIK_RIGHT},
        {SDL_SCANCODE_KP_PLUS, DIK_ADD},
        {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
        {SDL_SCANCODE_BACKSPACE, DIK_BACK},
        {SDL_SCANCODE_0, DIK_0},
        {SDL_SCANCODE_9, DIK_9},
        {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DikFromSdlScancode(c.scancode), c.dik) << SDL_GetScancodeName(c.scancode);
}

TEST(DirectInputKeyMap, NoTwoPositionsShareACodeExceptTheTwoBackslashes)
{
    // For each DIK code, the last scancode found to yield it, or -1 while there is none.
    int owner[256];
    for (int &o : owner)
        o = -1;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const BYTE dik = DikFromSdlScancode(scancode);
        // Zero stands for a scancode without a key. Many scancodes may share it, so it is left out
        // of the comparison.
        if (!dik)
            continue;
        if (owner[dik] >= 0) {
            EXPECT_EQ(dik, DIK_BACKSLASH) << "scancodes " << owner[dik] << " and " << scancode;
        }
        // Overwrites an earlier owner, so a later clash is reported against the most recent
        // scancode.
        owner[dik] = scancode;
    }
    EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_UNKNOWN), 0);
}

// A keyboard whose focus and keys the test sets.
class CFakeKeyboard : public IKeyboardSource {
public:
    bool IsForeground(HWND) override { return foreground; }
    void ReadKeys(BYTE state[256]) override { std::memcpy(state, keys, 256); }
    bool foreground = true;
    // Laid out as GetDeviceState returns it: indexed by DIK code, 0x80 for a key that is down.
    BYTE keys[256] = {};
};

class DirectInputKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the device exists, so that no test depends on the real keyboard or on
        // the focus of a real window.
        DirectInputSetKeyboardSource(&fake);
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                     reinterpret_cast<LPVOID *>(&input), nullptr),
                  DI_OK);
        ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
        ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        // DISCL_FOREGROUND is what ties the device to the source's foreground flag, on which the
        // test of lost focus relies.
        ASSERT_EQ(keyboard->SetCooperativeLevel(Window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY), DI_OK);
    }
    // Runs even if SetUp stopped halfway. The pointers start as null and SAFE_RELEASE skips a null
    // one, so only what was created is released, the device before the object that made it.
    void TearDown() override
    {
        SAFE_RELEASE(keyboard);
        SAFE_RELEASE(input);
        DirectInputSetKeyboardSource(nullptr);
    }
    HWND const Window = reinterpret_cast<HWND>(uintptr_t(0x40));
    CFakeKeyboard fake;
    IDirectInput8 *input = nullptr;
    IDirectInputDevice8 *keyboard = nullptr;
};

TEST_F(DirectInputKeyboard, ReadsTheWholeStateOnceAcquired)
{
    BYTE state[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_NOTACQUIRED);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    // S_FALSE is a success code: the device was acquired already and stays so.
    EXPECT_EQ(keyboard->Acquire(), S_FALSE);
    // Set after Acquire, so the read below passes only if the keys are fetched at the time of the
    // read and not kept from the acquisition.
    fake.keys[DIK_LSHIFT] = 0x80;
    fake.keys[DIK_Y] = 0x80;
    ASSERT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
    EXPECT_EQ(state[DIK_LSHIFT], 0x80);
    EXPECT_EQ(state[DIK_Y], 0x80);
    EXPECT_EQ(state[DIK_Z], 0);
    // The size must be that of the data format, 256 bytes. Half of it is refused even though the
    // device is acquired.
    EXPECT_EQ(keyboard->GetDeviceState(128, state), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputKeyboard, ForegroundAccessIsLostWithTheFocusAndRecoveredByAcquire)
{
    BYTE state[256];
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    fake.foreground = false;
    // The loss is reported once. That read also gives up the acquisition, so the next one gets
    // DIERR_NOTACQUIRED.
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    fake.foreground = true;
    // DI_OK and not S_FALSE, because the device had really been lost. The focus coming back does
    // not acquire it; the caller must.
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DI_OK);
}

TEST_F(DirectInputKeyboard, UnacquiredDeviceReadsNothing)
{
    BYTE state[256];
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->Unacquire(), DI_OK);
    // Nothing was left to give up; DI_NOEFFECT is a success code, not an error.
    EXPECT_EQ(keyboard->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(keyboard->GetDeviceState(256, state), DIERR_NOTACQUIRED);
}

TEST(DirectInput, RefusesWhatItCannotGive)
{
    IDirectInput8 *input = nullptr;
    // A version other than DIRECTINPUT_VERSION is refused, and the same call with the right one
    // succeeds below.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, reinterpret_cast<LPVOID *>(&input), nullptr),
              DIERR_INVALIDPARAM);
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<LPVOID *>(&input),
                                 nullptr),
              DI_OK);
    IDirectInputDevice8 *device = nullptr;
    EXPECT_EQ(input->CreateDevice(GUID_NULL, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM); // no data format yet
    const HWND window = reinterpret_cast<HWND>(uintptr_t(0x40));
    // Foreground and background access exclude each other, so a level that names both is invalid.
    EXPECT_EQ(device->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NONEXCLUSIVE),
              DIERR_INVALIDPARAM);
    device->Release();
    input->Release();
}

} // namespace
