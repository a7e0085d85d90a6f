// DirectSound buffers: the primary buffer's format, and secondary buffers whose memory, position and
// playing state the mixer shares under its mutex.
#include "platform/dsound8/sound_buffers.h"

#include "platform/dsound8/direct_sound.h"

#include <algorithm>
#include <cstring>

// Checks and stores the primary buffer's format, and lets callers fill, start and position
// secondary buffers whose samples the mixer reads. Each secondary buffer owns one voice and
// attaches it to the mixer by pointer, so the voice must be detached before the object dies. Data
// goes in through Lock, which hands out a copy, and then Unlock, which writes it to memory that
// duplicates also hold. Play only raises a flag that the next mix reads; the mixer advances the
// position and lowers the flag at the end.
CPrimarySoundBuffer::CPrimarySoundBuffer(DWORD cooperativeLevel) : m_cooperativeLevel(cooperativeLevel), m_format{} {}

HRESULT CPrimarySoundBuffer::SetFormat(LPCWAVEFORMATEX format)
{
    if (!format)
        return DSERR_INVALIDPARAM;
    // The cooperative levels are ordered numbers, so this admits DSSCL_PRIORITY and everything
    // above it.
    if (m_cooperativeLevel < DSSCL_PRIORITY)
        return DSERR_PRIOLEVELNEEDED;
    if (!IsPlayableFormat(*format))
        return DSERR_BADFORMAT;
    m_format = *format;
    // Only the fixed structure is copied, so the kept format must not announce extra bytes behind
    // it.
    m_format.cbSize = 0;
    return DS_OK;
}

CSecondarySoundBuffer::CSecondarySoundBuffer(std::shared_ptr<CSoundMixer> mixer, const WAVEFORMATEX &format,
                                             DWORD bytes)
    : m_mixer(std::move(mixer)), m_bytes(bytes)
{
    // Silence is the middle of the sample range: 128 for unsigned 8-bit samples, 0 for signed
    // 16-bit ones.
    m_voice.memory = std::make_shared<SoundMemory>(bytes, format.wBitsPerSample == 8 ? 128 : 0);
    m_voice.channels = format.nChannels;
    m_voice.bitsPerSample = format.wBitsPerSample;
    m_voice.blockAlign = format.nBlockAlign;
    m_voice.samplesPerSec = format.nSamplesPerSec;
    // Rounds down, so a trailing partial frame is never played: 10 bytes at 4 per frame give 2
    // frames. nBlockAlign must not be 0 here.
    m_voice.frames = bytes / format.nBlockAlign;
    m_mixer->Attach(&m_voice);
}

CSecondarySoundBuffer::CSecondarySoundBuffer(CSecondarySoundBuffer &original)
    : m_mixer(original.m_mixer), m_bytes(original.m_bytes)
{
    {
        // The original may be in the middle of a mix, so its voice is copied under the mutex. The
        // inner scope ends before Attach, which takes the same non-recursive mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> lock(m_mixer->Mutex());
        m_voice = original.m_voice;
    }
    m_voice.position = 0;
    m_voice.playing = false;
    m_voice.lost = false;
    m_mixer->Attach(&m_voice);
}

// Detach waits for a running mix to finish, so the mixer holds no pointer to m_voice once the
// members are destroyed.
CSecondarySoundBuffer::~CSecondarySoundBuffer() { m_mixer->Detach(&m_voice); }

HRESULT CSecondarySoundBuffer::GetCurrentPosition(LPDWORD currentPlayCursor, LPDWORD currentWriteCursor)
{
    if (!currentPlayCursor && !currentWriteCursor)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    // The upper 32 bits are the whole frame and the fraction is dropped: position 2.5 with 4-byte
    // frames reports byte 8. Both cursors get this value.
    const DWORD bytes = static_cast<DWORD>(m_voice.position >> 32) * m_voice.blockAlign;
    if (currentPlayCursor)
        *currentPlayCursor = bytes;
    if (currentWriteCursor)
        *currentWriteCursor = bytes;
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::GetStatus(LPDWORD status)
{
    if (!status)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    *status = (m_voice.playing ? DSBSTATUS_PLAYING : 0) | (m_voice.lost ? DSBSTATUS_BUFFERLOST : 0);
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID *audioPtr1, LPDWORD audioBytes1,
                                    LPVOID *audioPtr2, LPDWORD audioBytes2, DWORD flags)
{
    if (!audioPtr1 || !audioBytes1)
        return DSERR_INVALIDPARAM;
    if (m_isLocked)
        return DSERR_INVALIDCALL;
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    if (m_voice.lost)
        return DSERR_BUFFERLOST;
    if (flags & DSBLOCK_FROMWRITECURSOR)
        offset = static_cast<DWORD>(m_voice.position >> 32) * m_voice.blockAlign;
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = m_bytes;
    if (offset >= m_bytes || bytes == 0 || bytes > m_bytes)
        return DSERR_INVALIDPARAM;
    // The region wraps at the buffer's end: with 1000 bytes, offset 900 and length 300, the first
    // part is 100 bytes and the second 200, starting at byte 0.
    const DWORD first = std::min(bytes, m_bytes - offset);
    const DWORD second = bytes - first;
    if (second > 0 && (!audioPtr2 || !audioBytes2))
        return DSERR_INVALIDPARAM;

    const BYTE *memory = m_voice.memory->data();
    // Both parts lie back to back in one vector, so the second pointer is simply the first plus
    // m_lockFirst.
    m_locked.assign(memory + offset, memory + offset + first);
    m_locked.insert(m_locked.end(), memory, memory + second);
    m_lockOffset = offset;
    m_lockFirst = first;
    m_lockSecond = second;
    m_isLocked = true;

    *audioPtr1 = m_locked.data();
    *audioBytes1 = first;
    if (audioPtr2)
        *audioPtr2 = second > 0 ? m_locked.data() + first : nullptr;
    if (audioBytes2)
        *audioBytes2 = second;
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::Unlock(LPVOID audioPtr1, DWORD audioBytes1, LPVOID audioPtr2, DWORD audioBytes2)
{
    if (!m_isLocked)
        return DSERR_INVALIDCALL;
    BYTE *first = m_locked.data();
    BYTE *second = first + m_lockFirst;
    // The pointers must be those Lock gave out, and the sizes may be smaller but not larger. A
    // refused call leaves the buffer locked, so the caller can try again.
    if (audioPtr1 != first || audioBytes1 > m_lockFirst || (audioBytes2 > 0 && audioPtr2 != second) ||
        audioBytes2 > m_lockSecond)
        return DSERR_INVALIDPARAM;
    {
        std::lock_guard<std::mutex> lock(m_mixer->Mutex());
        BYTE *memory = m_voice.memory->data();
        std::memcpy(memory + m_lockOffset, first, audioBytes1);
        std::memcpy(memory, second, audioBytes2);
    }
    std::vector<BYTE>().swap(m_locked);
    m_isLocked = false;
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::Play(DWORD reserved1, DWORD priority, DWORD flags)
{
    // Sounds play once; looping and voice management are not offered.
    if (reserved1 != 0 || priority != 0 || flags != 0)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    if (m_voice.lost)
        return DSERR_BUFFERLOST;
    // The position is left alone, so a buffer resumes where it stands; after playing to its end it
    // starts from 0, where the mixer put it.
    m_voice.playing = true;
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::SetCurrentPosition(DWORD newPosition)
{
    if (newPosition >= m_bytes)
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    // Rounds down to a whole frame and clears the fraction: byte 7 with 4-byte frames becomes
    // frame 1, which reads back as byte 4.
    m_voice.position = static_cast<uint64_t>(newPosition / m_voice.blockAlign) << 32;
    return DS_OK;
}

HRESULT CSecondarySoundBuffer::Restore()
{
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    // Only the flag is cleared; the memory stays silent until the caller writes the sound again.
    m_voice.lost = false;
    return DS_OK;
}

void CSecondarySoundBuffer::MarkLost()
{
    std::lock_guard<std::mutex> lock(m_mixer->Mutex());
    SoundMemory &memory = *m_voice.memory;
    std::fill(memory.begin(), memory.end(), m_voice.bitsPerSample == 8 ? 128 : 0);
    m_voice.playing = false;
    m_voice.lost = true;
}

HRESULT DirectSoundBufferMarkLost(LPDIRECTSOUNDBUFFER buffer)
{
    // The cast yields null for a null pointer as well as for a primary buffer, so both are
    // refused.
    auto *secondary = dynamic_cast<CSecondarySoundBuffer *>(buffer);
    if (!secondary)
        return DSERR_INVALIDCALL;
    secondary->MarkLost();
    return DS_OK;
}
