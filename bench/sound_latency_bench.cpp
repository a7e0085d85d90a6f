// The sound clock against a real audio device: ticks every 30 ms by the wall clock, as the window's timer makes
// them, with the game's sounds played as a game plays them, mixed each tick and queued for the device (SDL's, by
// SDL_AUDIODRIVER; the dummy driver keeps real time like a sound card), while busy threads load every core.
// Counters: "latency_ms_mean" and "latency_ms_most" say how long a tick's first frame waits in the queue before the
// device takes it, "underruns" how often the device found the queue dry, "dropped_ms" how much the queue dropped
// because the device fell behind, "tick_late_ms_most" how late the latest tick came.
// SDL's dummy and disk drivers sleep a whole period after each (SDL_Delay), so they run some per cent slower than
// real time, and the queue must drop to keep the latency down; BM_SoundClockOnSteadyDevice measures against a
// device that takes its 10 ms periods at exact wall-clock times instead, as a sound card does.
// EGGCATCH_SOUND_SECONDS sets the length of each run (default 20; 600 for ten minutes of play).
#include "platform/dsound8/audio_queue.h"
#include "platform/dsound8/direct_sound.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "sound/wave_reader.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kTickMilliseconds = 30;

LPDIRECTSOUNDBUFFER LoadSound(LPDIRECTSOUND8 ds, const char *name)
{
    CWaveReader reader;
    reader.Open(name);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwBufferBytes = reader.GetSize();
    desc.lpwfxFormat = reader.GetFormat();
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (FAILED(ds->CreateSoundBuffer(&desc, &buffer, nullptr)))
        return nullptr;
    void *data = nullptr;
    DWORD bytes = 0, read = 0;
    buffer->Lock(0, desc.dwBufferBytes, &data, &bytes, nullptr, nullptr, 0);
    reader.Read(static_cast<BYTE *>(data), bytes, &read);
    buffer->Unlock(data, bytes, nullptr, 0);
    return buffer;
}

double Seconds()
{
    const char *text = std::getenv("EGGCATCH_SOUND_SECONDS");
    const double seconds = text ? std::atof(text) : 20.0;
    return seconds > 0 ? seconds : 20.0;
}

// Busy threads, one per count, for as long as it lives.
class CLoad {
public:
    explicit CLoad(int64_t threads)
    {
        for (int64_t i = 0; i < threads; ++i)
            m_threads.emplace_back([this] {
                volatile double x = 1;
                while (m_running.load(std::memory_order_relaxed))
                    x = std::sqrt(x + 1);
            });
    }
    ~CLoad()
    {
        m_running = false;
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_running{true};
    std::vector<std::thread> m_threads;
};

void SetFigures(benchmark::State &state, const CAudioQueue::Figures &figures, DWORD rate, double lateMost)
{
    const double msPerFrame = 1000.0 / rate;
    state.counters["latency_ms_mean"] = static_cast<double>(figures.aheadSum) / figures.ticks * msPerFrame;
    state.counters["latency_ms_most"] = static_cast<double>(figures.mostAhead) * msPerFrame;
    state.counters["underruns"] = static_cast<double>(figures.underruns);
    state.counters["dropped_ms"] = static_cast<double>(figures.droppedFrames) * msPerFrame;
    state.counters["ticks"] = static_cast<double>(figures.ticks);
    state.counters["tick_late_ms_most"] = lateMost;
}

// Ticks every 30 ms of the wall clock for the run's length, `tick` doing each; the latest tick's lateness in ms.
template <typename Tick>
double RunTicks(Tick tick)
{
    const long ticks = static_cast<long>(Seconds() * 1000 / kTickMilliseconds);
    double lateMost = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < ticks; ++n) {
        const auto due = start + std::chrono::milliseconds(kTickMilliseconds) * n;
        std::this_thread::sleep_until(due);
        lateMost = std::max(lateMost,
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - due).count());
        tick(n);
    }
    return lateMost;
}

// The game's sounds as a game plays them: a beat's chute sound, a catch now and then, the bonus tune.
void PlayGameSounds(const std::vector<LPDIRECTSOUNDBUFFER> &sounds, long tick)
{
    if (tick % 13 == 0)
        sounds[static_cast<size_t>(tick / 13 % 4)]->Play(0, 0, 0);
    if (tick % 39 == 1)
        sounds[4]->Play(0, 0, 0);
    if (tick % 280 == 0)
        sounds[5]->Play(0, 0, 0);
}

void BM_SoundClockOnDevice(benchmark::State &state)
{
    setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
    CLoad load(state.range(0));

    CTickLockedAudio clock(8000, 1, kTickMilliseconds);
    clock.Install();
    LPDIRECTSOUND8 ds = nullptr;
    DirectSoundCreate8(nullptr, &ds, nullptr);
    clock.Uninstall();
    ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY);
    std::vector<LPDIRECTSOUNDBUFFER> sounds;
    for (const char *name : {"v1", "v2", "v3", "v4", "Good", "H200"})
        sounds.push_back(LoadSound(ds, name));
    double lateMost = 0;
    for (auto _ : state)
        lateMost = RunTicks([&](long tick) {
            PlayGameSounds(sounds, tick);
            clock.MixTick();
        });
    CAudioQueue::Figures figures;
    DWORD rate = 0;
    if (DirectSoundDeviceFigures(ds, figures, rate) && figures.ticks > 0)
        SetFigures(state, figures, rate, lateMost);
    else
        state.SkipWithError("no audio device");
    for (LPDIRECTSOUNDBUFFER sound : sounds)
        if (sound)
            sound->Release();
    ds->Release();
}
BENCHMARK(BM_SoundClockOnDevice)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same ticks into the queue of a steady 48000 Hz stereo device: a thread that takes 480 frames at exact 10 ms
// deadlines of the wall clock, as a sound card's interrupt does.
void BM_SoundClockOnSteadyDevice(benchmark::State &state)
{
    CLoad load(state.range(0));
    constexpr DWORD kRate = 48000, kPeriod = 480;
    CAudioQueue queue(8000, 1, kRate, 2, CAudioQueue::LevelsFor(kRate, kPeriod, kTickMilliseconds));
    CTickLockedAudio clock(8000, 1, kTickMilliseconds);
    clock.SetSink([&queue](const int16_t *samples, DWORD frames) { queue.Push(samples, frames); });
    clock.Install();
    LPDIRECTSOUND8 ds = nullptr;
    DirectSoundSetDeviceEnabled(false);
    DirectSoundCreate8(nullptr, &ds, nullptr);
    DirectSoundSetDeviceEnabled(true);
    clock.Uninstall();
    ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY);
    std::vector<LPDIRECTSOUNDBUFFER> sounds;
    for (const char *name : {"v1", "v2", "v3", "v4", "Good", "H200"})
        sounds.push_back(LoadSound(ds, name));
    std::atomic<bool> playing{true};
    std::thread device([&] {
        std::vector<int16_t> period(kPeriod * 2);
        const auto start = std::chrono::steady_clock::now();
        for (long n = 0; playing.load(); ++n) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10) * n);
            queue.Pull(period.data(), kPeriod);
        }
    });
    double lateMost = 0;
    for (auto _ : state)
        lateMost = RunTicks([&](long tick) {
            PlayGameSounds(sounds, tick);
            clock.MixTick();
        });
    playing = false;
    device.join();
    SetFigures(state, queue.Counts(), kRate, lateMost);
    for (LPDIRECTSOUNDBUFFER sound : sounds)
        if (sound)
            sound->Release();
    ds->Release();
}
BENCHMARK(BM_SoundClockOnSteadyDevice)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
