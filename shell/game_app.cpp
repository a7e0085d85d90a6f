// The game application's hooks, its tick and its messages.
#include "shell/game_app.h"

#include "game/game.h"
#include "game/score_mail.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "platform/dxerr8/dxerr8.h"
#include "platform/haptics/haptics.h"
#include "platform/stdio/atomic_file.h"
#include "platform/win32/file_notice.h"
#include "shell/button_under_pointer.h"
#include "shell/file_problems.h"
#include "shell/game_state_json.h"
#include "shell/key_recorder.h"
#include "shell/key_replay.h"
#include "shell/setup_file.h"
#include "sound/sound_set.h"

#include <cstdio>
#include <cstring>
#include <ctime>

BYTE deviceDialogShown = 0;

namespace {
constexpr UINT kGameTimerId = 1;
constexpr UINT kTickMilliseconds = 30;
// The primary buffer's format the sound set asks for: the sounds' own, so the mix holds their samples added up.
constexpr DWORD kSoundRate = 8000;
constexpr WORD kSoundChannels = 1;
constexpr unsigned kButtonBuzzMilliseconds = 15;
} // namespace

CGameApp::CGameApp(const GameAppOptions &options) : options(options)
{
    title = "Eggcatch!3D by bRimox";
    width = 800;
    height = 580;
    useDepthBuffer = true;
    input = nullptr;
    keyboard = nullptr;
    loading = true;
    backend = options.renderer;
    if (!options.recordPath.empty())
        recorder = std::make_unique<CKeyRecorder>();
}

CGameApp::~CGameApp()
{
    // The input layer was given a plain pointer to the replay keyboard, so it is taken back before
    // the member that owns the keyboard is destroyed.
    if (replay)
        DirectInputSetKeyboardSource(nullptr);
}

// Without a replay path this succeeds and leaves the real keyboard in place. A script that fails
// to load leaves `replay` null and the keyboard source untouched.
bool CGameApp::LoadReplay(std::string &error)
{
    if (options.replayPath.empty())
        return true;
    KeyScript script;
    if (!LoadKeyScript(options.replayPath, script, error))
        return false;
    replay = std::make_unique<CScriptKeyboard>(std::move(script));
    DirectInputSetKeyboardSource(replay.get());
    return true;
}

bool CGameApp::SaveRecording() const { return !recorder || recorder->Save(options.recordPath); }

HRESULT CGameApp::StartUp()
{
    SendMessage(window, WM_PAINT, 0, 0);
    SetUpKeyboard(window);
    crt::srand(options.seedGiven ? options.seed : static_cast<unsigned>(time(nullptr)));
    if (options.clockGiven)
        LocalClockSetFixed(options.clock);
    soundClock = MakeSoundClock();
    sounds = MakeSoundSet(*soundClock, window);
    SetTimer(window, kGameTimerId, kTickMilliseconds, nullptr);
    loading = false;
    return S_OK;
}

HRESULT CGameApp::SetUpKeyboard(HWND hWnd)
{
    HRESULT hr = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                    reinterpret_cast<LPVOID *>(&input), nullptr);
    if (FAILED(hr))
        return DXTrace("eggcatch", __LINE__, hr, "DirectInput8Create", FALSE);
    hr = input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr);
    if (FAILED(hr))
        return DXTrace("eggcatch", __LINE__, hr, "CreateDevice", FALSE);
    hr = keyboard->SetDataFormat(&c_dfDIKeyboard);
    if (FAILED(hr))
        return DXTrace("eggcatch", __LINE__, hr, "SetDataFormat", FALSE);
    // Foreground access is lost whenever another window comes to the front, which is why
    // ReadKeyboard has to be ready to acquire the device again.
    hr = keyboard->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
    if (FAILED(hr))
        return DXTrace("eggcatch", __LINE__, hr, "SetCooperativeLevel", FALSE);
    keyboard->Acquire();
    return S_OK;
}

// `levels` carries over between calls: a failed read leaves it as it was, so the caller must pass
// an array that outlives the call. `state` is only scratch space for the raw bytes.
void CGameApp::ReadKeyboard(BYTE state[256], INT levels[256])
{
    // Without a keyboard the game sees every key up.
    if (!keyboard) {
        std::memset(levels, 0, 256 * sizeof(INT));
        return;
    }
    std::memset(state, 0, 256);
    if (FAILED(keyboard->GetDeviceState(256, state))) {
        // Lost with the foreground: try to get it back; the game keeps the levels last read.
        keyboard->Acquire();
        return;
    }
    // DirectInput sets the high bit of a key's byte while the key is down, so 0x80 becomes 1 and
    // 0x00 becomes 0.
    for (int code = 0; code < 256; ++code)
        levels[code] = (state[code] & 0x80) ? 1 : 0;
}

HRESULT CGameApp::CreateSceneObjects()
{
    game = std::make_unique<CGame>(sounds.get());
    scene = std::make_unique<CGameScene>(*game, device);
    return S_OK;
}

HRESULT CGameApp::PrepareSceneObjects()
{
    scene->PrepareDeviceObjects(device);
    game->DeviceWasReset();
    scene->PrepareFrameStates(device, backBufferDesc.Width, backBufferDesc.Height);
    return S_OK;
}

HRESULT CGameApp::DrawFrame()
{
    // Only the plate or the LCD changed since the last frame, which the kept back buffer still holds: the
    // rectangle they alter is enough.
    if (game) {
        const RECT *part = framePlan.Draw(device, *game, *scene,
                                          !wholePictureOwed && presentParams.SwapEffect == D3DSWAPEFFECT_COPY);
        partDrawn = part != nullptr;
        if (part)
            drawnPart = *part;
    } else
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
    return S_OK;
}

HRESULT CGameApp::DropSceneObjects()
{
    if (scene)
        scene->DropDeviceObjects();
    return S_OK;
}

HRESULT CGameApp::DestroySceneObjects()
{
    // The scene's pictures go first; the game then writes x04.dat as it goes.
    scene.reset();
    game.reset();
    return S_OK;
}

HRESULT CGameApp::ShutDown()
{
    SAFE_RELEASE(keyboard);
    SAFE_RELEASE(input);
    sounds.reset();
    soundClock.reset();
    return S_OK;
}

std::unique_ptr<CTickLockedAudio> MakeSoundClock()
{
    return std::make_unique<CTickLockedAudio>(kSoundRate, kSoundChannels, kTickMilliseconds);
}

std::unique_ptr<CSoundSet> MakeSoundSet(CTickLockedAudio &clock, HWND window)
{
    // The clock is installed only while the sound set is constructed, so that the DirectSound
    // object made inside is bound to it.
    clock.Install();
    auto sounds = std::make_unique<CSoundSet>(window);
    clock.Uninstall();
    return sounds;
}

bool StepGame(CGame &game, CGameScene &scene, IDirect3DDevice8 *device, const INT levels[256],
              CTickLockedAudio &soundClock, bool clockGiven)
{
    game.SetKeys(levels);
    const bool quit = game.Step();
    scene.Update(game, device);
    soundClock.MixTick();
    if (clockGiven)
        LocalClockAdvance(kTickMilliseconds);
    return quit;
}

void TakeDialogSettings(CGame &game)
{
    // A setting the file lacks stays as it is.
    int32_t language = game.language, mailOff = game.mailOff;
    ReadSetupGameSettings(kSetupFileName, &language, &mailOff);
    game.TakeSetupSettings(language, mailOff);
}

bool CGameApp::Tick()
{
    if (!game)
        return false;
    ReadKeyboard(keyState, keyboardLevels);
    std::memcpy(keysDown, keyboardLevels, sizeof(keysDown));
    // A replay plays its script alone; otherwise the pointers' keys join the keyboard's before the game sees them.
    if (!replay)
        pointerKeys.AddTo(keysDown);
    const bool quit = StepGame(*game, *scene, device, keysDown, *soundClock, options.clockGiven);
    switch (framePlan.FollowTick(*game, *scene)) {
    case FrameOwed::Whole:
        InvalidatePicture();
        break;
    case FrameOwed::Part:
        InvalidatePart();
        break;
    case FrameOwed::Nothing:
        break;
    }
    if (recorder)
        recorder->Add(keysDown);
    ++ticks;
    if (!options.stateOutPath.empty()) {
        // For the page or a script beside the program, not kept for the player: replaced whole every tick,
        // without waiting for the disk.
        CAtomicFile state(options.stateOutPath.c_str(), CAtomicFile::Quick);
        if (state.Stream()) {
            std::fputs(GameStateJson(*game, ticks, quit).c_str(), state.Stream());
            state.Commit();
        }
    }
    return quit;
}

void CGameApp::PressConsoleAt(int pointer, int x, int y, float reach)
{
    if (!game || !device || !ready)
        return;
    RECT client;
    GetClientRect(window, &client);
    const D3DVIEWPORT8 picture = PictureInClient(backBufferDesc.Width, backBufferDesc.Height,
                                                 client.right - client.left, client.bottom - client.top);
    // The middle of the pixel under the pointer.
    const int button = ConsoleButtonNear(*game, *scene, picture, static_cast<float>(x) + 0.5f,
                                         static_cast<float>(y) + 0.5f, reach);
    if (button < 0)
        return;
    pointerKeys.Hold(pointer, CPointerKeys::KeyOfButton(button));
    HapticPulse(kButtonBuzzMilliseconds);
}

LRESULT CGameApp::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        PressConsoleAt(CPointerKeys::Mouse, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0.0f);
        break;
    case WM_LBUTTONUP:
        pointerKeys.Release(CPointerKeys::Mouse);
        break;
    case WM_POINTERDOWN: {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hWnd, &at);
        PressConsoleAt(GET_POINTERID_WPARAM(wParam), at.x, at.y, FingerReach);
        break;
    }
    case WM_POINTERUP:
        pointerKeys.Release(GET_POINTERID_WPARAM(wParam));
        break;
    case WM_MOUSEWHEEL:
        // A notch away from the player brings the console nearer, as numpad plus does.
        if (GET_WHEEL_DELTA_WPARAM(wParam) != 0)
            pointerKeys.Pulse(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? DIK_ADD : DIK_SUBTRACT);
        break;
    case WM_ACTIVATE:
        // A window that lost the input hears no more releases.
        if (LOWORD(wParam) == 0)
            pointerKeys.ReleaseAll();
        break;
    default:
        break;
    }
    if (message == WM_PAINT && loading) {
        HDC dc = GetDC(hWnd);
        RECT rect;
        GetClientRect(hWnd, &rect);
        DrawText(dc, "Loading Eggcatch!3D... Please wait", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        ReleaseDC(hWnd, dc);
    }
    if (message == WM_TIMER) {
        if (ready && Tick()) {
            // Back to a window first, so a mail program's dialogs can show.
            if (!windowed)
                SwitchWindowMode();
            Suspend(true);
            if (game && game->mailOff == 0)
                SendScoreMail(*game, window);
            Suspend(false);
            SendMessage(window, WM_CLOSE, 0, 0);
        }
        if (!deviceDialogShown && active && ready) {
            // Marked before it opens: whatever the dialog's own loop dispatches can never open it again.
            deviceDialogShown = 1;
            Suspend(true);
            if (!options.skipSetup || !UseSetupFileDevice())
                ChooseDevice();
            Suspend(false);
            if (game)
                TakeDialogSettings(*game);
        }
        // A problem with the player's files is said over the paused game once the tick and its dialog are done:
        // no tick runs behind the notice, and while a box is up (the game suspended) it waits, so it never opens
        // inside another.
        if (ready) {
            const std::string problems = SayFileProblems();
            if (!problems.empty()) {
                Suspend(true);
                ShowFileNotice(window, problems.c_str());
                Suspend(false);
            }
        }
    }
    return CAppFrame::HandleMessage(hWnd, message, wParam, lParam);
}
