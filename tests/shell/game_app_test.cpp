// The game application on the fake Direct3D and a real window, through its own timer handler: the first tick's
// device dialog (once, whatever the window does meanwhile) and the two settings it leaves; fingers of a touch
// screen, as SDL reports them, holding the console's buttons; and the way out: back to a window, suspend, mail,
// close; no mail when the window is closed another way.
#include "game/game.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/win32/sdl/sdl_window.h"
#include "shell/button_under_pointer.h"
#include "shell/device_selection.h"
#include "shell/game_app.h"
#include "support/fake_frame.h"
#include "support/fake_sendmail.h"
#include "support/game_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::CBoxRecorder;
using testsupport::CFakeDirect3D;
using testsupport::CFakeSendmail;
using testsupport::CScratchFolder;

// Logs the suspensions and the close as the quit path makes them, with what held at each.
class CQuitProbe : public CGameApp {
public:
    void Suspend(bool on) override
    {
        Log(on ? "suspend" : "resume");
        CGameApp::Suspend(on);
    }
    LRESULT HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
            Log("close");
        return CGameApp::HandleMessage(hWnd, message, wParam, lParam);
    }
    void Log(const char *what)
    {
        log.push_back(std::string(what) + (windowed ? " in a window" : " in full screen") +
                      (mail && mail->Ran() ? ", mailed" : ""));
    }

    std::vector<std::string> log;
    const CFakeSendmail *mail = nullptr;
};

struct DialogUser : IDialogDriver {
    DialogUser() { SetDialogDriver(this); }
    ~DialogUser() { SetDialogDriver(nullptr); }
    void Drive(HWND dialog) override
    {
        ++passes;
        if (depth++ == 0 && act)
            act(dialog);
        --depth;
    }
    std::function<void(HWND)> act;
    int passes = 0;
    int depth = 0;
};

class GameApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        deviceDialogShown = 0;
        unsetenv("EGGCATCH_SCORE_MAIL_TO");
    }
    void Open()
    {
        ASSERT_EQ(testsupport::OpenOnFake(app, fake, {D3DDEVTYPE_HAL}), S_OK);
        ASSERT_NE(app.game, nullptr);
    }
    void TearDown() override
    {
        testsupport::CloseFrame(app, fake);
        unsetenv("EGGCATCH_SCORE_MAIL_TO");
    }
    void Tick() { SendMessage(app.window, WM_TIMER, 1, 0); }
    // Ticks until the game ends the program, at most `limit` ticks; true when the window closed.
    bool TickUntilClosed(int limit)
    {
        for (int i = 0; i < limit && IsWindow(app.window); ++i)
            Tick();
        return !IsWindow(app.window);
    }
    // Puts the game at the end of its quit sequence, covered by the fade: the next ticks end it.
    void EnterQuitSequence()
    {
        app.game->gameState = Menu;
        app.game->menu.menuStep = QuitPictureShown;
        app.game->tickCounter = 200;
    }

    CScratchFolder folder;
    CBoxRecorder boxes;
    CQuitProbe app;
    CFakeDirect3D *fake = nullptr;
};

TEST_F(GameApp, FirstTickStepsOnceThenOpensTheDialogOnceAndTakesItsSettings)
{
    DialogUser user;
    int stepsBeforeDialog = -1;
    user.act = [&](HWND dialog) {
        stepsBeforeDialog = app.game->frameCounter;
        // What froze the program: the window sized behind the dialog, and the timer going on.
        RECT bounds;
        GetWindowRect(app.window, &bounds);
        SendMessage(app.window, WM_ENTERSIZEMOVE, 0, 0);
        SetWindowPos(app.window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left + 40,
                     bounds.bottom - bounds.top + 30, SWP_NOZORDER);
        SendMessage(app.window, WM_EXITSIZEMOVE, 0, 0);
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_FALSE(app.ready) << "the frame is ready while its dialog is up";
        EXPECT_EQ(app.game->frameCounter, stepsBeforeDialog) << "the game stepped behind the dialog";
        DialogUserClick(dialog, IDC_LANGUAGE_CZ);
        DialogUserClick(dialog, IDC_SCORE_MAIL_NO);
        DialogUserClick(dialog, IDOK);
    };
    Open();
    const int32_t counterAtStart = app.game->frameCounter;
    Tick();
    EXPECT_EQ(stepsBeforeDialog, counterAtStart + 1) << "the game did not step once before the dialog";
    EXPECT_EQ(user.depth, 0);
    EXPECT_EQ(deviceDialogShown, 1);
    EXPECT_TRUE(app.ready);
    // The size the window got behind the dialog reached the device.
    ASSERT_FALSE(fake->log.resets.empty());
    RECT client;
    GetClientRect(app.window, &client);
    EXPECT_EQ(app.backBufferDesc.Width, static_cast<UINT>(client.right));
    // The settings the dialog wrote are the game's from here on.
    EXPECT_EQ(app.game->language, 1);
    EXPECT_EQ(app.game->mailOff, 1);
    const int passes = user.passes;
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(user.passes, passes) << "the dialog opened again";
    EXPECT_EQ(app.game->frameCounter, counterAtStart + 6);
}

TEST_F(GameApp, WithoutSetupFileTheGameKeepsEnglishAndMailOn)
{
    DialogUser user;
    user.act = [&](HWND dialog) {
        std::remove("setup.cfg");
        EndDialog(dialog, IDCANCEL);
    };
    Open();
    Tick();
    // The dialog wrote the file when it opened; Cancel leaves it, so this removal stands for a file that
    // could not be written.
    EXPECT_EQ(app.game->language, 0);
    EXPECT_EQ(app.game->mailOff, 0);
}

// SDL's own finger events, as a Linux touch screen gives them, go through the window layer's event pump as the
// game's loop runs it: each finger holds the key of the console button it came down on for every tick until it
// lifts, sliding holds on, and two fingers hold two buttons.
TEST_F(GameApp, FingersFromSdlHoldTheConsoleButtonsTheyTouchUntilLifted)
{
    deviceDialogShown = 1;
    Open();
    app.game->gameState = Clock;
    app.game->menu.menuStep = StartUncovering;
    // The frame the fingers land on.
    app.scene->Draw(*app.game, app.device);
    RECT client;
    GetClientRect(app.window, &client);
    const D3DVIEWPORT8 picture = PictureInClient(app.backBufferDesc.Width, app.backBufferDesc.Height, client.right,
                                                 client.bottom);
    // The middle of each button's points on a coarse grid of the client area (finer than any button), as a share of
    // the window's size: SDL's finger position.
    float sumX[CGame::ButtonCount] = {}, sumY[CGame::ButtonCount] = {};
    int count[CGame::ButtonCount] = {};
    for (int y = 5; y < client.bottom; y += 10)
        for (int x = 5; x < client.right; x += 10) {
            const int button = ConsoleButtonAt(*app.game, *app.scene, picture, x + 0.5f, y + 0.5f);
            if (button >= 0) {
                sumX[button] += x + 0.5f;
                sumY[button] += y + 0.5f;
                ++count[button];
            }
        }
    const auto pointOn = [&](int button) {
        EXPECT_GT(count[button], 0) << "button " << button << " is nowhere in the picture";
        return count[button] ? SDL_FPoint{sumX[button] / count[button] / client.right,
                                          sumY[button] / count[button] / client.bottom}
                             : SDL_FPoint{0, 0};
    };
    const int lowerLeft = 0, upperRight = 3;
    const SDL_FPoint onLowerLeft = pointOn(lowerLeft), onUpperRight = pointOn(upperRight);
    const Uint32 windowId = SDL_GetWindowID(Win32GetSdlWindow(app.window));

    struct Step {
        const char *what;
        Uint32 type;
        SDL_FingerID finger;
        SDL_FPoint at;
        bool lowerLeftHeld, upperRightHeld;
    };
    const Step steps[] = {
        {"first finger down", SDL_FINGERDOWN, 3, onLowerLeft, true, false},
        {"second finger down", SDL_FINGERDOWN, 8, onUpperRight, true, true},
        {"first finger slides off its button", SDL_FINGERMOTION, 3, {0.02f, 0.02f}, true, true},
        {"first finger lifted", SDL_FINGERUP, 3, {0.02f, 0.02f}, false, true},
        {"second finger lifted", SDL_FINGERUP, 8, onUpperRight, false, false},
    };
    int pointerMessages = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        SDL_Event event = {};
        event.type = step.type;
        event.tfinger.type = step.type;
        event.tfinger.windowID = windowId;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = step.finger;
        event.tfinger.x = step.at.x;
        event.tfinger.y = step.at.y;
        event.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == app.window && (msg.message == WM_POINTERDOWN || msg.message == WM_POINTERUP))
                ++pointerMessages;
            DispatchMessage(&msg);
        }
        // Held on every tick while down, not for one tick only.
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            EXPECT_EQ(app.keysDown[CPointerKeys::KeyOfButton(lowerLeft)], step.lowerLeftHeld ? 1 : 0);
            EXPECT_EQ(app.keysDown[CPointerKeys::KeyOfButton(upperRight)], step.upperRightHeld ? 1 : 0);
        }
    }
    EXPECT_EQ(pointerMessages, 4) << "each finger's going down and lifting is one pointer message of the window";
    EXPECT_EQ(CPointerKeys::KeyOfButton(lowerLeft), DIK_LCONTROL);
    EXPECT_EQ(CPointerKeys::KeyOfButton(upperRight), DIK_RSHIFT);
}

TEST_F(GameApp, QuitGoesBackToAWindowSuspendsMailsAndCloses)
{
    CFakeSendmail sendmail(folder.path);
    setenv("EGGCATCH_SCORE_MAIL_TO", "me@example.net", 1);
    app.mail = &sendmail;
    deviceDialogShown = 1;
    Open();
    ASSERT_EQ(SendMessage(app.window, WM_COMMAND, CMD_SWITCH_WINDOW_MODE, 0), 0);
    ASSERT_FALSE(app.windowed);
    app.log.clear();
    EnterQuitSequence();
    ASSERT_TRUE(TickUntilClosed(200));
    const std::vector<std::string> order = {"suspend in a window", "resume in a window, mailed",
                                            "close in a window, mailed"};
    EXPECT_EQ(app.log, order);
    EXPECT_EQ(testsupport::HeaderOf(sendmail.Message(), "To"), "me@example.net");
    EXPECT_EQ(app.game, nullptr);
}

class GameAppNoMail : public GameApp {
protected:
    void ExpectNoMail(const char *recipient, int32_t mailOff, bool quitSequence)
    {
        CFakeSendmail sendmail(folder.path);
        if (recipient)
            setenv("EGGCATCH_SCORE_MAIL_TO", recipient, 1);
        deviceDialogShown = 1;
        Open();
        app.game->mailOff = mailOff;
        if (quitSequence) {
            EnterQuitSequence();
            EXPECT_TRUE(TickUntilClosed(200));
        } else {
            // The window's close box.
            SendMessage(app.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        EXPECT_FALSE(IsWindow(app.window));
        EXPECT_FALSE(sendmail.Ran());
    }
};

TEST_F(GameAppNoMail, WhenTheMailIsSwitchedOff) { ExpectNoMail("me@example.net", 1, true); }
TEST_F(GameAppNoMail, WithoutARecipient) { ExpectNoMail(nullptr, 0, true); }
TEST_F(GameAppNoMail, WhenTheWindowIsClosedAnotherWay) { ExpectNoMail("me@example.net", 0, false); }

} // namespace
