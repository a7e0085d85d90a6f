// Device selection: the enumeration into the frame's tables, and the "Setup device" dialog driven as a user
// would, with setup.cfg written at every refresh and values that do not fit falling back.
#include "platform/win32/win32_dialog.h"
#include "shell/app_frame.h"
#include "shell/device_selection.h"
#include "support/fake_direct3d.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CFakeDirect3D;
using testsupport::FakeAdapter;
using testsupport::Mode;

// The test adapter is built so that each enumeration rule has something to act on: 1024 x 768 x 32
// appears at two refresh rates, 320 x 200 and 640 x 350 are too small, the formats are mixed, and
// the desktop's 1280 x 1024 is not listed. Seven listed modes shrink to four, and the desktop's
// makes five. Tests copy it and change single fields, so a new mode here shifts the indices and
// counts they expect.
FakeAdapter MainAdapter()
{
    return FakeAdapter{"Main adapter",
                       Mode(1280, 1024, D3DFMT_X8R8G8B8),
                       {Mode(1024, 768, D3DFMT_X8R8G8B8, 60), Mode(1024, 768, D3DFMT_X8R8G8B8, 75),
                        Mode(640, 480, D3DFMT_X8R8G8B8), Mode(320, 200, D3DFMT_X8R8G8B8), Mode(800, 600, D3DFMT_R5G6B5),
                        Mode(640, 480, D3DFMT_R5G6B5), Mode(640, 350, D3DFMT_R5G6B5)},
                       D3DCAPS2_CANRENDERWINDOWED,
                       true,
                       {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES}};
}

// A missing file and an empty one both come back as an empty string, so a comparison with the
// expected numbers fails in either case instead of stopping the test.
std::string FileText(const char *path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds one frame whose device tables a test fills with Enumerate before it opens the dialog with
// RunDialog. The scratch folder is declared ahead of the frame, so it is created first and
// destroyed last.
class DeviceSelection : public ::testing::Test {
protected:
    // The depth buffer has to be asked for before the enumeration, as the tests expect a depth
    // format in the modes. A failed ASSERT leaves only this helper, not the test that called it.
    void Enumerate(std::vector<FakeAdapter> adapters)
    {
        frame.d3d = new CFakeDirect3D(std::move(adapters));
        frame.useDepthBuffer = true;
        ASSERT_EQ(frame.EnumerateDevices(), S_OK);
    }
    // SAFE_RELEASE skips a null pointer and nulls the one it releases, so a test that has already
    // released the fake itself can still pass through here.
    void TearDown() override { SAFE_RELEASE(frame.d3d); }

    // Runs the dialog with `act` as the user; returns the dialog's result.
    INT_PTR RunDialog(std::function<void(HWND)> act)
    {
        // DialogBoxParam is modal and returns only once the dialog has ended, so the user's clicks
        // must come from inside it, through this driver. Each `act` therefore has to finish with a
        // click that closes the dialog, IDOK or IDCANCEL.
        struct Driver : IDialogDriver {
            std::function<void(HWND)> act;
            void Drive(HWND dialog) override { act(dialog); }
        } driver;
        driver.act = std::move(act);
        SetDialogDriver(&driver);
        // The frame travels as the LPARAM that the dialog procedure receives with WM_INITDIALOG; a
        // static procedure has no other link to it here.
        const INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_SELECT_DEVICE), nullptr,
                                              CAppFrame::DeviceDialogProc, reinterpret_cast<LPARAM>(&frame));
        // The driver lives on this function's stack, so it has to be unregistered before the
        // return.
        SetDialogDriver(nullptr);
        return result;
    }

    // Static, so that the captureless lambdas given to RunDialog can call it without a fixture
    // object.
    static std::vector<std::string> Items(HWND dialog, int id)
    {
        HWND combo = GetDlgItem(dialog, id);
        std::vector<std::string> items;
        const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT is not told the buffer's size, so an item has to stay under 64
            // characters; the longest one expected here, "1280 x 1024 x 32 (desktop)", has 26.
            char text[64] = {};
            SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }

    testsupport::CScratchFolder folder;
    CAppFrame frame;
};

TEST_F(DeviceSelection, ModesAreGroupedByFormatThenSizeWithoutSmallOrRepeatedModes)
{
    Enumerate({MainAdapter()});
    ASSERT_EQ(frame.adapterCount, 1u);
    const AdapterInfo &adapter = frame.adapters[0];
    ASSERT_EQ(adapter.deviceCount, 2u);
    const DeviceInfo &hal = adapter.devices[0];
    EXPECT_EQ(hal.type, D3DDEVTYPE_HAL);
    EXPECT_STREQ(hal.description, "HAL");
    struct Expected {
        DWORD width, height;
        D3DFORMAT format;
    };
    // The desktop's own mode is offered although the adapter does not list it.
    const Expected expected[] = {{640, 480, D3DFMT_R5G6B5},
                                 {800, 600, D3DFMT_R5G6B5},
                                 {640, 480, D3DFMT_X8R8G8B8},
                                 {1024, 768, D3DFMT_X8R8G8B8},
                                 {1280, 1024, D3DFMT_X8R8G8B8}};
    // Fatal, because the loop below indexes five entries and means nothing if fewer were filled.
    ASSERT_EQ(hal.modeCount, 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hal.modes[i].width, expected[i].width) << i;
        EXPECT_EQ(hal.modes[i].height, expected[i].height) << i;
        EXPECT_EQ(hal.modes[i].format, expected[i].format) << i;
        EXPECT_EQ(hal.modes[i].behaviour, static_cast<DWORD>(D3DCREATE_HARDWARE_VERTEXPROCESSING)) << i;
        EXPECT_EQ(hal.modes[i].depthFormat, D3DFMT_D24X8) << i;
    }
    EXPECT_EQ(hal.currentMode, 0u); // the first 16-bit 640 x 480 mode
    EXPECT_TRUE(hal.canDoWindowed);
    // The second device is the reference one; its modes ask for software vertex processing where
    // the HAL's ask for hardware.
    EXPECT_EQ(adapter.devices[1].modes[0].behaviour, static_cast<DWORD>(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
    EXPECT_EQ(frame.currentAdapter, 0u);
    EXPECT_EQ(adapter.currentDevice, 0u);
    EXPECT_TRUE(frame.windowed);
}

TEST_F(DeviceSelection, DesktopModeListedByTheAdapterIsOfferedOnceAndNamedSo)
{
    FakeAdapter adapter = MainAdapter();
    adapter.desktop = Mode(1024, 768, D3DFMT_X8R8G8B8);
    Enumerate({adapter});
    const DeviceInfo &hal = frame.adapters[0].devices[0];
    // One fewer than with the 1280 x 1024 desktop: the desktop's size and format now match a
    // listed mode, so no fifth entry is added and the existing one gets the "(desktop)" mark.
    ASSERT_EQ(hal.modeCount, 4u);
    EXPECT_EQ(hal.currentMode, 0u); // the default stays the first 16-bit 640 x 480 mode
    RunDialog([](HWND dialog) {
        EXPECT_EQ(Items(dialog, IDC_FULLSCREENMODES_COMBO),
                  (std::vector<std::string>{"640 x 480 x 16", "800 x 600 x 16", "640 x 480 x 32",
                                            "1024 x 768 x 32 (desktop)"}));
        DialogUserClick(dialog, IDCANCEL);
    });
}

// A phone's screen, upright or sideways, lists only its own small mode; the game draws into a window (the
// page's canvas) of its own size, so the desktop's mode keeps the device usable in a window.
TEST_F(DeviceSelection, ScreensSmallerThanEveryFullScreenModeStillGiveAWindowedDevice)
{
    const D3DDISPLAYMODE screens[] = {Mode(412, 915, D3DFMT_X8R8G8B8), Mode(915, 412, D3DFMT_X8R8G8B8),
                                      Mode(320, 200, D3DFMT_X8R8G8B8)};
    // The same frame is enumerated three times. Finding the current screen in slot 0 with a single
    // mode on each pass also shows that an enumeration starts its tables afresh instead of
    // appending to them.
    for (const D3DDISPLAYMODE &screen : screens) {
        FakeAdapter phone = MainAdapter();
        phone.desktop = screen;
        phone.modes = {screen, Mode(320, 240, D3DFMT_X8R8G8B8)};
        frame.d3d = new CFakeDirect3D({phone});
        frame.useDepthBuffer = true;
        ASSERT_EQ(frame.EnumerateDevices(), S_OK) << screen.Width << " x " << screen.Height;
        const DeviceInfo &hal = frame.adapters[0].devices[0];
        EXPECT_EQ(hal.type, D3DDEVTYPE_HAL);
        EXPECT_TRUE(hal.windowed);
        EXPECT_TRUE(frame.windowed);
        // Only the desktop's own mode; another small mode the screen lists is still left out.
        ASSERT_EQ(hal.modeCount, 1u);
        EXPECT_EQ(hal.modes[0].width, screen.Width);
        EXPECT_EQ(hal.modes[0].height, screen.Height);
        // Released inside the loop, as the next pass overwrites the pointer with a new fake.
        SAFE_RELEASE(frame.d3d);
    }
}

// An adapter whose HAL does not work still fills a slot, with the reference device first in its
// list. An adapter whose HAL cannot use a window keeps that HAL at index 0, but its current device
// becomes index 1.
TEST_F(DeviceSelection, AdapterWithoutUsableDevicesTakesNoSlotAndWindowlessHalLeavesTheReference)
{
    FakeAdapter broken = MainAdapter();
    broken.name = "Broken";
    broken.halWorks = false;
    FakeAdapter windowless = MainAdapter();
    windowless.name = "Windowless";
    windowless.halCaps2 = 0;
    Enumerate({windowless, broken});
    ASSERT_EQ(frame.adapterCount, 2u);
    EXPECT_STREQ(frame.adapters[0].identifier.Description, "Windowless");
    EXPECT_FALSE(frame.adapters[0].devices[0].canDoWindowed);
    EXPECT_EQ(frame.adapters[0].currentDevice, 1u); // the reference device, which can use a window
    EXPECT_EQ(frame.adapters[1].devices[0].type, D3DDEVTYPE_REF);
}

TEST_F(DeviceSelection, DialogShowsTheTablesAndWritesTheFileAtOnce)
{
    Enumerate({MainAdapter()});
    const INT_PTR result = RunDialog([](HWND dialog) {
        EXPECT_EQ(Items(dialog, IDC_ADAPTER_COMBO), (std::vector<std::string>{"Main adapter"}));
        EXPECT_EQ(Items(dialog, IDC_DEVICE_COMBO), (std::vector<std::string>{"HAL", "REF"}));
        EXPECT_EQ(Items(dialog, IDC_FULLSCREENMODES_COMBO),
                  (std::vector<std::string>{"640 x 480 x 16", "800 x 600 x 16", "640 x 480 x 32", "1024 x 768 x 32",
                                            "1280 x 1024 x 32 (desktop)"}));
        EXPECT_EQ(Items(dialog, IDC_MULTISAMPLE_COMBO), (std::vector<std::string>{"none", "2 samples", "4 samples"}));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_MULTISAMPLE_COMBO)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FULLSCREENMODES_COMBO)));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WINDOW), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LANGUAGE_EN), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SCORE_MAIL_YES), static_cast<UINT>(BST_CHECKED));
        // The six numbers are adapter, device, mode, window (1) or full screen (0), language and
        // mail off. The file is read before any click, so opening the dialog alone has written it.
        EXPECT_EQ(FileText(kSetupFileName), "0 0 0 1 0 0");
        DialogUserClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DeviceSelection, GameSettingsReachTheFileEvenWhenOkChangesNoDevice)
{
    Enumerate({MainAdapter()});
    const INT_PTR result = RunDialog([](HWND dialog) {
        DialogUserClick(dialog, IDC_LANGUAGE_CZ);
        DialogUserClick(dialog, IDC_SCORE_MAIL_NO);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LANGUAGE_EN), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(FileText(kSetupFileName), "0 0 0 1 1 1");
        DialogUserClick(dialog, IDOK);
    });
    // OK reports IDCANCEL when the device choice is unchanged, so the caller cannot tell from the
    // result that the language or mail setting has changed; those are picked up from the file.
    EXPECT_EQ(result, IDCANCEL); // nothing to re-create
    int32_t language = 0, mailOff = 0;
    ReadSetupGameSettings(kSetupFileName, &language, &mailOff);
    EXPECT_EQ(language, 1);
    EXPECT_EQ(mailOff, 1);
}

TEST_F(DeviceSelection, ChoosingAnotherDeviceAndModeIsAppliedOnOk)
{
    Enumerate({MainAdapter()});
    const INT_PTR result = RunDialog([](HWND dialog) {
        DialogUserSelect(dialog, IDC_DEVICE_COMBO, 1);
        // The reference device offers no multisampling: the list holds "none" only and is disabled.
        EXPECT_EQ(Items(dialog, IDC_MULTISAMPLE_COMBO), (std::vector<std::string>{"none"}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_MULTISAMPLE_COMBO)));
        DialogUserClick(dialog, IDC_FULLSCREEN);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FULLSCREENMODES_COMBO)));
        // Index 3 counts within the list of the device chosen above, so the device is selected
        // first. The file then reads adapter 0, device 1, mode 3, full screen.
        DialogUserSelect(dialog, IDC_FULLSCREENMODES_COMBO, 3);
        EXPECT_EQ(FileText(kSetupFileName), "0 1 3 0 0 0");
        DialogUserClick(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(frame.adapters[0].currentDevice, 1u);
    EXPECT_EQ(frame.adapters[0].devices[1].currentMode, 3u);
    EXPECT_FALSE(frame.adapters[0].devices[1].windowed);
}

TEST_F(DeviceSelection, MultisampleChoiceIsKeptPerWindowChoice)
{
    Enumerate({MainAdapter()});
    const INT_PTR result = RunDialog([](HWND dialog) {
        // Index 2 in "none", "2 samples", "4 samples" is four samples. The dialog is in window
        // mode, so only the windowed value changes, and that alone is enough for OK to return
        // IDOK.
        DialogUserSelect(dialog, IDC_MULTISAMPLE_COMBO, 2);
        DialogUserClick(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(frame.adapters[0].devices[0].multisampleWindowed, D3DMULTISAMPLE_4_SAMPLES);
    EXPECT_EQ(frame.adapters[0].devices[0].multisampleFullscreen, D3DMULTISAMPLE_NONE);
}

TEST_F(DeviceSelection, SavedChoiceIsTakenWhenItFitsTheTables)
{
    Enumerate({MainAdapter()});
    // Written before the dialog opens, because the saved choice is read at opening; the frame
    // itself still has the HAL selected at this point.
    ASSERT_TRUE(WriteSetupFile(kSetupFileName, SetupChoice{0, 1, 2, 0, 1, 0}));
    RunDialog([](HWND dialog) {
        EXPECT_EQ(FileText(kSetupFileName), "0 1 2 0 1 0");
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_DEVICE_COMBO), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FULLSCREEN), static_cast<UINT>(BST_CHECKED));
        DialogUserClick(dialog, IDOK);
    });
    EXPECT_EQ(frame.adapters[0].currentDevice, 1u); // OK at once applies the saved device
}

// The first four numbers stand or fall together, while the game settings are judged apart. With "0
// 0 150 0 1 0" the bad mode also discards the full-screen choice, giving "0 0 0 1", yet language 1
// survives.
TEST_F(DeviceSelection, SavedValuesThatDoNotFitFallBackToTheSelectionAtOpening)
{
    Enumerate({MainAdapter()});
    struct Case {
        const char *file;
        const char *rewritten;
    };
    const Case cases[] = {
        {"3 0 0 1 1 1", "0 0 0 1 1 1"},   // no such adapter; the game settings still count
        {"0 5 0 1 0 1", "0 0 0 1 0 1"},   // no such device
        {"0 0 150 0 1 0", "0 0 0 1 1 0"}, // no such mode
        {"0 0 1 7 0 0", "0 0 0 1 0 0"},   // window choice neither 0 nor 1
        {"0 0 -1 1 0 0", "0 0 0 1 0 0"},  // negative index
        {"0 1", "0 0 0 1 0 0"},           // too short
        {"rubbish", "0 0 0 1 0 0"},       {"0 0 0 1 4 9", "0 0 0 1 0 0"}, // settings out of range read as the defaults
    };
    for (const Case &c : cases) {
        {
            // The inner scope closes the stream, so the text is on disk before the dialog reads
            // it. Opening it also truncates what the previous case left.
            std::ofstream out(kSetupFileName);
            out << c.file;
        }
        // Cancel leaves the frame's selection alone, so each case falls back to the same adapter
        // 0, device 0, mode 0 in a window.
        RunDialog([](HWND dialog) { DialogUserClick(dialog, IDCANCEL); });
        EXPECT_EQ(FileText(kSetupFileName), c.rewritten) << c.file;
    }
}

// The two settings are checked separately, and a refused one leaves the caller's variable
// untouched: "0 0 0 1 2 1" keeps the language at 5 but sets mailOff to 1.
TEST(SetupFile, GameSettingsAreTakenOnlyWhenTheyAreZeroOrOne)
{
    testsupport::CScratchFolder folder;
    struct Case {
        const char *file;
        int32_t language, mailOff;
    };
    const Case cases[] = {
        {"0 0 0 1 1 1", 1, 1}, {"0 0 0 1 0 1", 0, 1}, {"0 0 0 1 2 1", 5, 1}, {"0 0 0 1", 5, 6}, {"", 5, 6},
    };
    for (const Case &c : cases) {
        {
            std::ofstream out(kSetupFileName);
            out << c.file;
        }
        // 5 and 6 are values the reader never accepts, so an untouched variable is easy to tell
        // from one that was set. They are restored for each case to keep results from carrying
        // over.
        int32_t language = 5, mailOff = 6;
        ReadSetupGameSettings(kSetupFileName, &language, &mailOff);
        EXPECT_EQ(language, c.language) << c.file;
        EXPECT_EQ(mailOff, c.mailOff) << c.file;
    }
    int32_t language = 5, mailOff = 6;
    // A file that does not exist behaves like an empty one: neither variable is written.
    std::remove(kSetupFileName);
    ReadSetupGameSettings(kSetupFileName, &language, &mailOff);
    EXPECT_EQ(language, 5);
    EXPECT_EQ(mailOff, 6);
}

} // namespace
