// The tick-locked audio: one mixer, installed process-wide for DirectSoundCreate8, mixed on the caller's thread.
#include "platform/dsound8/tick_locked_audio.h"

#include <mutex>

namespace {

std::mutex installedMutex;
const CTickLockedAudio *installedAudio = nullptr;
std::shared_ptr<CSoundMixer> installedMixer;

// The frame at which tick `tick` starts; whole ticks of frames are counted from 0, so a rate that gives no
// whole number per tick spreads the remainder evenly and never drifts.
uint64_t TickStartFrame(uint64_t tick, DWORD rate, DWORD tickMilliseconds)
{
    return tick * rate * tickMilliseconds / 1000;
}

} // namespace

CTickLockedAudio::CTickLockedAudio(DWORD outputRate, WORD outputChannels, DWORD tickMilliseconds)
    : m_tickMilliseconds(tickMilliseconds), m_mixer(std::make_shared<CSoundMixer>(outputRate, outputChannels)),
      m_output((static_cast<size_t>(outputRate) * tickMilliseconds / 1000 + 1) * outputChannels)
{
}

CTickLockedAudio::~CTickLockedAudio() { Uninstall(); }

void CTickLockedAudio::Install()
{
    std::lock_guard<std::mutex> lock(installedMutex);
    installedAudio = this;
    installedMixer = m_mixer;
}

void CTickLockedAudio::Uninstall()
{
    std::lock_guard<std::mutex> lock(installedMutex);
    if (installedAudio != this)
        return;
    installedAudio = nullptr;
    installedMixer.reset();
}

std::shared_ptr<CSoundMixer> CTickLockedAudio::InstalledMixer()
{
    std::lock_guard<std::mutex> lock(installedMutex);
    return installedMixer;
}

DWORD CTickLockedAudio::InstalledTickMilliseconds()
{
    std::lock_guard<std::mutex> lock(installedMutex);
    return installedAudio ? installedAudio->m_tickMilliseconds : 0;
}

void CTickLockedAudio::MixTick()
{
    const DWORD rate = m_mixer->OutputRate();
    const auto frames = static_cast<DWORD>(TickStartFrame(m_ticksMixed + 1, rate, m_tickMilliseconds) -
                                           TickStartFrame(m_ticksMixed, rate, m_tickMilliseconds));
    m_mixer->Mix(m_output.data(), frames);
    ++m_ticksMixed;
    m_framesMixed += frames;
    if (m_sink)
        m_sink(m_output.data(), frames);
    m_mixer->Play(m_output.data(), frames);
}
