// The recorded bonus session replayed in the game's window, through its own timer handler, whatever the audio
// device does: SDL's dummy driver, no audio device at all, and a device that stalls for seconds at a time. The
// ticks alone decide every sound, so each ends in the headless run's state, with its sound log and LCD pictures:
// the speed-ups of a long Game A, the bonus tune's six plays each started in the tick the last one ended, and the
// game's end.
#include "game/game.h"
#include "shell/game_app.h"
#include "shell/headless_driver.h"
#include "shell/sound_log.h"
#include "sound/sound_set.h"
#include "support/fake_frame.h"
#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char kSessionScript[] = EGGCATCH_SOURCE_DIR "/tests/shell/fixtures/bonus_session.keys";
constexpr unsigned kSessionSeed = 2026;
constexpr long kPictureEvery = 500;

struct AudioCase {
    const char *what;
    std::vector<std::pair<const char *, std::string>> environment;
    const char *said; // what standard error must hold of the sound
};

class WindowedSoundReplay : public testsupport::HeadlessRun {
protected:
    void TearDown() override
    {
        for (const auto &[name, value] : saved) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
    }
    void Set(const char *name, const std::string &value)
    {
        const char *old = std::getenv(name);
        saved.emplace_back(name, old ? old : "");
        setenv(name, value.c_str(), 1);
    }

    // The session in the window, in the folder `name`; its sound log and LCD pictures are written there as the
    // headless run writes them, and its state file is the window's own, rewritten after every tick: kept in memory
    // where the system offers a folder there, as sixteen thousand lasting saves take minutes on a busy disk.
    // Returns the state file's last contents.
    std::string ReplayInWindow(const std::string &name)
    {
        const std::filesystem::path work = folder.path / name;
        std::filesystem::create_directories(work / "lcd");
        std::filesystem::current_path(work);
        // A folder there that the user may not write in (a /dev/shm that is the bare folder of a root's /dev, with
        // no memory file system on it) would leave the state unwritten.
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path state = access(memory.c_str(), W_OK | X_OK) == 0
                                                ? memory / (folder.path.filename().string() + "-" + name + ".json")
                                                : work / "state.json";
        GameAppOptions options;
        options.replayPath = kSessionScript;
        options.stateOutPath = state.string();
        options.seedGiven = true;
        options.seed = kSessionSeed;
        options.clockGiven = true;
        options.clock = testsupport::LocalTime(12, 0, 0);
        options.clock.tm_year = 2026 - 1900;
        options.clock.tm_mon = 0;
        options.clock.tm_mday = 15;
        options.clock.tm_isdst = -1;
        CGameApp app(options);
        std::string error;
        EXPECT_TRUE(app.LoadReplay(error)) << error;
        if (!error.empty())
            return "";
        testsupport::CBoxRecorder boxes;
        testsupport::CFakeDirect3D *fake = nullptr;
        // The device dialog stays shut, as with --skip-setup and no settings file, so every tick is the script's.
        deviceDialogShown = 1;
        EXPECT_EQ(testsupport::OpenOnFake(app, fake, {D3DDEVTYPE_HAL}), S_OK);
        long ticks = 0;
        {
            CSoundLog log((work / "sounds.log").string().c_str());
            app.sounds->SetPlayListener([&](int index, DWORD voice) { log.Add(ticks + 1, index, voice); });
            for (; ticks < 20000 && IsWindow(app.window); ++ticks) {
                SendMessage(app.window, WM_TIMER, 1, 0);
                if (app.game && (ticks + 1) % kPictureEvery == 0) {
                    char picture[32];
                    snprintf(picture, sizeof picture, "lcd-%06ld.png", ticks + 1);
                    EXPECT_TRUE(SaveLcdPicture(app.scene->lcdSurface, (work / "lcd" / picture).string()));
                }
            }
            EXPECT_TRUE(log.Finish());
        }
        EXPECT_FALSE(IsWindow(app.window)) << "the session did not end the game";
        testsupport::CloseFrame(app, fake);
        deviceDialogShown = 0;
        std::filesystem::current_path(folder.path);
        std::ifstream in(state, std::ios::binary);
        const std::string last((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(state);
        return last;
    }

    // The LCD pictures of every 500th tick, the same in the window as in the headless run.
    void ExpectSamePictures(const std::string &name, long ticks)
    {
        size_t compared = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path / name / "lcd")) {
            const std::string picture = entry.path().filename().string();
            EXPECT_EQ(Read(name + "/lcd/" + picture), Read("headless/lcd/" + picture)) << picture;
            ++compared;
        }
        EXPECT_EQ(compared, static_cast<size_t>(ticks / kPictureEvery));
    }

    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(WindowedSoundReplay, EveryAudioDeviceGivesTheHeadlessGame)
{
    std::filesystem::create_directories(folder.path / "headless");
    const Result headless = Run(
        Read(kSessionScript),
        "--workdir headless --script ../script.txt --seed 2026 --clock 2026-01-15T12:00:00 --sound-log sounds.log "
        "--lcd-out lcd --lcd-every 500");
    ASSERT_EQ(headless.status, 0) << headless.errors;
    const std::string state = Read("headless/state.json"), sounds = Read("headless/sounds.log");
    ASSERT_EQ(Member(state, "quit"), "true");
    ASSERT_NE(sounds.find(" 11 H200 "), std::string::npos) << "the session reaches no bonus";

    const std::string stalled = (folder.path / "stalled.raw").string();
    const AudioCase cases[] = {
        {"SDL's dummy driver", {{"SDL_AUDIODRIVER", "dummy"}}, ""},
        {"no audio device at all",
         {{"SDL_AUDIODRIVER", "no-such-driver"}},
         "DirectSound: no sound, the game plays on silently: Audio target 'no-such-driver' not available\n"},
        // The disk driver writing a period every three seconds: a device that stalls for seconds at a time.
        {"a device that stalls for seconds",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", stalled}, {"SDL_DISKAUDIODELAY", "3000"}},
         ""},
    };
    int n = 0;
    for (const AudioCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[name, value] : c.environment)
            Set(name, value);
        const std::string name = "window-" + std::to_string(n++);
        testing::internal::CaptureStderr();
        const std::string windowState = ReplayInWindow(name);
        const std::string said = testing::internal::GetCapturedStderr();
        // The sound's only words, if any, once.
        const size_t at = said.find("DirectSound");
        EXPECT_EQ(at, *c.said ? said.find(c.said) : std::string::npos) << said;
        EXPECT_EQ(said.find("DirectSound", at + 1), std::string::npos) << said;
        EXPECT_EQ(windowState, state);
        EXPECT_EQ(Read(name + "/sounds.log"), sounds);
        ExpectSamePictures(name, Number(state, "ticks"));
        Set("SDL_AUDIODRIVER", "dummy");
    }
}

} // namespace
