// The sound of headless runs: the sound log, the mix written as a WAVE file, the sounds still heard in the state
// file, all following from the clips' lengths in ticks; and a recorded session with the bonus at 200 points that
// replays to the same state, sound log and mix every time.
#include "tests/support/headless_run.h"

#include "display/fade_overlay.h"
#include "platform/dinput8/dinput8_keys.h"
#include "shell/key_recorder.h"
#include "sound/wave_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using testsupport::ClipTicks;
using testsupport::HeadlessRun;
using testsupport::kFramesPerTick;
using testsupport::kToClock;
using testsupport::kToMenu;

struct LogLine {
    long tick;
    int index;
    std::string name;
    unsigned voice;
};

// The recorded session: its seed and clock, and where the recording lives.
const char kSessionOptions[] = "--seed 2026 --clock 2026-01-15T12:00:00";
const char kSessionScript[] = EGGCATCH_SOURCE_DIR "/tests/shell/fixtures/bonus_session.keys";

class HeadlessSound : public HeadlessRun {
protected:
    std::vector<LogLine> SoundLog(const std::string &name = "sounds.log") const
    {
        std::vector<LogLine> lines;
        std::istringstream in(Read(name));
        LogLine line;
        while (in >> line.tick >> line.index >> line.name >> line.voice)
            lines.push_back(line);
        EXPECT_TRUE(in.eof()) << "a line that is not TICK INDEX NAME VOICE";
        return lines;
    }
    // The samples of a WAVE file's data chunk, after checking that it is 8000 Hz mono 16-bit.
    std::vector<int16_t> WaveSamples(const std::string &name) const
    {
        CWaveReader reader;
        const std::string path = (folder.path / name).string();
        EXPECT_EQ(reader.Open(path.c_str()), S_OK);
        std::vector<int16_t> samples;
        if (!reader.GetFormat())
            return samples;
        EXPECT_EQ(reader.GetFormat()->nSamplesPerSec, 8000u);
        EXPECT_EQ(reader.GetFormat()->nChannels, 1);
        EXPECT_EQ(reader.GetFormat()->wBitsPerSample, 16);
        samples.resize(reader.GetSize() / 2);
        DWORD read = 0;
        EXPECT_EQ(reader.Read(reinterpret_cast<BYTE *>(samples.data()), reader.GetSize(), &read), S_OK);
        return samples;
    }
    // The sounds that must still be heard after tick `last`: a sound played in tick t is mixed from the end of t
    // for its length in ticks.
    static std::string PlayingAfter(const std::vector<LogLine> &log, long last)
    {
        std::string playing = "[";
        for (int index = 0; index < CSoundSet::Count; ++index) {
            const bool heard = std::any_of(log.begin(), log.end(), [&](const LogLine &l) {
                return l.index == index && l.tick + ClipTicks(index) - 1 > last;
            });
            if (heard)
                playing += (playing.size() > 1 ? "," : "") + std::to_string(index);
        }
        return playing + "]";
    }
};

// The game's own samples of each sound, from its resource.
std::vector<int16_t> ClipSamples(int index)
{
    CWaveReader reader;
    EXPECT_EQ(reader.Open(CSoundSet::Name(index)), S_OK);
    std::vector<int16_t> samples(reader.GetSize() / 2);
    DWORD read = 0;
    EXPECT_EQ(reader.Read(reinterpret_cast<BYTE *>(samples.data()), reader.GetSize(), &read), S_OK);
    return samples;
}

TEST_F(HeadlessSound, LogNamesEachSoundWithItsTickAndBuffer)
{
    const Result r = Run(std::string(kToClock) + "2 F1\n3000\n", "--seed 7 --sound-log sounds.log");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<LogLine> log = SoundLog();
    ASSERT_GT(log.size(), 10u);
    const long ticks = Number(r.state, "ticks");
    long previous = 0;
    for (const LogLine &line : log) {
        SCOPED_TRACE(line.tick);
        EXPECT_EQ(line.name, CSoundSet::Name(line.index));
        EXPECT_GE(line.tick, previous);
        EXPECT_LE(line.tick, ticks);
        EXPECT_LT(line.voice, 5u);
        previous = line.tick;
    }
    // The intro was skipped before its tune, the menu and the clock are silent: the game's first beat with an
    // egg plays the first sound, a chute's.
    EXPECT_GT(log.front().tick, 1 + 60 + 1 + 100 + 2);
    EXPECT_GE(log.front().index, CSoundSet::V1);
    EXPECT_LE(log.front().index, CSoundSet::V4);
    // Six half points end the game: a whole miss (Bad) costs two, one while the hare shows (Bad_chic) one, and
    // the sixth is reached, never passed; Koheu follows the miss that reaches it, once.
    int halfPoints = 0;
    bool over = false;
    for (const LogLine &line : log) {
        SCOPED_TRACE(testing::Message() << "tick " << line.tick << " " << line.name);
        if (line.index == CSoundSet::Bad || line.index == CSoundSet::BadChic) {
            EXPECT_LT(halfPoints, 6) << "a miss after the game's end";
            halfPoints = std::min(6, halfPoints + (line.index == CSoundSet::Bad ? 2 : 1));
        } else if (line.index == CSoundSet::Koheu) {
            EXPECT_EQ(halfPoints, 6);
            EXPECT_FALSE(over) << "Koheu twice";
            over = true;
        }
    }
    EXPECT_TRUE(over) << "the game did not end in " << ticks << " ticks";
    EXPECT_EQ(Member(r.state, "misses"), "6");
}

TEST_F(HeadlessSound, StateListsTheSoundsStillHeardAfterTheLastTick)
{
    // Left alone, the intro plays Uvod (134 ticks) when its step 9 completes.
    Run("1000\n", "--sound-log sounds.log");
    const std::vector<LogLine> intro = SoundLog();
    ASSERT_EQ(intro.size(), 1u);
    ASSERT_EQ(intro[0].index, CSoundSet::Uvod);
    const long uvod = intro[0].tick;
    for (const long last : {uvod - 1, uvod, uvod + 100, uvod + 132, uvod + 133, uvod + 134, uvod + 200}) {
        SCOPED_TRACE(last - uvod);
        const Result r = Run(std::to_string(last) + "\n", "--sound-log sounds.log");
        ASSERT_EQ(r.status, 0) << r.errors;
        const bool heard = last >= uvod && last < uvod + 133;
        EXPECT_EQ(Member(r.state, "playing"), heard ? "[0]" : "[]");
        EXPECT_EQ(Member(r.state, "playing"), PlayingAfter(SoundLog(), last));
    }
}

TEST_F(HeadlessSound, MixHoldsEveryLoggedSoundFromTheEndOfItsTick)
{
    const Result r = Run(std::string(kToClock) + "2 F1\n1500\n", "--seed 7 --sound-log sounds.log --audio-out mix.wav");
    ASSERT_EQ(r.status, 0) << r.errors;
    const long ticks = Number(r.state, "ticks");
    const std::vector<int16_t> mix = WaveSamples("mix.wav");
    ASSERT_EQ(mix.size(), static_cast<size_t>(ticks) * kFramesPerTick);

    std::vector<std::vector<int16_t>> clips;
    for (int index = 0; index < CSoundSet::Count; ++index)
        clips.push_back(ClipSamples(index));
    std::vector<int32_t> sum(mix.size(), 0);
    std::vector<long> endOf(CSoundSet::Count, 0);
    const std::vector<LogLine> log = SoundLog();
    ASSERT_GT(log.size(), 5u);
    for (const LogLine &line : log) {
        // A sound played again while it still plays would take a busy buffer over where it stands.
        ASSERT_GE(line.tick, endOf[line.index]) << "tick " << line.tick << " " << line.name;
        endOf[line.index] = line.tick + ClipTicks(line.index);
        const size_t start = static_cast<size_t>(line.tick - 1) * kFramesPerTick;
        const std::vector<int16_t> &clip = clips[line.index];
        for (size_t i = 0; i < clip.size() && start + i < sum.size(); ++i)
            sum[start + i] += clip[i];
    }
    std::vector<int16_t> expected(sum.size());
    std::transform(sum.begin(), sum.end(), expected.begin(),
                   [](int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); });
    EXPECT_TRUE(mix == expected) << "the mix differs from the logged sounds added up";
}

// The device only plays the tick-locked mix: with it (SDL's dummy driver, or none to be had) the run records the
// same sounds and the same mix, and ends in the same state, as without it.
TEST_F(HeadlessSound, AudioOutIsTheSameMixWithOrWithoutTheDevice)
{
    const std::string script = std::string(kToClock) + "2 F1\n900\n";
    const std::string options = "--seed 7 --sound-log sounds.log --audio-out mix.wav";
    const Result without = Run(script, options);
    ASSERT_EQ(without.status, 0) << without.errors;
    const std::string log = Read("sounds.log"), mix = Read("mix.wav");
    ASSERT_GT(SoundLog().size(), 5u);
    for (const char *driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        const Result with = Run(script, options + " --audio --unpaced", std::string("SDL_AUDIODRIVER=") + driver);
        ASSERT_EQ(with.status, 0) << with.errors;
        EXPECT_EQ(with.state, without.state);
        EXPECT_EQ(Read("sounds.log"), log);
        EXPECT_TRUE(Read("mix.wav") == mix) << "the mix differs with the device";
    }
}

TEST_F(HeadlessSound, UnwritableSoundFilesFailTheRun)
{
    const Result unwritable = Run(kToMenu, "--audio-out no-such-folder/mix.wav --sound-log no-such-folder/sounds.log");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.errors.find("--audio-out no-such-folder/mix.wav: cannot be written"), std::string::npos)
        << unwritable.errors;
    EXPECT_NE(unwritable.errors.find("--sound-log no-such-folder/sounds.log: cannot be written"), std::string::npos)
        << unwritable.errors;
}

// A recorded session of Game A caught up to 200 points with a miss on the board, so the bonus tune holds the game
// up six times, then played out to the game's end, the name and the quit.
TEST_F(HeadlessSound, RecordedBonusSessionReplaysToTheSameStateSoundsAndMix)
{
    const std::string options = std::string(kSessionOptions) + " --sound-log sounds.log --audio-out mix.wav";
    const std::string session = Read(kSessionScript);
    ASSERT_FALSE(session.empty());
    std::vector<Result> runs;
    std::vector<std::string> logs, mixes;
    for (int run = 0; run < 2; ++run) {
        // Each from a fresh folder, as the first run's name went into its high-score table.
        for (const auto &entry : std::filesystem::directory_iterator(folder.path))
            std::filesystem::remove_all(entry.path());
        runs.push_back(Run(session, options));
        ASSERT_EQ(runs.back().status, 0) << runs.back().errors;
        logs.push_back(Read("sounds.log"));
        mixes.push_back(Read("mix.wav"));
    }
    EXPECT_EQ(runs[0].state, runs[1].state);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_TRUE(mixes[0] == mixes[1]);
    EXPECT_EQ(Member(runs[0].state, "quit"), "true");

    // The bonus: seven plays of H200, each as soon as the last has ended, on its first buffer.
    const std::vector<LogLine> log = SoundLog();
    std::vector<long> bonus;
    for (const LogLine &line : log)
        if (line.index == CSoundSet::H200) {
            bonus.push_back(line.tick);
            EXPECT_EQ(line.voice, 0u);
        }
    ASSERT_EQ(bonus.size(), 7u);
    for (size_t i = 1; i < bonus.size(); ++i)
        EXPECT_EQ(bonus[i] - bonus[i - 1], ClipTicks(CSoundSet::H200));
    // Nothing of the game sounds while the tune holds it up.
    for (const LogLine &line : log)
        if (line.tick > bonus.front() && line.tick < bonus.back()) {
            EXPECT_EQ(line.index, CSoundSet::H200) << "tick " << line.tick << " " << line.name;
        }
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const LogLine &l) { return l.index == CSoundSet::Koheu; }), 1);
    EXPECT_EQ(log.back().index, CSoundSet::Zaver);
}

// Makes the recorded session afresh (run with --gtest_also_run_disabled_tests when the game's rules or random
// numbers change): the game object with the sounds mixed tick by tick, seeded and clocked as the headless run
// will be, and a player who holds the key of the chute whose egg falls at the next beat.
class RecordBonusSession : public testsupport::GameSession {
protected:
    // One tick with `key` held (0: none), recorded.
    void Hold(int key = 0)
    {
        INT levels[CGame::KeyCount] = {};
        if (key)
            levels[key] = 1;
        recorder.Add(levels);
        if (key)
            Tick({key});
        else
            Tick();
    }
    // Plays `step` (by default an idle tick) until `done` holds.
    template <typename Done, typename Step>
    void PlayUntil(Done done, Step step)
    {
        for (int n = 0; n < 50000 && !done(); ++n)
            step();
        ASSERT_TRUE(done());
    }
    template <typename Done>
    void PlayUntil(Done done)
    {
        PlayUntil(done, [this] { Hold(); });
    }
    CKeyRecorder recorder;
};

TEST_F(RecordBonusSession, DISABLED_Record)
{
    LocalClockSetFixed(testsupport::LocalTime(12, 0, 0));
    crt::srand(2026);
    HearSounds();
    Hold(DIK_RETURN);
    PlayUntil([&] { return game->gameState == Menu && game->menu.menuStep == MenuTop && game->fade.Level() == 0; });
    Hold(DIK_RETURN);
    PlayUntil([&] { return game->gameState == Clock; });
    Hold(DIK_F1);
    ASSERT_EQ(game->gameState, Play);

    const int wolfKeys[4] = {DIK_LSHIFT, DIK_RSHIFT, DIK_RCONTROL, DIK_LCONTROL};
    int key = 0;
    // The wolf goes to the chute judged at the next beat when its egg is at the end, or to the opposite one.
    const auto play = [&](bool catching) {
        const int chute = game->eggGame.chuteCursor;
        if (EggLit(chute, 4))
            key = wolfKeys[catching ? chute : (chute + 2) % 4];
        Hold(key);
    };
    PlayUntil([&] { return game->eggGame.score >= 20; }, [&] { play(true); });
    const int32_t misses = game->eggGame.misses;
    PlayUntil([&] { return game->eggGame.misses > misses; }, [&] { play(false); });
    PlayUntil(
        [&] { return game->eggGame.score >= 205 && game->eggGame.playPhase == 0 && game->eggGame.bonusPlays == 1; },
        [&] { play(true); });
    PlayUntil([&] { return game->gameState != Play; }, [&] { play(false); });
    ASSERT_EQ(game->gameState, NameEntry);
    for (const int letter : {DIK_W, DIK_O, DIK_L, DIK_F}) {
        Hold(letter);
        Hold();
    }
    Hold(DIK_RETURN);
    Hold();
    Hold(DIK_F3);
    ASSERT_EQ(game->gameState, Clock);
    Hold(DIK_ESCAPE);
    PlayUntil([&] { return game->gameState == Menu && game->menu.menuStep == MenuTop && game->fade.Level() == 0; });
    Hold(DIK_ESCAPE);
    PlayUntil([&] { return game->menu.menuStep == QuitDone; });

    std::ofstream out(kSessionScript, std::ios::binary | std::ios::trunc);
    out << "# Game A caught to 200 points with one egg let fall at 20, the bonus, three misses, the name WOLF and the\n"
           "# quit; played with "
        << kSessionOptions << " by RecordBonusSession.DISABLED_Record\n"
        << recorder.Text();
}

} // namespace
