// Game controllers through SDL's game controller API, laid out as the keys of the game's console.
#include "platform/dinput8/sdl/gamepads.h"

#include "platform/dinput8/dinput8_keys.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ButtonKey {
    SDL_GameControllerButton button;
    BYTE key;
};

// Face buttons stand for the wolf's four positions as the pad's diamond of buttons lies turned an eighth of a
// turn clockwise (X upper left, Y upper right, B lower right, A lower left); A is also Enter, which the menus,
// the skips and the name entry read.
// clang-format off
const ButtonKey ButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_X, DIK_LSHIFT},
    {SDL_CONTROLLER_BUTTON_Y, DIK_RSHIFT},
    {SDL_CONTROLLER_BUTTON_B, DIK_RCONTROL},
    {SDL_CONTROLLER_BUTTON_A, DIK_LCONTROL},
    {SDL_CONTROLLER_BUTTON_A, DIK_RETURN},
    {SDL_CONTROLLER_BUTTON_START, DIK_F1},
    {SDL_CONTROLLER_BUTTON_BACK, DIK_F2},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, DIK_F3},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, DIK_F4},
    {SDL_CONTROLLER_BUTTON_GUIDE, DIK_ESCAPE},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, DIK_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, DIK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, DIK_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, DIK_RIGHT},
};
// clang-format on

// A stick counts towards a diagonal once both its axes are pushed this far (of 32767): a stick at rest or
// pushed straight along one axis moves nothing.
constexpr int StickDiagonal = 12000;

} // namespace

BYTE WolfKeyOfDirection(bool up, bool down, bool left, bool right)
{
    if (up == down || left == right)
        return 0;
    if (up)
        return left ? DIK_LSHIFT : DIK_RSHIFT;
    return left ? DIK_LCONTROL : DIK_RCONTROL;
}

BYTE WolfKeyOfStick(Sint16 x, Sint16 y)
{
    if (std::abs(static_cast<int>(x)) < StickDiagonal || std::abs(static_cast<int>(y)) < StickDiagonal)
        return 0;
    return WolfKeyOfDirection(y < 0, 0 < y, x < 0, 0 < x);
}

CGamepads::~CGamepads()
{
    // Shutting SDL down has closed every pad already.
    if (!m_available || !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return;
    for (SDL_GameController *pad : m_pads)
        SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void CGamepads::AddKeys(BYTE state[256])
{
    if (!m_started) {
        m_started = true;
        m_available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!m_available)
        return;
    SDL_GameControllerUpdate();
    // Pads come and go while the game runs.
    m_pads.erase(std::remove_if(m_pads.begin(), m_pads.end(),
                                [](SDL_GameController *pad) {
                                    if (SDL_GameControllerGetAttached(pad))
                                        return false;
                                    SDL_GameControllerClose(pad);
                                    return true;
                                }),
                 m_pads.end());
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index))
            continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(m_pads.begin(), m_pads.end(), [id](SDL_GameController *pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
        });
        if (!known)
            if (SDL_GameController *pad = SDL_GameControllerOpen(index))
                m_pads.push_back(pad);
    }

    for (SDL_GameController *pad : m_pads) {
        for (const ButtonKey &entry : ButtonKeys)
            if (SDL_GameControllerGetButton(pad, entry.button))
                state[entry.key] = 0x80;
        const BYTE keys[] = {
            WolfKeyOfDirection(SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP),
                               SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                               SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                               SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)),
            WolfKeyOfStick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                           SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)),
        };
        for (BYTE key : keys)
            if (key)
                state[key] = 0x80;
    }
}
