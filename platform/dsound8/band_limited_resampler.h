// The mix's rate to the device's without the mirror images that a plain interpolation leaves above the mix's
// Nyquist limit (an 8 kHz alarm tone at 2.6 kHz has one at 5.4 kHz, clearly heard on good speakers): a windowed
// sinc filter of libsamplerate, which every target links.
#pragma once

#include "platform/winmm/winmm.h"

#include <cstdint>
#include <vector>

struct SRC_STATE_tag;

class CBandLimitedResampler {
public:
    CBandLimitedResampler(DWORD inputRate, DWORD outputRate, WORD channels);
    ~CBandLimitedResampler();
    CBandLimitedResampler(const CBandLimitedResampler &) = delete;
    CBandLimitedResampler &operator=(const CBandLimitedResampler &) = delete;

    // The output frames that `frames` interleaved input frames make, appended to `output` in the same channels.
    // The filter looks a few input frames ahead; it was given that much silence when it was made, so every call
    // gives its input's share of output at once, the stream being that much later than its input.
    void Resample(const int16_t *input, DWORD frames, std::vector<int16_t> &output);

private:
    // Runs the filter over `frames` frames of m_in, appending what comes out.
    void Run(DWORD frames, std::vector<int16_t> &output);

    const double m_ratio;
    const WORD m_channels;
    SRC_STATE_tag *m_state = nullptr;
    std::vector<float> m_in, m_out;
};
