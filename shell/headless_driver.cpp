// The headless run: the scripted tick loop on the null device, the LCD pictures and the final state.
#include "shell/headless_driver.h"

#include "display/frame_plan.h"
#include "display/lcd_compositor.h"
#include "game/game.h"
#include "game/lcd_panel.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "platform/image/png_writer.h"
#include "platform/signals/end_request.h"
#include "platform/stdio/atomic_file.h"
#include "platform/stdio/work_folder.h"
#include "platform/winmm/wave_file_writer.h"
#include "shell/file_problems.h"
#include "shell/game_app.h"
#include "shell/game_state_json.h"
#include "shell/key_script.h"
#include "shell/screenshot.h"
#include "shell/sound_log.h"
#include "sound/sound_set.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// The game's tick.
constexpr unsigned kTickMilliseconds = 30;
// The sound clock mixes in the format the game sets for its primary buffer, so the recorded mix holds the clips'
// own samples, added up.
constexpr DWORD kAudioRate = 8000;
constexpr WORD kAudioChannels = 1;

// The window's client area, which is also the screenshot's size.
constexpr UINT kBackBufferWidth = 800, kBackBufferHeight = 580;

// The null backend draws nothing and is the default; the OpenGL one draws the real picture (headless through
// SDL's offscreen driver). Either way a device of the back-buffer size the window would have.
D3DPRESENT_PARAMETERS HeadlessPresentParameters()
{
    D3DPRESENT_PARAMETERS params = {};
    params.BackBufferWidth = kBackBufferWidth;
    params.BackBufferHeight = kBackBufferHeight;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    return params;
}

IDirect3DDevice8 *CreateHeadlessDevice(IDirect3D8 *&d3d, const D3DBackend &backend)
{
    d3d = Direct3DCreate8With(backend);
    if (!d3d)
        return nullptr;
    D3DPRESENT_PARAMETERS params = HeadlessPresentParameters();
    IDirect3DDevice8 *device = nullptr;
    if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device)))
        device = nullptr;
    return device;
}

// What the window does around a device reset: the game's device objects and the frame states go and come back.
bool ResetHeadlessDevice(IDirect3DDevice8 *device, CGame &game, CGameScene &scene)
{
    scene.DropDeviceObjects();
    D3DPRESENT_PARAMETERS params = HeadlessPresentParameters();
    if (FAILED(device->Reset(&params)))
        return false;
    if (FAILED(scene.PrepareDeviceObjects(device)))
        return false;
    game.DeviceWasReset();
    scene.PrepareFrameStates(device, kBackBufferWidth, kBackBufferHeight);
    return true;
}

std::string LcdPicturePath(const std::string &dir, long ticks)
{
    char name[32];
    snprintf(name, sizeof name, "lcd-%06ld.png", ticks);
    return dir + "/" + name;
}

// The state is for a reader beside the program, not kept for the player: replaced whole, without waiting for
// the disk.
bool WriteStateFile(const std::string &path, const std::string &text)
{
    CAtomicFile file(path.c_str(), CAtomicFile::Quick);
    if (!file.Stream())
        return false;
    fwrite(text.data(), 1, text.size(), file.Stream());
    return file.Commit();
}

// Enters the work folder, reads the key script and makes the folder for LCD pictures, so that a bad one stops
// the run before the game is made; then sets the seed, the random keys and the clock.
bool PrepareRun(const HeadlessOptions &options, KeyScript &script)
{
    if (!options.workDir.empty() && !EnterFolder(options.workDir)) {
        fprintf(stderr, "eggcatch: --workdir %s: %s\n", options.workDir.c_str(), strerror(errno));
        return false;
    }
    std::string error;
    if (!options.scriptPath.empty() && !LoadKeyScript(options.scriptPath, script, error)) {
        fprintf(stderr, "eggcatch: %s\n", error.c_str());
        return false;
    }
    std::error_code folderError;
    if (!options.lcdOutDir.empty() && !std::filesystem::is_directory(options.lcdOutDir) &&
        !std::filesystem::create_directories(options.lcdOutDir, folderError)) {
        fprintf(stderr, "eggcatch: --lcd-out %s: %s\n", options.lcdOutDir.c_str(), folderError.message().c_str());
        return false;
    }
    const unsigned seed = options.seedGiven ? options.seed : static_cast<unsigned>(time(nullptr));
    crt::srand(seed);
    if (options.randomKeyTicks > 0)
        script = RandomKeyScript(options.randomKeyTicks, seed);
    if (options.clockGiven)
        LocalClockSetFixed(options.clock);
    return true;
}

// What the run leaves after its last tick: that tick's LCD picture, the state file and the screenshot.
bool WriteRunResults(const HeadlessOptions &options, IDirect3DDevice8 *device, const CGame &game, CGameScene &scene,
                     long ticks, long lastPicture, bool quit)
{
    bool ok = true;
    if (!options.lcdOutDir.empty() && lastPicture != ticks)
        ok = SaveLcdPicture(scene.lcdSurface, LcdPicturePath(options.lcdOutDir, ticks)) && ok;
    if (!options.stateOutPath.empty() && !WriteStateFile(options.stateOutPath, GameStateJson(game, ticks, quit))) {
        fprintf(stderr, "eggcatch: --state-out %s: cannot be written\n", options.stateOutPath.c_str());
        ok = false;
    }
    if (!options.screenshotPath.empty() && !SaveScreenshot(device, game, scene, options.screenshotPath.c_str())) {
        fprintf(stderr, "eggcatch: --screenshot %s: cannot be written\n", options.screenshotPath.c_str());
        ok = false;
    }
    return ok;
}

} // namespace

int RunHeadless(const HeadlessOptions &options)
{
    // A hang-up, kill's signal or Ctrl+C ends the run as its last tick would, with the game's saves.
    CatchEndRequests();
    KeyScript script;
    if (!PrepareRun(options, script))
        return HeadlessUsage;

    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = CreateHeadlessDevice(d3d, *options.renderer);
    if (!device) {
        const char *reason = Direct3DFailureReason();
        fprintf(stderr, "eggcatch: the %s Direct3D device could not be created%s%s\n", options.renderer->title,
                *reason ? ": " : "", reason);
        SAFE_RELEASE(d3d);
        return HeadlessFailed;
    }
    // The sounds keep the ticks' time, one tick of them mixed at the end of every tick; --audio only lets the
    // audio device play that mix too.
    std::unique_ptr<CTickLockedAudio> soundClock = MakeSoundClock();
    DirectSoundSetDeviceEnabled(options.audio);
    std::unique_ptr<CSoundSet> sounds = MakeSoundSet(*soundClock, nullptr);
    DirectSoundSetDeviceEnabled(true);
    std::unique_ptr<CWaveFileWriter> audioOut;
    if (!options.audioOutPath.empty()) {
        audioOut = std::make_unique<CWaveFileWriter>(options.audioOutPath.c_str(), kAudioRate, kAudioChannels);
        soundClock->SetSink([&audioOut](const int16_t *samples, DWORD frames) { audioOut->Write(samples, frames); });
    }
    long ticks = 0;
    std::unique_ptr<CSoundLog> soundLog;
    if (!options.soundLogPath.empty()) {
        soundLog = std::make_unique<CSoundLog>(options.soundLogPath.c_str());
        // A sound played in a tick's step belongs to that tick, which is counted once the step is done.
        sounds->SetPlayListener([&](int index, DWORD voice) { soundLog->Add(ticks + 1, index, voice); });
    }
    auto game = std::make_unique<CGame>(sounds.get());
    auto scene = std::make_unique<CGameScene>(*game, device);
    scene->PrepareDeviceObjects(device);
    game->DeviceWasReset();
    scene->PrepareFrameStates(device, kBackBufferWidth, kBackBufferHeight);

    bool ok = true;
    bool quit = false;
    long lastPicture = -1;
    CKeyScriptPlayer player(script);
    INT levels[CGame::KeyCount];
    const auto started = std::chrono::steady_clock::now();
    while (!quit && player.Next(levels)) {
        if (TakeEndRequest()) {
            fprintf(stderr, "eggcatch: asked to end from outside after tick %ld\n", ticks);
            break;
        }
        // Sounds take real time, so a run that plays them keeps the timer's pace.
        if (options.audio && !options.unpaced)
            std::this_thread::sleep_until(started + std::chrono::milliseconds(kTickMilliseconds) * ticks);
        quit = StepGame(*game, *scene, device, levels, *soundClock, options.clockGiven);
        ++ticks;
        SayFileProblems();
        // As the application does after its device dialog on the first tick.
        if (ticks == 1)
            TakeDialogSettings(*game);
        if (options.drawEvery > 0 && ticks % options.drawEvery == 0) {
            DrawGameFrame(device, *game, *scene);
            device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        if (options.resetEvery > 0 && ticks % options.resetEvery == 0 && !ResetHeadlessDevice(device, *game, *scene)) {
            fprintf(stderr, "eggcatch: the device could not be reset after tick %ld\n", ticks);
            ok = false;
            break;
        }
        if (!options.lcdOutDir.empty() && options.lcdEvery > 0 && ticks % options.lcdEvery == 0) {
            ok = SaveLcdPicture(scene->lcdSurface, LcdPicturePath(options.lcdOutDir, ticks)) && ok;
            lastPicture = ticks;
        }
    }
    ok = WriteRunResults(options, device, *game, *scene, ticks, lastPicture, quit) && ok;

    if (audioOut && !audioOut->Finish()) {
        fprintf(stderr, "eggcatch: --audio-out %s: cannot be written\n", options.audioOutPath.c_str());
        ok = false;
    }
    if (soundLog && !soundLog->Finish()) {
        fprintf(stderr, "eggcatch: --sound-log %s: cannot be written\n", options.soundLogPath.c_str());
        ok = false;
    }

    // Destroying the game writes x04.dat.
    scene->DropDeviceObjects();
    scene.reset();
    game.reset();
    sounds.reset();
    SAFE_RELEASE(device);
    SAFE_RELEASE(d3d);
    ok = SaveOwedAtEnd() && ok;
    EndRequestServed();
    return ok ? HeadlessOk : HeadlessFailed;
}

bool SaveLcdPicture(IDirect3DSurface8 *lcdSurface, const std::string &path)
{
    if (lcdSurface && WriteSurfacePng(lcdSurface, &CLcdCompositor::kPicture, path.c_str()))
        return true;
    fprintf(stderr, "eggcatch: %s: the LCD picture cannot be written\n", path.c_str());
    return false;
}
