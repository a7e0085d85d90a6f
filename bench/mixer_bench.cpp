// The mixer at its busiest: all sixty buffers of the twelve game sounds playing at once, mixed to a
// 48000 Hz stereo device in 10 ms chunks; and what every tick costs even in silence, its mix taken through the
// queue to the device. "output_s" is the seconds of sound made per second of work.
#include "platform/dsound8/audio_queue.h"
#include "platform/dsound8/sound_mixer.h"
#include "sound/wave_reader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const char *const kSoundNames[] = {"Uvod", "v1",  "v2",    "v3",       "v4",    "Zaver",
                                   "Good", "Bad", "Koheu", "Bad_chic", "Budik", "H200"};
constexpr int kBuffersPerSound = 5;

std::shared_ptr<SoundMemory> LoadSound(const char *name)
{
    CWaveReader reader;
    reader.Open(name);
    auto memory = std::make_shared<SoundMemory>(reader.GetSize());
    DWORD count = 0;
    reader.Read(memory->data(), reader.GetSize(), &count);
    return memory;
}

void BM_MixSixtyBuffers(benchmark::State &state)
{
    const DWORD rate = static_cast<DWORD>(state.range(0));
    const DWORD chunk = rate / 100;
    CSoundMixer mixer(rate, 2);
    std::vector<SoundVoice> voices(std::size(kSoundNames) * kBuffersPerSound);
    size_t next = 0;
    for (const char *name : kSoundNames) {
        const std::shared_ptr<SoundMemory> memory = LoadSound(name);
        for (int copy = 0; copy < kBuffersPerSound; ++copy) {
            SoundVoice &voice = voices[next++];
            voice.memory = memory;
            voice.frames = static_cast<DWORD>(memory->size() / 2);
            voice.position = (static_cast<uint64_t>(voice.frames) * copy / kBuffersPerSound) << 32;
            voice.playing = true;
        }
    }
    for (SoundVoice &voice : voices)
        mixer.Attach(&voice);

    std::vector<int16_t> output(static_cast<size_t>(chunk) * 2);
    for (auto _ : state) {
        mixer.Mix(output.data(), chunk);
        benchmark::DoNotOptimize(output.data());
        // The short chute sounds end within a chunk or two; start them again so all sixty keep playing.
        for (SoundVoice &voice : voices)
            voice.playing = true;
    }
    state.counters["output_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * chunk / rate,
                                                    benchmark::Counter::kIsRate);
    for (SoundVoice &voice : voices)
        mixer.Detach(&voice);
}
BENCHMARK(BM_MixSixtyBuffers)->Arg(48000)->Arg(44100);

// One 30 ms tick of the game's 8000 Hz mono mix resampled into the queue, and the device taking as much out.
void BM_QueueTick(benchmark::State &state)
{
    constexpr DWORD kInputRate = 8000, kTickMilliseconds = 30, kTickFrames = kInputRate * kTickMilliseconds / 1000;
    const DWORD rate = static_cast<DWORD>(state.range(0));
    const DWORD deviceFrames = rate * kTickMilliseconds / 1000;
    CAudioQueue queue(kInputRate, 1, rate, 2, CAudioQueue::LevelsFor(rate, rate / 100, kTickMilliseconds));
    std::vector<int16_t> tick(kTickFrames);
    for (DWORD i = 0; i < kTickFrames; ++i)
        tick[i] = static_cast<int16_t>((i * 997) % 4096 - 2048);
    std::vector<int16_t> output(static_cast<size_t>(deviceFrames) * 2);
    for (auto _ : state) {
        queue.Push(tick.data(), kTickFrames);
        queue.Pull(output.data(), deviceFrames);
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["output_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTickMilliseconds / 1000,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QueueTick)->Arg(48000)->Arg(44100);

} // namespace
