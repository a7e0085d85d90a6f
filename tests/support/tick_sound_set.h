// Test support: the game's own sound set over a tick-locked audio, mixed one tick at the end of every tick as the
// headless driver does, with every PlayEffect that reaches a clip noted with its tick (1 for the first tick).
#pragma once

#include "platform/dsound8/tick_locked_audio.h"
#include "sound/game_sound_table.h"
#include "sound/sound_set.h"

#include <memory>
#include <ostream>
#include <vector>

namespace testsupport {

// The game's tick and the output the headless driver mixes: the format the game sets for its primary buffer.
constexpr DWORD kTickMs = 30;
constexpr DWORD kAudioRate = 8000;
constexpr DWORD kFramesPerTick = kAudioRate * kTickMs / 1000;

// How many ticks a sound of `frames` frames at 8000 Hz is heard: started in a tick's step, it is mixed from the
// end of that tick on and stops within the mix of its last tick, so it no longer plays in the step after that.
constexpr long TicksOfFrames(size_t frames)
{
    return static_cast<long>((frames + kFramesPerTick - 1) / kFramesPerTick);
}
// The same for one of the game's twelve sounds, from its WAVE's data length.
inline long ClipTicks(int index) { return TicksOfFrames(kGameSounds[index].dataBytes / 2); }

struct PlayedSound {
    long tick;
    int index;
    DWORD buffer;
    bool operator==(const PlayedSound &other) const
    {
        return tick == other.tick && index == other.index && buffer == other.buffer;
    }
};

inline std::ostream &operator<<(std::ostream &out, const PlayedSound &played)
{
    return out << "{tick " << played.tick << ", " << CSoundSet::Name(played.index) << ", buffer " << played.buffer
               << "}";
}

class CTickSoundSet {
public:
    // The sounds are made from whatever WAVE resources are in place now.
    CTickSoundSet() : audio(kAudioRate, 1, kTickMs)
    {
        audio.Install();
        sounds = std::make_unique<CSoundSet>(nullptr);
        audio.Uninstall();
        sounds->SetPlayListener([this](int index, DWORD buffer) { played.push_back({ticks + 1, index, buffer}); });
    }

    CSoundSet *Set() const { return sounds.get(); }
    // The end of a tick: one tick of sound mixed.
    void EndTick()
    {
        audio.MixTick();
        ++ticks;
    }
    // The ticks in which `index` was played, in order.
    std::vector<long> TicksOf(int index) const
    {
        std::vector<long> found;
        for (const PlayedSound &p : played)
            if (p.index == index)
                found.push_back(p.tick);
        return found;
    }
    // The indexes playing now, rising.
    std::vector<int> Playing() const
    {
        std::vector<int> found;
        for (int i = 0; i < CSoundSet::Count; ++i)
            if (sounds->IsEffectPlaying(i))
                found.push_back(i);
        return found;
    }

    long ticks = 0;
    std::vector<PlayedSound> played;

private:
    CTickLockedAudio audio;
    std::unique_ptr<CSoundSet> sounds;
};

} // namespace testsupport
