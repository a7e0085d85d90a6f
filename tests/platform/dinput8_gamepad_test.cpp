// Game controllers as keys: the mapping of buttons, d-pad and stick to the console's keys, and pads plugged in
// and out while the game runs, with SDL's virtual game controller.
#include "platform/dinput8/dinput8_keys.h"
#include "platform/dinput8/sdl/gamepads.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// Tests the mapping on two levels: WolfKeyOfDirection and WolfKeyOfStick are called directly with
// tables of input, then a CGamepads is read while virtual pads are pressed, tilted and unplugged.
// On the second level a VirtualPad changes SDL's state, and Read passes a zeroed array through
// AddKeys and KeysSet, giving a set of DIK codes to compare. A byte other than 0 or 0x80 fails the
// test there. A VirtualPad needs the subsystem that the fixture's SetUp starts, and as a local of
// the test body it is gone before TearDown stops it.
std::set<int> KeysSet(const BYTE state[256])
{
    std::set<int> keys;
    for (int k = 0; k < 256; ++k) {
        if (state[k] == 0x80)
            keys.insert(k);
        else
            EXPECT_EQ(state[k], 0) << k;
    }
    return keys;
}

TEST(GamepadDirections, OnlyDiagonalsPickAWolfPosition)
{
    struct Case {
        bool up, down, left, right;
        BYTE key;
    };
    // A key needs exactly one vertical and one horizontal direction. With up, down and left held,
    // both left diagonals would fit, and the answer is 0, as for a single direction.
    const Case cases[] = {
        {true, false, true, false, DIK_LSHIFT},
        {true, false, false, true, DIK_RSHIFT},
        {false, true, false, true, DIK_RCONTROL},
        {false, true, true, false, DIK_LCONTROL},
        {true, false, false, false, 0},
        {false, false, false, true, 0},
        {true, true, true, false, 0},
        {false, false, false, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WolfKeyOfDirection(c.up, c.down, c.left, c.right), c.key) << c.up << c.down << c.left << c.right;
}

TEST(GamepadDirections, StickCountsWhenPushedTowardsADiagonal)
{
    struct Case {
        Sint16 x, y;
        BYTE key;
    };
    // SDL's y axis grows downwards, so (-23000, -23000) is up and left. Both axes must be pushed
    // far enough: 11999 on x yields no key even with 30000 on y. -32768 is included because its
    // negation does not fit in a Sint16.
    const Case cases[] = {
        {-23000, -23000, DIK_LSHIFT},
        {23000, -23000, DIK_RSHIFT},
        {32767, 32767, DIK_RCONTROL},
        {-32768, 20000, DIK_LCONTROL},
        {0, 0, 0},
        {3000, -2500, 0}, // at rest, drifting
        {0, -32768, 0},
        {32767, 4000, 0},
        {11999, 30000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WolfKeyOfStick(c.x, c.y), c.key) << c.x << "," << c.y;
}

// One virtual game controller with every button and axis SDL names.
class VirtualPad {
public:
    VirtualPad()
    {
        // Zeroed first, so that the fields and callbacks not set below stay empty.
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each button, and below for each axis: 1 shifted by the count, less 1, sets
        // that many low bits, so the six axes give 0x3F.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // The index only serves to open the pad. If attaching or opening fails, joystick stays
        // null, which the tests check before they press anything.
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { Unplug(); }
    // Can be called twice: a test may unplug a pad early, and the destructor then finds joystick
    // null and returns.
    void Unplug()
    {
        if (!joystick)
            return;
        // Taken before the handle is closed. Device indices shift as pads come and go, so the pad
        // is found again by its instance id, which stays the same.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
    }
    // The new state counts only from SDL's next joystick update. The tests ask for none between a
    // press and Read, so AddKeys has to bring it about.
    void Press(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    void Stick(Sint16 x, Sint16 y)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
    }

    SDL_Joystick *joystick = nullptr;
};

class Gamepads : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    std::set<int> Read()
    {
        BYTE state[256] = {};
        pads.AddKeys(state);
        return KeysSet(state);
    }
    // Constructed before SetUp and destroyed after TearDown, so neither its constructor nor its
    // destructor runs while this fixture holds the subsystem open.
    CGamepads pads;
};

TEST_F(Gamepads, ButtonsReachTheGameAsTheConsolesKeys)
{
    VirtualPad pad;
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    struct Case {
        SDL_GameControllerButton button;
        std::set<int> keys;
    };
    // A is the one button with two keys, and the left stick's click has none, so it must leave the
    // state empty.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_X, {DIK_LSHIFT}},         {SDL_CONTROLLER_BUTTON_Y, {DIK_RSHIFT}},
        {SDL_CONTROLLER_BUTTON_B, {DIK_RCONTROL}},       {SDL_CONTROLLER_BUTTON_A, {DIK_LCONTROL, DIK_RETURN}},
        {SDL_CONTROLLER_BUTTON_START, {DIK_F1}},         {SDL_CONTROLLER_BUTTON_BACK, {DIK_F2}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {DIK_F3}},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {DIK_F4}},
        {SDL_CONTROLLER_BUTTON_GUIDE, {DIK_ESCAPE}},     {SDL_CONTROLLER_BUTTON_DPAD_UP, {DIK_UP}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {DIK_DOWN}},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {DIK_LEFT}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {DIK_RIGHT}}, {SDL_CONTROLLER_BUTTON_LEFTSTICK, {}},
    };
    EXPECT_EQ(Read(), std::set<int>{});
    for (const Case &c : cases) {
        pad.Press(c.button, true);
        EXPECT_EQ(Read(), c.keys) << SDL_GameControllerGetStringForButton(c.button);
        // Released before the next case, since Read reports the keys of all buttons held at that
        // moment.
        pad.Press(c.button, false);
        EXPECT_EQ(Read(), std::set<int>{}) << SDL_GameControllerGetStringForButton(c.button);
    }
    // A d-pad diagonal holds its two arrows and the wolf position between them.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(Read(), (std::set<int>{DIK_DOWN, DIK_LEFT, DIK_LCONTROL}));
}

TEST_F(Gamepads, LeftStickDiagonalsMoveTheWolf)
{
    VirtualPad pad;
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    pad.Stick(25000, -25000);
    EXPECT_EQ(Read(), std::set<int>{DIK_RSHIFT});
    // Goes straight to the opposite diagonal without passing the centre, so the set also proves
    // that DIK_RSHIFT is gone.
    pad.Stick(-25000, 25000);
    EXPECT_EQ(Read(), std::set<int>{DIK_LCONTROL});
    pad.Stick(0, 0);
    EXPECT_EQ(Read(), std::set<int>{});
}

TEST_F(Gamepads, PadsArePluggedInAndOutWhileTheGameRuns)
{
    EXPECT_EQ(Read(), std::set<int>{});
    {
        VirtualPad first;
        ASSERT_NE(first.joystick, nullptr) << SDL_GetError();
        first.Press(SDL_CONTROLLER_BUTTON_START, true);
        EXPECT_EQ(Read(), std::set<int>{DIK_F1});
        VirtualPad second;
        ASSERT_NE(second.joystick, nullptr) << SDL_GetError();
        second.Press(SDL_CONTROLLER_BUTTON_BACK, true);
        EXPECT_EQ(Read(), (std::set<int>{DIK_F1, DIK_F2}));
        // START is still down when the pad goes, so its F1 has to vanish with the pad while the
        // second pad's F2 stays.
        first.Unplug();
        EXPECT_EQ(Read(), std::set<int>{DIK_F2});
    }
    // The block's end destroyed the second pad with BACK held, so no key may be left over.
    EXPECT_EQ(Read(), std::set<int>{});
    // Attached after a read without pads, so the same CGamepads must pick up a newcomer later on.
    VirtualPad again;
    ASSERT_NE(again.joystick, nullptr) << SDL_GetError();
    again.Press(SDL_CONTROLLER_BUTTON_GUIDE, true);
    EXPECT_EQ(Read(), std::set<int>{DIK_ESCAPE});
}

} // namespace
