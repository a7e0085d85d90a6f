// The application frame on the fake Direct3D and a real window: the suspend counter and the timer, the window
// commands while suspended or minimised, resets at the end of a resize, drawing while minimised, the fall-back
// paths and the texts of their boxes.
#include "shell/app_frame.h"
#include "shell/frame_timer.h"
#include "support/fake_frame.h"
#include "support/manual_frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::CBoxRecorder;
using testsupport::CFakeDirect3D;

// Drives a CAppFrame subclass through window messages and reads the outcome from four places: the
// frame's own flags, the fake's log of resets, creations and presents, the hook names the probe
// noted, and the boxes the recorder caught. Most tests start with Open, which leaves the frame
// ready and the hook list empty, so what is found there comes from the test's own steps. Two tests
// call OpenOnFake themselves, because there the boxes shown while opening are the subject. The
// fatal paths end with the window gone, and TearDown runs after them as well.
const char FallbackTail[] = "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
                            "Direct3D feature set, but runs very slowly.";
const char FatalTail[] = "\n\nThis sample will now exit.";
const char GenericText[] = "Generic application error. Enable\ndebug output for detailed information.";

// Notes the scene hooks in call order and lets each of them succeed, so a failure in these tests
// starts at the device and not in a hook.
class CProbeFrame : public CAppFrame {
public:
    CProbeFrame() { title = "Probe"; }
    HRESULT CreateSceneObjects() override { return Log("create"); }
    HRESULT PrepareSceneObjects() override { return Log("prepare"); }
    HRESULT DropSceneObjects() override { return Log("drop"); }
    HRESULT DestroySceneObjects() override { return Log("destroy"); }
    LRESULT HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Runs before the base class sees the message. The test for an empty onTimer is needed
        // because calling an empty std::function throws.
        if (message == WM_TIMER && wParam == ProbeTimer && onTimer)
            onTimer();
        return CAppFrame::HandleMessage(hWnd, message, wParam, lParam);
    }

    enum { ProbeTimer = 9 };
    std::vector<std::string> hooks;
    std::function<void()> onTimer;

private:
    HRESULT Log(const char *hook)
    {
        hooks.push_back(hook);
        return S_OK;
    }
};

class AppFrame : public ::testing::Test {
protected:
    // The list names the device types the fake agrees to make: with only D3DDEVTYPE_REF in it the
    // hardware device is refused, with an empty list every device is.
    void Open(std::vector<D3DDEVTYPE> creatable)
    {
        ASSERT_EQ(testsupport::OpenOnFake(frame, fake, std::move(creatable)), S_OK);
        ASSERT_TRUE(frame.ready);
        ASSERT_TRUE(frame.active);
        frame.hooks.clear();
    }
    void TearDown() override { testsupport::CloseFrame(frame, fake); }

    // The result is 0 whether the switch was carried out, held back or ended fatally, so the tests
    // look at windowed, the resets and the window instead.
    LRESULT AltEnter() { return SendMessage(frame.window, WM_COMMAND, CMD_SWITCH_WINDOW_MODE, 0); }
    // GetClientRect puts left and top at zero, so right and bottom are the width and height.
    SIZE Client() const
    {
        RECT rect;
        GetClientRect(frame.window, &rect);
        return SIZE{rect.right, rect.bottom};
    }

    // Declared before the frame, so it is there first and is destroyed last; boxes shown in
    // between can be caught.
    CBoxRecorder boxes;
    CProbeFrame frame;
    CFakeDirect3D *fake = nullptr;
};

// The suspensions go 1, 2, 1, 0, and ready comes back only at 0. The manual clock moves only in
// pause, which makes the elapsed times exact.
TEST_F(AppFrame, SuspendNestsAndTheTimerStopsOnlyOnce)
{
    testsupport::CManualFrameClock clock;
    Open({D3DDEVTYPE_HAL});
    const auto pause = [&clock] { clock.Advance(std::chrono::milliseconds(20)); };
    // Takes up whatever time has passed so far, so the next readings count from here.
    TimerElapsed();
    frame.Suspend(true);
    EXPECT_FALSE(frame.ready);
    pause();
    EXPECT_EQ(TimerElapsed(), 0.0f) << "the timer runs on while suspended";
    frame.Suspend(true);
    frame.Suspend(false);
    EXPECT_FALSE(frame.ready) << "one resume of two suspensions made the frame ready";
    pause();
    EXPECT_EQ(TimerElapsed(), 0.0f) << "the timer started again before the last resume";
    frame.Suspend(false);
    EXPECT_TRUE(frame.ready);
    pause();
    // Of the three pauses of 20 ms only the last one counts: the 40 ms spent suspended are not
    // made up afterwards.
    EXPECT_FLOAT_EQ(TimerElapsed(), 0.02f) << "the timer did not run on after the last resume";
}

TEST_F(AppFrame, AltEnterDoesNothingWhileSuspendedOrMinimised)
{
    struct Case {
        const char *name;
        std::function<void(CAppFrame &)> hold, release;
    };
    // The minimised case sends only the WM_SIZE message, which is enough to put the frame in that
    // state.
    const Case cases[] = {
        {"suspended", [](CAppFrame &f) { f.Suspend(true); }, [](CAppFrame &f) { f.Suspend(false); }},
        {"minimised", [](CAppFrame &f) { SendMessage(f.window, WM_SIZE, SIZE_MINIMIZED, 0); },
         [](CAppFrame &f) { SendMessage(f.window, WM_SIZE, SIZE_RESTORED, 0); }},
    };
    Open({D3DDEVTYPE_HAL});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(frame);
        EXPECT_EQ(AltEnter(), 0);
        EXPECT_TRUE(frame.windowed);
        EXPECT_TRUE(fake->log.resets.empty());
        c.release(frame);
    }
    // Held back by nothing, the same command switches to full screen at the mode's size.
    EXPECT_EQ(AltEnter(), 0);
    EXPECT_FALSE(frame.windowed);
    // The log is not cleared in this test, so a single entry also shows that no held command was
    // kept and carried out on release.
    ASSERT_EQ(fake->log.resets.size(), 1u);
    EXPECT_FALSE(fake->log.resets[0].Windowed);
    EXPECT_EQ(fake->log.resets[0].BackBufferWidth, 640u);
    EXPECT_TRUE(frame.ready);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppFrame, ResizeResetsTheDeviceOnlyWhenTheClientSizeChanged)
{
    struct Case {
        const char *name;
        int dx, dy, dw, dh;
        bool suspended; // a modal box is up meanwhile
        size_t resets;
    };
    // Each case starts from the window the one before left behind, so the changes add up: the
    // width grows by 64 and later by another 32.
    const Case cases[] = {
        {"a pure move", 30, 20, 0, 0, false, 0},
        {"wider", 0, 0, 64, 0, false, 1},
        {"taller and moved", 10, 10, 0, 48, false, 1},
        {"wider behind a dialog", 0, 0, 32, 0, true, 1},
    };
    Open({D3DDEVTYPE_HAL});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake->log.resets.clear();
        if (c.suspended)
            frame.Suspend(true);
        RECT bounds;
        GetWindowRect(frame.window, &bounds);
        // The enter and exit messages bracket a drag by the border. The size changes between them,
        // and the one reset is counted after the exit.
        SendMessage(frame.window, WM_ENTERSIZEMOVE, 0, 0);
        SetWindowPos(frame.window, nullptr, bounds.left + c.dx, bounds.top + c.dy, bounds.right - bounds.left + c.dw,
                     bounds.bottom - bounds.top + c.dh, SWP_NOZORDER);
        SendMessage(frame.window, WM_EXITSIZEMOVE, 0, 0);
        // Has to be an ASSERT: the lines below read resets[0], which does not exist if the count
        // is wrong.
        ASSERT_EQ(fake->log.resets.size(), c.resets);
        if (c.resets) {
            EXPECT_EQ(fake->log.resets[0].BackBufferWidth, static_cast<UINT>(Client().cx));
            EXPECT_EQ(fake->log.resets[0].BackBufferHeight, static_cast<UINT>(Client().cy));
            EXPECT_EQ(frame.backBufferDesc.Width, static_cast<UINT>(Client().cx));
        }
        // The end of the resize does not make the frame ready while the box still holds it suspended.
        EXPECT_EQ(frame.ready, !c.suspended);
        if (c.suspended)
            frame.Suspend(false);
        EXPECT_TRUE(frame.ready);
    }
}

TEST_F(AppFrame, NothingIsDrawnWhileMinimised)
{
    Open({D3DDEVTYPE_HAL});
    // Starting at -1 makes both expectations at the end fail if the timer never got to its passes.
    int passes = 0, presentsMinimised = -1, presentsRestored = -1;
    // The first pass reads the presents made while minimised, then restores the window and asks
    // for a repaint. The second pass counts what was presented since and ends the loop.
    frame.onTimer = [&] {
        if (++passes == 1) {
            presentsMinimised = fake->log.presents;
            SendMessage(frame.window, WM_SIZE, SIZE_RESTORED, 0);
            InvalidateRect(frame.window, nullptr, FALSE);
        } else if (passes == 2) {
            presentsRestored = fake->log.presents - presentsMinimised;
            // Posted, not sent, so the window closes only after this timer message has been
            // handled to its end.
            PostMessage(frame.window, WM_CLOSE, 0, 0);
        }
    };
    SendMessage(frame.window, WM_SIZE, SIZE_MINIMIZED, 0);
    fake->log.presents = 0;
    SetTimer(frame.window, CProbeFrame::ProbeTimer, 300, nullptr);
    EXPECT_EQ(frame.MessageLoop(), 0);
    EXPECT_EQ(presentsMinimised, 0);
    EXPECT_GT(presentsRestored, 0);
}

TEST_F(AppFrame, ErrorBoxesCarryTheTextTheTailAndTheTitle)
{
    struct Case {
        HRESULT code;
        int kind;
        std::string text;
        UINT icon;
    };
    // The kind picks the tail and the code picks the text; D3DERR_NOTAVAILABLE gets the generic
    // one. The fatal case must stay last, because it closes the window the others use.
    const Case cases[] = {
        {FRAME_E_NO_HAL, ERRKIND_FALLBACK,
         std::string("No hardware-accelerated Direct3D devices\nwere found.") + FallbackTail, MB_ICONWARNING},
        {FRAME_E_RESET_FAILED, ERRKIND_WARNING, "Could not reset the Direct3D device.", MB_ICONWARNING},
        {E_OUTOFMEMORY, ERRKIND_WARNING, "Not enough memory.", MB_ICONWARNING},
        {D3DERR_NOTAVAILABLE, ERRKIND_FALLBACK, GenericText + std::string(FallbackTail), MB_ICONWARNING},
        {FRAME_E_MEDIA, ERRKIND_FATAL, std::string("Could not load required media.") + FatalTail, MB_ICONERROR},
    };
    Open({D3DDEVTYPE_HAL});
    for (const Case &c : cases) {
        boxes.shown.clear();
        EXPECT_EQ(frame.ShowError(c.code, c.kind), c.code);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(boxes.shown[0].caption, "Probe");
        // The mask keeps the icon bits and leaves out the buttons, which sit in the low four bits.
        EXPECT_EQ(boxes.shown[0].type & 0xF0, c.icon);
    }
    // Only the fatal kind closed the window, after its box.
    EXPECT_FALSE(IsWindow(frame.window));
    EXPECT_EQ(frame.device, nullptr);
}

TEST_F(AppFrame, HardwareDeviceThatCannotBeMadeFallsBackToTheReferenceDevice)
{
    ASSERT_EQ(testsupport::OpenOnFake(frame, fake, {D3DDEVTYPE_REF}), S_OK);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, GenericText + std::string(FallbackTail));
    EXPECT_EQ(boxes.shown[0].type & 0xF0, MB_ICONWARNING);
    // Only devices that were really made are in this list. The refused hardware device shows as
    // the box, not as an entry.
    ASSERT_EQ(fake->log.created.size(), 1u);
    EXPECT_EQ(fake->log.created[0], D3DDEVTYPE_REF);
    EXPECT_TRUE(frame.ready);
    EXPECT_TRUE(frame.windowed);
}

TEST_F(AppFrame, NoDeviceAtAllIsFatal)
{
    EXPECT_TRUE(FAILED(testsupport::OpenOnFake(frame, fake, {})));
    // One box for each step: the refused hardware device announces the fall-back, then the refused
    // reference device ends the program.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, GenericText + std::string(FallbackTail));
    EXPECT_EQ(boxes.shown[1].text, GenericText + std::string(FatalTail));
    EXPECT_EQ(boxes.shown[1].type & 0xF0, MB_ICONERROR);
    EXPECT_FALSE(IsWindow(frame.window));
    EXPECT_FALSE(frame.ready);
}

TEST_F(AppFrame, FailedResetOnTheWayBackToAWindowMakesANewWindowedDevice)
{
    Open({D3DDEVTYPE_HAL});
    ASSERT_EQ(AltEnter(), 0);
    ASSERT_FALSE(frame.windowed);
    // Forgets the hooks of the switch to full screen, so the order below begins with the way back.
    frame.hooks.clear();
    fake->log.failReset = true;
    EXPECT_EQ(AltEnter(), 0);
    EXPECT_TRUE(frame.windowed);
    EXPECT_TRUE(frame.ready);
    // One device from Open and one made after the failed reset. failReset stays set, so resetting
    // again would not have helped.
    EXPECT_EQ(fake->log.created.size(), 2u);
    // Drop comes twice with no prepare in between, so a scene's drop hook must bear being called
    // when its objects are already dropped.
    const std::vector<std::string> order = {"drop", "drop", "destroy", "create", "prepare"};
    EXPECT_EQ(frame.hooks, order);
    EXPECT_TRUE(boxes.shown.empty());
}

// The same failure in the other direction has no window mode to fall back to: one box with the
// fatal tail, and the window is gone.
TEST_F(AppFrame, FailedResetTowardsFullScreenIsFatal)
{
    Open({D3DDEVTYPE_HAL});
    fake->log.failReset = true;
    EXPECT_EQ(AltEnter(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, std::string("Could not reset the Direct3D device.") + FatalTail);
    EXPECT_FALSE(IsWindow(frame.window));
}

} // namespace
