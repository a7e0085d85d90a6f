// The game application: the frame's hooks filled with the game — the keyboard, the sound set and the 30 ms
// timer, one CGame per device, the fixed render states, drawing, the tick, the first-tick device dialog and the
// way out with the score mail.
#pragma once

#include "display/frame_plan.h"
#include "display/game_scene.h"
#include "game/game.h"
#include "platform/dinput8/dinput8.h"
#include "shell/app_frame.h"
#include "shell/pointer_keys.h"

#include <ctime>
#include <memory>
#include <string>

class CGame;
class CSoundSet;
class CTickLockedAudio;
class CKeyRecorder;
class CScriptKeyboard;

struct GameAppOptions {
    std::string recordPath;   // key levels of every tick written here at the end
    std::string replayPath;   // key script read instead of the keyboard
    std::string stateOutPath; // the game's state written after every tick, for tests that watch a running game
    bool seedGiven = false;
    unsigned seed = 0;
    bool clockGiven = false; // the game's clock starts here and moves 30 ms per tick
    struct tm clock = {};
    bool skipSetup = false; // the first tick takes setup.cfg's device choice without the dialog, if the file exists
    const D3DBackend *renderer = nullptr; // null: the first backend of the target's order that works
};

class CGameApp : public CAppFrame {
public:
    explicit CGameApp(const GameAppOptions &options = GameAppOptions());
    ~CGameApp() override;

    HRESULT StartUp() override;
    HRESULT CreateSceneObjects() override;
    HRESULT PrepareSceneObjects() override;
    HRESULT DrawFrame() override;
    HRESULT DropSceneObjects() override;
    HRESULT DestroySceneObjects() override;
    HRESULT ShutDown() override;
    LRESULT HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    HRESULT SetUpKeyboard(HWND hWnd);
    void ReadKeyboard(BYTE state[256], INT levels[256]);
    bool Tick();
    // A pointer going down at a point of the client area holds the key of the console button there, if any; a
    // finger (reach above 0) also holds the nearest button drawn within that many client units.
    void PressConsoleAt(int pointer, int x, int y, float reach);
    // How far from a button's drawn middle a finger still presses it: half of a fingertip's 44 units (in the
    // browser, CSS pixels, about 7 mm), however small the console is drawn.
    static constexpr float FingerReach = 22.0f;

    // False when a replay script could not be read (the message is in `error`).
    bool LoadReplay(std::string &error);
    // Called after the message loop: writes the recording, if one was asked for.
    bool SaveRecording() const;

    // ---- Fields, after the frame's ----
    bool loading = true;
    std::unique_ptr<CSoundSet> sounds;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
    IDirectInput8 *input = nullptr;
    IDirectInputDevice8 *keyboard = nullptr;
    BYTE keyState[256] = {};
    INT keysDown[256] = {};

private:
    GameAppOptions options;
    // The sound clock the sound set plays on, mixed at the end of every tick; made before the set, gone after it.
    std::unique_ptr<CTickLockedAudio> soundClock;
    std::unique_ptr<CKeyRecorder> recorder;
    std::unique_ptr<CScriptKeyboard> replay;
    long ticks = 0;
    // What each tick owes the screen and what the next frame redraws.
    CFramePlan framePlan;
    // The keyboard's levels as last read, kept when a read fails; the pointers' keys are added to a copy.
    INT keyboardLevels[256] = {};
    CPointerKeys pointerKeys;
};

// The game's sound clock: each tick mixes 30 ms of the sounds, in the format the game sets for its primary buffer
// (8000 Hz, mono), and hands it to the audio device and any recording; the device never moves it.
std::unique_ptr<CTickLockedAudio> MakeSoundClock();
// The game's sound set, its DirectSound object made over `clock`.
std::unique_ptr<CSoundSet> MakeSoundSet(CTickLockedAudio &clock, HWND window);
// One game tick on the given key levels, as the window's timer runs it and a headless run replays it: the keys
// into the game, one step, the tick's sound mixed, then the injected clock (if any) a tick on; true when the game
// asks to end.
bool StepGame(CGame &game, CGameScene &scene, IDirect3DDevice8 *device, const INT levels[256],
              CTickLockedAudio &soundClock, bool clockGiven);
// The language and score-mail settings the first tick's device dialog leaves in setup.cfg, taken into the game.
void TakeDialogSettings(CGame &game);

// The flag that the first tick's device dialog was shown.
extern BYTE deviceDialogShown;
