// libsamplerate's medium sinc converter: every image lies more than 100 dB under its tone for all the 8 kHz clips
// hold (their harmonics stop short of 3.8 kHz), tones up to 3.5 kHz keep their level within a third of a decibel,
// and the filter looks under 6 ms ahead, at about a hundred multiplications per device frame. The fastest one
// would dull everything above 3.2 kHz; the best one would look 18 ms ahead, which a player hears as lag.
#include "platform/dsound8/band_limited_resampler.h"

#include <samplerate.h>

#include <cmath>
#include <new>

CBandLimitedResampler::CBandLimitedResampler(DWORD inputRate, DWORD outputRate, WORD channels)
    : m_ratio(static_cast<double>(outputRate) / inputRate), m_channels(channels)
{
    int error = 0;
    m_state = src_new(SRC_SINC_MEDIUM_QUALITY, channels, &error);
    if (!m_state)
        throw std::bad_alloc();
    // One frame of silence at a time until the filter has seen enough ahead to give its first output, which is
    // silence too and goes nowhere.
    m_in.assign(channels, 0.0f);
    std::vector<int16_t> lead;
    while (lead.empty())
        Run(1, lead);
}

CBandLimitedResampler::~CBandLimitedResampler() { src_delete(m_state); }

void CBandLimitedResampler::Run(DWORD frames, std::vector<int16_t> &output)
{
    // Room for the input's share and a frame over, as the share of a tick is not always whole.
    const auto room = static_cast<long>(std::ceil(frames * m_ratio)) + 2;
    m_out.resize(static_cast<size_t>(room) * m_channels);
    SRC_DATA data{};
    data.data_in = m_in.data();
    data.data_out = m_out.data();
    data.src_ratio = m_ratio;
    long used = 0;
    while (used < static_cast<long>(frames)) {
        data.data_in = m_in.data() + used * m_channels;
        data.input_frames = static_cast<long>(frames) - used;
        data.output_frames = room;
        if (src_process(m_state, &data) != 0)
            return;
        used += data.input_frames_used;
        const size_t at = output.size();
        output.resize(at + static_cast<size_t>(data.output_frames_gen) * m_channels);
        src_float_to_short_array(m_out.data(), reinterpret_cast<short *>(output.data() + at),
                                 static_cast<int>(data.output_frames_gen * m_channels));
        if (data.input_frames_used == 0 && data.output_frames_gen == 0)
            return;
    }
}

void CBandLimitedResampler::Resample(const int16_t *input, DWORD frames, std::vector<int16_t> &output)
{
    m_in.resize(static_cast<size_t>(frames) * m_channels);
    src_short_to_float_array(reinterpret_cast<const short *>(input), m_in.data(), static_cast<int>(m_in.size()));
    Run(frames, output);
}
