// The short queue between the game's tick-locked mix and an audio device that keeps its own time: each tick's
// mix goes in, resampled to the device's rate and channels, and the device takes frames out whenever it wants.
// The device never moves the game's clock: when it is late or stalled the oldest frames are dropped, when it is
// early or the queue runs dry it is padded with silence, and either way a short fade keeps the seam from clicking.
#pragma once

#include "platform/dsound8/band_limited_resampler.h"
#include "platform/winmm/winmm.h"

#include <cstdint>
#include <mutex>
#include <vector>

class CAudioQueue {
public:
    // How full the queue runs, in frames of the device's output.
    struct Levels {
        DWORD start; // a dry queue starts playing again once it holds this much
        DWORD most;  // a tick that would fill it past this drops the oldest frames down to `keep`
        DWORD keep;
        DWORD fade; // the length of the fade over a seam
    };
    // What the queue went through since it was made.
    struct Figures {
        uint64_t ticks = 0;         // ticks pushed
        uint64_t underruns = 0;     // times the device found the queue dry while it played
        uint64_t droppedFrames = 0; // device frames dropped because the device was late
        uint64_t paddedFrames = 0;  // device frames of silence given while dry
        uint64_t mostAhead = 0;     // the most frames queued before a tick's first frame, over all ticks
        uint64_t aheadSum = 0;      // the frames queued before each tick's first frame, added up
    };

    CAudioQueue(DWORD inputRate, WORD inputChannels, DWORD outputRate, WORD outputChannels, const Levels &levels);
    CAudioQueue(const CAudioQueue &) = delete;
    CAudioQueue &operator=(const CAudioQueue &) = delete;

    // The levels that suit a device taking `period` frames at a time at `outputRate`, for ticks of
    // `tickMilliseconds`: a tick and a period before starting, never more than two ticks ahead of a new tick.
    static Levels LevelsFor(DWORD outputRate, DWORD period, DWORD tickMilliseconds);

    // The game's thread: one tick of the mix, interleaved 16-bit frames at the input rate.
    void Push(const int16_t *input, DWORD frames);
    // The device's thread: `frames` interleaved 16-bit frames at the output rate; never waits for the game.
    void Pull(int16_t *output, DWORD frames);

    Figures Counts() const;
    DWORD OutputRate() const { return m_outputRate; }

private:
    // Frames waiting in the ring.
    size_t Queued() const { return (m_write + m_ring.size() - m_read) % m_ring.size() / m_outputChannels; }
    // Where the frame after the one at `at` starts; the ring holds whole frames, so a frame never wraps.
    size_t NextFrame(size_t at) const { return at + m_outputChannels == m_ring.size() ? 0 : at + m_outputChannels; }
    void Append(const int16_t *frame);
    // The next output frame while the queue plays, blended from the held frame over a seam.
    void TakeFrame(int16_t *out);
    // One frame of the fade from the held frame down to silence, while dry.
    void PadFrame(int16_t *out);

    const WORD m_inputChannels;
    const DWORD m_outputRate;
    const WORD m_outputChannels;
    const Levels m_levels;

    mutable std::mutex m_mutex;
    // Interleaved output frames; one slot stays empty so that a full ring differs from an empty one.
    std::vector<int16_t> m_ring;
    size_t m_write = 0, m_read = 0;
    // The game's thread's own: the mix at the device's rate, in the mix's channels.
    CBandLimitedResampler m_resampler;
    std::vector<int16_t> m_resampled;
    std::vector<int16_t> m_frame;
    // The seam: the last frame the device was given, and how much of the fade away from it remains.
    std::vector<int16_t> m_held;
    std::vector<int16_t> m_origin; // the frame a fade starts from
    DWORD m_fadeLeft = 0;
    bool m_playing = false;
    bool m_seam = false;
    Figures m_figures;
};
