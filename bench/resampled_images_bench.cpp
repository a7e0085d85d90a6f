// What the window's sound device hears of the alarm clip besides the clip itself: the mirror images of its two
// tones (2600 and 2100 Hz at the mix's 8000 Hz) at 8000 - f, 8000 + f and 16000 - f Hz, through the queue's
// band-limited filter and, side by side, through the plain linear interpolation the queue once used. The counter
// "image_dB" is the loudest image's level under the louder tone (more negative is cleaner); the time is one pass
// of the whole clip.
#include "platform/dsound8/audio_queue.h"
#include "sound/wave_reader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr DWORD kMixRate = 8000, kTickFrames = 240;
const double kTones[] = {2600, 2100};

std::vector<int16_t> AlarmClip()
{
    CWaveReader reader;
    reader.Open("Budik");
    std::vector<int16_t> samples(reader.GetSize() / 2);
    DWORD count = 0;
    reader.Read(reinterpret_cast<BYTE *>(samples.data()), reader.GetSize(), &count);
    // Silence around it, so that every image is measured over the clip's whole length.
    samples.insert(samples.begin(), kTickFrames, 0);
    samples.resize((samples.size() / kTickFrames + 2) * kTickFrames, 0);
    return samples;
}

// The power of the samples (at `rate`) within 150 Hz of `frequency`, through a Hann window: the alarm's notes
// are 24 ms bursts, so each tone and each image is a narrow band rather than a line.
double BandPower(const std::vector<double> &windowed, double frequency, double rate)
{
    const double pi = std::acos(-1.0);
    const double step = rate / static_cast<double>(windowed.size());
    double power = 0;
    for (double f = frequency - 150; f <= frequency + 150; f += step) {
        // Goertzel's recurrence: one multiplication a sample for the spectrum at f.
        const double coefficient = 2 * std::cos(2 * pi * f / rate);
        double s1 = 0, s2 = 0;
        for (const double x : windowed) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        power += s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    }
    return power;
}

void ReportImages(benchmark::State &state, const std::vector<int16_t> &heard, double rate)
{
    const double pi = std::acos(-1.0);
    std::vector<double> windowed(heard.size());
    for (size_t i = 0; i < heard.size(); ++i)
        windowed[i] = heard[i] *
                      (0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / static_cast<double>(heard.size() - 1)));
    double tone = 0, image = 0;
    for (const double f : kTones) {
        tone = std::max(tone, BandPower(windowed, f, rate));
        for (const double mirror : {kMixRate - f, kMixRate + f, 2 * kMixRate - f})
            image = std::max(image, BandPower(windowed, mirror, rate));
    }
    state.counters["image_dB"] = 10 * std::log10(image / tone);
}

// The clip a tick at a time through the queue, as the window's device takes it.
void BM_BandLimitedQueue(benchmark::State &state)
{
    const auto rate = static_cast<DWORD>(state.range(0));
    const std::vector<int16_t> clip = AlarmClip();
    std::vector<int16_t> heard(clip.size() * rate / kMixRate);
    for (auto _ : state) {
        CAudioQueue queue(kMixRate, 1, rate, 1, {1, 1000000, 1000000, 1});
        for (size_t at = 0; at < clip.size(); at += kTickFrames)
            queue.Push(clip.data() + at, kTickFrames);
        queue.Pull(heard.data(), static_cast<DWORD>(heard.size()));
        benchmark::DoNotOptimize(heard.data());
    }
    ReportImages(state, heard, rate);
}
BENCHMARK(BM_BandLimitedQueue)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);

// The old conversion: each device frame interpolated linearly between the two mixed frames around it.
void BM_LinearInterpolation(benchmark::State &state)
{
    const auto rate = static_cast<DWORD>(state.range(0));
    const std::vector<int16_t> clip = AlarmClip();
    std::vector<int16_t> heard(clip.size() * rate / kMixRate);
    for (auto _ : state) {
        for (size_t k = 0; k < heard.size(); ++k) {
            const uint64_t position = k * kMixRate;
            const size_t index = position / rate;
            const int64_t fraction = static_cast<int64_t>(position % rate);
            const int64_t a = clip[index];
            const int64_t b = index + 1 < clip.size() ? clip[index + 1] : 0;
            heard[k] = static_cast<int16_t>(a + (b - a) * fraction / static_cast<int64_t>(rate));
        }
        benchmark::DoNotOptimize(heard.data());
    }
    ReportImages(state, heard, rate);
}
BENCHMARK(BM_LinearInterpolation)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);

} // namespace
