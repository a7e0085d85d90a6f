// The mixer: linear interpolation from each buffer's rate to the mix's rate, a sum in 32 bits,
// clipping to 16 bits. A buffer that reaches its end stops and goes back to position 0.
#include "platform/dsound8/sound_mixer.h"

#include <algorithm>
#include <cstring>

namespace {

// Output is mixed in chunks of this many frames, so the sum buffer is made once.
constexpr DWORD kChunkFrames = 1024;
constexpr int kFractionBits = 15;

template <int Bits>
int32_t SampleAt(const BYTE *data, size_t index)
{
    if constexpr (Bits == 16) {
        int16_t value;
        std::memcpy(&value, data + index * 2, sizeof value);
        return value;
    } else {
        return (static_cast<int32_t>(data[index]) - 128) * 256;
    }
}

// Adds `frames` output frames of one voice to `sum`; returns the frames it played (fewer at its end).
template <int Bits>
DWORD AddVoice(SoundVoice &voice, int32_t *sum, DWORD frames, WORD outputChannels, uint64_t step)
{
    const BYTE *data = voice.memory->data();
    const DWORD last = voice.frames - 1;
    const WORD channels = voice.channels;
    uint64_t position = voice.position;
    DWORD done = 0;
    for (; done < frames; ++done) {
        const DWORD frame = static_cast<DWORD>(position >> 32);
        if (frame > last)
            break;
        const int32_t fraction = static_cast<int32_t>((position >> (32 - kFractionBits)) & ((1 << kFractionBits) - 1));
        const DWORD next = frame < last ? frame + 1 : last;
        int32_t *out = sum + static_cast<size_t>(done) * outputChannels;
        // A mono sound (all of the game's) is worked out once and goes to every speaker.
        int32_t value = 0;
        for (WORD c = 0; c < outputChannels; ++c) {
            if (c < channels) {
                const int32_t a = SampleAt<Bits>(data, static_cast<size_t>(frame) * channels + c);
                const int32_t b = SampleAt<Bits>(data, static_cast<size_t>(next) * channels + c);
                value = a + (((b - a) * fraction) >> kFractionBits);
            }
            out[c] += value;
        }
        position += step;
    }
    voice.position = position;
    return done;
}

} // namespace

CSoundMixer::CSoundMixer(DWORD outputRate, WORD outputChannels)
    : m_outputRate(outputRate), m_outputChannels(outputChannels),
      m_sum(static_cast<size_t>(kChunkFrames) * outputChannels)
{
}

void CSoundMixer::Attach(SoundVoice *voice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.push_back(voice);
}

void CSoundMixer::Detach(SoundVoice *voice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

void CSoundMixer::MixVoice(SoundVoice &voice, DWORD frames)
{
    if (voice.frames == 0) {
        voice.playing = false;
        return;
    }
    // Rounded up, so a clip of n frames lasts exactly n * output rate / its rate output frames.
    const uint64_t step = ((static_cast<uint64_t>(voice.samplesPerSec) << 32) + m_outputRate - 1) / m_outputRate;
    const DWORD played = voice.bitsPerSample == 8 ? AddVoice<8>(voice, m_sum.data(), frames, m_outputChannels, step)
                                                  : AddVoice<16>(voice, m_sum.data(), frames, m_outputChannels, step);
    // Its last frame out, a buffer has ended, also when that frame was the last of the chunk: the next status
    // asked must not find it playing for a chunk that has nothing of it.
    if (played < frames || (voice.position >> 32) >= voice.frames) {
        voice.playing = false;
        voice.position = 0;
    }
}

void CSoundMixer::AttachOutput(CAudioOutput *output)
{
    std::lock_guard<std::mutex> lock(m_outputsMutex);
    m_outputs.push_back(output);
}

void CSoundMixer::DetachOutput(CAudioOutput *output)
{
    std::lock_guard<std::mutex> lock(m_outputsMutex);
    m_outputs.erase(std::remove(m_outputs.begin(), m_outputs.end(), output), m_outputs.end());
}

void CSoundMixer::Play(const int16_t *samples, DWORD frames)
{
    std::lock_guard<std::mutex> lock(m_outputsMutex);
    for (CAudioOutput *output : m_outputs)
        output->Play(samples, frames);
}

void CSoundMixer::Mix(int16_t *output, DWORD frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (frames > 0) {
        const DWORD chunk = std::min(frames, kChunkFrames);
        const size_t samples = static_cast<size_t>(chunk) * m_outputChannels;
        std::fill_n(m_sum.begin(), samples, 0);
        for (SoundVoice *voice : m_voices)
            if (voice->playing)
                MixVoice(*voice, chunk);
        for (size_t i = 0; i < samples; ++i)
            output[i] = static_cast<int16_t>(std::clamp<int32_t>(m_sum[i], INT16_MIN, INT16_MAX));
        output += samples;
        frames -= chunk;
    }
}
