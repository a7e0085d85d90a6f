// The queue: the mix band-limited to the device's rate, a ring of device frames, and the seams
// where frames were dropped or the device found nothing, each smoothed by a short fade from the last frame given.
#include "platform/dsound8/audio_queue.h"

#include <algorithm>

namespace {

constexpr DWORD kFadeMilliseconds = 4;

} // namespace

CAudioQueue::CAudioQueue(DWORD inputRate, WORD inputChannels, DWORD outputRate, WORD outputChannels,
                         const Levels &levels)
    : m_inputChannels(inputChannels), m_outputRate(outputRate), m_outputChannels(outputChannels), m_levels(levels),
      // Room for the most the queue keeps plus a tenth of a second of new frames, so a tick never overflows it.
      m_ring((static_cast<size_t>(levels.most) + outputRate / 10 + 1) * outputChannels),
      m_resampler(inputRate, outputRate, inputChannels), m_frame(outputChannels, 0), m_held(outputChannels, 0),
      m_origin(outputChannels, 0)
{
}

CAudioQueue::Levels CAudioQueue::LevelsFor(DWORD outputRate, DWORD period, DWORD tickMilliseconds)
{
    const DWORD tick = outputRate * tickMilliseconds / 1000;
    Levels levels;
    // Started with two ticks (or a tick and a device period, if that is more), a steady device finds a tick's
    // worth waiting when the next tick comes, so a tick late by nearly a whole tick is not heard; and a new tick
    // then waits behind about one tick of frames.
    levels.start = tick + std::max(tick, period);
    // Only a device that falls behind fills it further; one period of slack keeps its pulls from tripping it.
    levels.most = levels.start + tick + period;
    levels.keep = levels.start;
    levels.fade = std::max<DWORD>(1, outputRate * kFadeMilliseconds / 1000);
    return levels;
}

void CAudioQueue::Append(const int16_t *frame)
{
    const size_t next = NextFrame(m_write);
    if (next == m_read) {
        // Full: the oldest frame goes, as a stalled device would never have played it in time.
        m_read = NextFrame(m_read);
        ++m_figures.droppedFrames;
        m_seam = true;
    }
    for (WORD c = 0; c < m_outputChannels; ++c)
        m_ring[m_write + c] = frame[c];
    m_write = next;
}

void CAudioQueue::Push(const int16_t *input, DWORD frames)
{
    if (frames == 0)
        return;
    // Resampled outside the lock, which the device's thread waits for; only the game's thread pushes.
    m_resampled.clear();
    m_resampler.Resample(input, frames, m_resampled);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A mono mix goes to every speaker; a wider one gives its last channel to any speakers beyond it.
    const WORD mixed = std::min(m_inputChannels, m_outputChannels);
    const size_t produced = m_resampled.size() / m_inputChannels;
    for (size_t i = 0; i < produced; ++i) {
        const int16_t *frame = m_resampled.data() + i * m_inputChannels;
        for (WORD c = 0; c < mixed; ++c)
            m_frame[c] = frame[c];
        for (WORD c = mixed; c < m_outputChannels; ++c)
            m_frame[c] = m_frame[mixed - 1];
        Append(m_frame.data());
    }

    if (Queued() > m_levels.most) {
        const size_t drop = Queued() - m_levels.keep;
        m_read = (m_read + drop * m_outputChannels) % m_ring.size();
        m_figures.droppedFrames += drop;
        m_seam = true;
    }
    const size_t ahead = Queued() > produced ? Queued() - produced : 0;
    ++m_figures.ticks;
    m_figures.mostAhead = std::max<uint64_t>(m_figures.mostAhead, ahead);
    m_figures.aheadSum += ahead;
}

void CAudioQueue::TakeFrame(int16_t *out)
{
    if (m_seam) {
        m_seam = false;
        m_origin = m_held;
        m_fadeLeft = m_levels.fade;
    }
    const int16_t *frame = m_ring.data() + m_read;
    m_read = NextFrame(m_read);
    for (WORD c = 0; c < m_outputChannels; ++c) {
        int32_t value = frame[c];
        if (m_fadeLeft > 0)
            value = (m_origin[c] * static_cast<int32_t>(m_fadeLeft) +
                     value * static_cast<int32_t>(m_levels.fade - m_fadeLeft)) /
                    static_cast<int32_t>(m_levels.fade);
        out[c] = m_held[c] = static_cast<int16_t>(value);
    }
    if (m_fadeLeft > 0)
        --m_fadeLeft;
}

void CAudioQueue::PadFrame(int16_t *out)
{
    for (WORD c = 0; c < m_outputChannels; ++c) {
        const int32_t value = m_origin[c] * static_cast<int32_t>(m_fadeLeft) / static_cast<int32_t>(m_levels.fade);
        out[c] = m_held[c] = static_cast<int16_t>(value);
    }
    if (m_fadeLeft > 0)
        --m_fadeLeft;
    ++m_figures.paddedFrames;
}

void CAudioQueue::Pull(int16_t *output, DWORD frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (DWORD i = 0; i < frames; ++i, output += m_outputChannels) {
        if (!m_playing && Queued() >= m_levels.start) {
            // Whatever the device was last given fades into the first frame it gets now.
            m_playing = true;
            m_seam = true;
        }
        if (m_playing && Queued() == 0) {
            m_playing = false;
            ++m_figures.underruns;
            m_origin = m_held;
            m_fadeLeft = m_levels.fade;
        }
        if (m_playing)
            TakeFrame(output);
        else
            PadFrame(output);
    }
}

CAudioQueue::Figures CAudioQueue::Counts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_figures;
}
