// DirectSound over the tick-locked audio, playing on the default SDL audio device (the dummy driver under ctest):
// object and buffer rules, shared memory of duplicates, lost buffers, buffers that move only with the ticks and
// stop at their end, and objects without a clock or without a device.
#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "support/audio_driver.h"
#include "support/device_played.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives DirectSound by hand. The fixture installs a CTickLockedAudio just long enough for
// DirectSoundCreate8 to find it, and afterwards the tests move playback on by calling MixTick. A
// tick is 30 ms, which at 8000 Hz makes 240 frames, or 480 bytes of a 16-bit mono buffer, and the
// expected positions are reckoned in that measure. Helpers build formats and descriptions, read
// status and position, and copy bytes through Lock and Unlock. The fixture releases the buffers
// from Make and Duplicate before the object; the tests of a missing clock or device set up their
// own.
WAVEFORMATEX Pcm(WORD channels = 1, DWORD rate = 8000, WORD bits = 16)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    // Bytes per frame: 1 channel of 16 bits gives 2, of 24 bits 3. The byte rate below is computed
    // from it, 8000 * 2 = 16000, so it has to be set first.
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

// Stores the pointer, not the format, so the caller's WAVEFORMATEX must live until the description
// has been used. Null means no format, as a primary buffer requires.
DSBUFFERDESC Desc(DWORD bytes, WAVEFORMATEX *format, DWORD flags = 0)
{
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = format;
    return desc;
}

DWORD Status(LPDIRECTSOUNDBUFFER buffer)
{
    // Starts at a value no test expects, so a GetStatus that wrote nothing is not taken for 0, a
    // stopped buffer.
    DWORD status = 0xFFFF;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
}

DWORD PlayPosition(LPDIRECTSOUNDBUFFER buffer)
{
    DWORD play = 0;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    return play;
}

// Locks from the start without asking for a second region, so bytes may not exceed the buffer's
// size. The bytes are copied before Unlock, as the pointer holds only while the lock does.
std::vector<BYTE> Contents(LPDIRECTSOUNDBUFFER buffer, DWORD bytes)
{
    void *data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(buffer->Lock(0, bytes, &data, &size, nullptr, nullptr, 0), DS_OK);
    std::vector<BYTE> copy(static_cast<BYTE *>(data), static_cast<BYTE *>(data) + size);
    // Zero bytes, since nothing was written.
    EXPECT_EQ(buffer->Unlock(data, 0, nullptr, 0), DS_OK);
    return copy;
}

// Returns void because ASSERT_EQ needs it. A failure leaves only this function, and the calling
// test goes on.
void Fill(LPDIRECTSOUNDBUFFER buffer, DWORD offset, const std::vector<BYTE> &bytes)
{
    void *data = nullptr;
    DWORD size = 0;
    ASSERT_EQ(buffer->Lock(offset, static_cast<DWORD>(bytes.size()), &data, &size, nullptr, nullptr, 0), DS_OK);
    ASSERT_EQ(size, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE *>(data));
    ASSERT_EQ(buffer->Unlock(data, size, nullptr, 0), DS_OK);
}

class DirectSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        clock.Install();
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        // The clock is needed only while the object is created. The object stays tied to it, and
        // the tests tick it directly.
        clock.Uninstall();
        ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override
    {
        for (LPDIRECTSOUNDBUFFER buffer : buffers)
            buffer->Release();
        if (ds)
            ds->Release();
    }
    // Takes the format by value, so that the description can point to a copy that lasts through
    // CreateSoundBuffer. Returns null, with the test marked as failed, if no buffer was made.
    LPDIRECTSOUNDBUFFER Make(DWORD bytes, WAVEFORMATEX format = Pcm())
    {
        DSBUFFERDESC desc = Desc(bytes, &format);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        if (buffer)
            buffers.push_back(buffer);
        return buffer;
    }
    LPDIRECTSOUNDBUFFER Duplicate(LPDIRECTSOUNDBUFFER original)
    {
        LPDIRECTSOUNDBUFFER duplicate = nullptr;
        EXPECT_EQ(ds->DuplicateSoundBuffer(original, &duplicate), DS_OK);
        if (duplicate)
            buffers.push_back(duplicate);
        return duplicate;
    }

    // Ticks until `buffer` stops; the number of ticks it took.
    int TicksUntilStopped(LPDIRECTSOUNDBUFFER buffer)
    {
        // The limit ends the loop for a buffer that never stops, and the count then fails the
        // caller's comparison.
        int ticks = 0;
        for (; (Status(buffer) & DSBSTATUS_PLAYING) && ticks < 100000; ++ticks)
            clock.MixTick();
        return ticks;
    }

    // 8000 Hz, one channel, 30 ms a tick. It must outlive ds, which TearDown releases before the
    // members are destroyed.
    CTickLockedAudio clock{8000, 1, 30};
    LPDIRECTSOUND8 ds = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> buffers;
};

struct BadDescCase {
    const char *what;
    DWORD bytes;
    WAVEFORMATEX format;
    // When false, the description carries a null format pointer and the format field goes unused.
    bool withFormat;
    DWORD flags;
    HRESULT expected;
};

// Each case breaks one rule and keeps the others. The 24-bit case has 99 bytes, 33 whole frames of
// 3, so that its size is not at fault, and 100 bytes also divide evenly by the wrong alignment of
// 4. A primary buffer must have neither bytes nor a format.
const BadDescCase kBadDescs[] = {
    {"no format", 100, Pcm(), false, 0, DSERR_INVALIDPARAM},
    {"too small", 2, Pcm(), true, 0, DSERR_INVALIDPARAM},
    {"not PCM", 100,
     [] {
         WAVEFORMATEX f = Pcm();
         f.wFormatTag = 2;
         return f;
     }(),
     true, 0, DSERR_BADFORMAT},
    {"24 bits", 99, Pcm(1, 8000, 24), true, 0, DSERR_BADFORMAT},
    {"rate too low", 100, Pcm(1, 50), true, 0, DSERR_BADFORMAT},
    {"block alignment wrong", 100,
     [] {
         WAVEFORMATEX f = Pcm();
         f.nBlockAlign = 4;
         return f;
     }(),
     true, 0, DSERR_BADFORMAT},
    {"primary with bytes", 100, Pcm(), false, DSBCAPS_PRIMARYBUFFER, DSERR_INVALIDPARAM},
    {"primary with format", 0, Pcm(), true, DSBCAPS_PRIMARYBUFFER, DSERR_INVALIDPARAM},
};

TEST_F(DirectSoundTest, RejectsBadBufferDescriptions)
{
    for (const BadDescCase &bad : kBadDescs) {
        SCOPED_TRACE(bad.what);
        // A copy, because the description needs a pointer to a format that is not const.
        WAVEFORMATEX format = bad.format;
        DSBUFFERDESC desc = Desc(bad.bytes, bad.withFormat ? &format : nullptr, bad.flags);
        // Not null beforehand, so the check below proves that the failed call cleared it.
        LPDIRECTSOUNDBUFFER buffer = reinterpret_cast<LPDIRECTSOUNDBUFFER>(1);
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), bad.expected);
        EXPECT_EQ(buffer, nullptr);
    }
}

TEST_F(DirectSoundTest, PrimaryFormatNeedsPriorityLevel)
{
    DSBUFFERDESC desc = Desc(0, nullptr, DSBCAPS_PRIMARYBUFFER);
    WAVEFORMATEX format = Pcm();
    LPDIRECTSOUNDBUFFER primary = nullptr;
    // Takes back the priority level the fixture asked for. At the normal level the primary buffer
    // can be created, but not given a format.
    ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    EXPECT_EQ(primary->SetFormat(&format), DSERR_PRIOLEVELNEEDED);
    primary->Release();

    ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    ASSERT_EQ(ds->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    EXPECT_EQ(primary->SetFormat(&format), DS_OK);
    // Three channels are refused even at the priority level, so the level alone does not make a
    // format acceptable.
    WAVEFORMATEX bad = Pcm(3);
    EXPECT_EQ(primary->SetFormat(&bad), DSERR_BADFORMAT);
    DWORD status = 0;
    // The primary buffer here serves for its format alone: playing it, asking its status and
    // duplicating it are all invalid calls.
    EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(primary->GetStatus(&status), DSERR_INVALIDCALL);
    LPDIRECTSOUNDBUFFER duplicate = nullptr;
    EXPECT_EQ(ds->DuplicateSoundBuffer(primary, &duplicate), DSERR_INVALIDCALL);
    primary->Release();
}

TEST_F(DirectSoundTest, NewBufferIsSilentStoppedAtZero)
{
    LPDIRECTSOUNDBUFFER buffer = Make(64);
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_EQ(PlayPosition(buffer), 0u);
    EXPECT_EQ(Contents(buffer, 64), std::vector<BYTE>(64, 0));
    // Samples of 8 bits are unsigned, so their silence is 128, where 16-bit samples have 0.
    LPDIRECTSOUNDBUFFER eight = Make(64, Pcm(1, 8000, 8));
    EXPECT_EQ(Contents(eight, 64), std::vector<BYTE>(64, 128));
}

TEST_F(DirectSoundTest, DuplicatesShareTheMemoryButNotThePosition)
{
    LPDIRECTSOUNDBUFFER original = Make(16000);
    LPDIRECTSOUNDBUFFER duplicate = Duplicate(original);
    Fill(original, 100, {1, 2, 3, 4});
    // Reads up to the end of the four bytes written at 100, so they are the last four of the copy.
    const std::vector<BYTE> seen = Contents(duplicate, 104);
    EXPECT_EQ(std::vector<BYTE>(seen.begin() + 100, seen.end()), (std::vector<BYTE>{1, 2, 3, 4}));
    Fill(duplicate, 0, {9, 9});
    EXPECT_EQ(Contents(original, 2), (std::vector<BYTE>{9, 9}));

    ASSERT_EQ(original->SetCurrentPosition(8001), DS_OK);
    EXPECT_EQ(PlayPosition(original), 8000u); // whole frames only
    EXPECT_EQ(PlayPosition(duplicate), 0u);
    EXPECT_EQ(original->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(original), DWORD{DSBSTATUS_PLAYING});
    EXPECT_EQ(Status(duplicate), 0u);
    // Play alone moves nothing. The position changes only with the tick below, from 8000 to 8480,
    // while the stopped duplicate stays at 0.
    EXPECT_EQ(PlayPosition(original), 8000u);
    clock.MixTick();
    EXPECT_EQ(PlayPosition(original), 8000u + 240 * 2);
    EXPECT_EQ(PlayPosition(duplicate), 0u);
}

TEST_F(DirectSoundTest, LockWrapsAroundTheEnd)
{
    LPDIRECTSOUNDBUFFER buffer = Make(100);
    void *first = nullptr;
    void *second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // Bytes 90 to 109 run past the end of a 100-byte buffer. Without pointers for a second region
    // there is nowhere to return the wrapped part, so the lock is refused.
    EXPECT_EQ(buffer->Lock(90, 20, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->Lock(90, 20, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    // Ten bytes remain up to the end, 90 to 99, and the other ten are 0 to 9 at the start.
    EXPECT_EQ(firstBytes, 10u);
    EXPECT_EQ(secondBytes, 10u);
    // A buffer has one lock at a time: even a range that would fit is refused until Unlock.
    EXPECT_EQ(buffer->Lock(0, 4, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    std::fill_n(static_cast<BYTE *>(first), 10, BYTE{7});
    std::fill_n(static_cast<BYTE *>(second), 10, BYTE{5});
    ASSERT_EQ(buffer->Unlock(first, 10, second, 10), DS_OK);
    const std::vector<BYTE> all = Contents(buffer, 100);
    EXPECT_EQ(all[0], 5);
    EXPECT_EQ(all[9], 5);
    EXPECT_EQ(all[10], 0);
    EXPECT_EQ(all[89], 0);
    EXPECT_EQ(all[90], 7);
    EXPECT_EQ(all[99], 7);
    // Contents has locked and unlocked the buffer in the meantime, so there is no lock left to
    // release.
    EXPECT_EQ(buffer->Unlock(first, 10, nullptr, 0), DSERR_INVALIDCALL);
    // Offsets end at 99; one equal to the size is outside, even for a single byte.
    EXPECT_EQ(buffer->Lock(100, 1, &first, &firstBytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, PlaysOnceAndStopsAtItsEndBackAtZero)
{
    LPDIRECTSOUNDBUFFER buffer = Make(1600);              // 100 ms: 800 frames, three ticks and a third
    EXPECT_EQ(buffer->Play(0, 0, 1), DSERR_INVALIDPARAM); // no looping
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // Three ticks play 720 of the 800 frames. The fourth plays the last 80 and stops the buffer,
    // so the count is 4, and the position goes back to 0 instead of staying at the end.
    EXPECT_EQ(TicksUntilStopped(buffer), 4);
    EXPECT_EQ(PlayPosition(buffer), 0u);
}

// The device keeps its own time and plays from its own thread; the buffers keep the ticks' time alone.
TEST_F(DirectSoundTest, BuffersMoveWithTheTicksAloneWhateverTheDeviceDoes)
{
    LPDIRECTSOUNDBUFFER first = Make(1600);
    // Starts at byte 100 in a buffer one second long, so after one tick it stands at 100 + 480 =
    // 580 and the first buffer at 480.
    LPDIRECTSOUNDBUFFER second = Duplicate(Make(16000));
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(second->SetCurrentPosition(100), DS_OK);
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    // Longer than the first buffer lasts: a device that moved the buffers on would have ended it.
    ASSERT_TRUE(testsupport::DevicePlayedFor(ds, 150)) << "the device never played";
    EXPECT_EQ(Status(first), DWORD{DSBSTATUS_PLAYING});
    EXPECT_EQ(PlayPosition(first), 0u);
    EXPECT_EQ(PlayPosition(second), 100u);
    clock.MixTick();
    EXPECT_EQ(PlayPosition(first), 480u);
    EXPECT_EQ(PlayPosition(second), 580u);
}

TEST_F(DirectSoundTest, LostBufferLosesItsMemoryUntilRestored)
{
    LPDIRECTSOUNDBUFFER buffer = Make(16000);
    Fill(buffer, 0, {1, 2, 3, 4});
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(DirectSoundBufferMarkLost(buffer), DS_OK);
    // Only the lost flag is set: losing the memory also ended the playback.
    EXPECT_EQ(Status(buffer), DWORD{DSBSTATUS_BUFFERLOST});
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    void *data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(buffer->Lock(0, 4, &data, &size, nullptr, nullptr, 0), DSERR_BUFFERLOST);
    // Restore brings back memory, but neither the four bytes nor the playback. The buffer is
    // stopped and silent, and the caller must fill it again.
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_EQ(Contents(buffer, 4), std::vector<BYTE>(4, 0));
}

TEST(DirectSoundDeviceTest, WithoutAnInstalledClockThereIsNoObject)
{
    // Not null, so that the check below shows the failing call resetting it.
    LPDIRECTSOUND8 ds = reinterpret_cast<LPDIRECTSOUND8>(1);
    EXPECT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DSERR_UNINITIALIZED);
    EXPECT_EQ(ds, nullptr);
    CTickLockedAudio clock(8000, 1, 30);
    clock.Install();
    // A GUID that belongs to no device. With the clock installed, the failure can only come from
    // the device asked for.
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(DirectSoundCreate8(&other, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(ds, nullptr);
}

// No device is not an error: the object is made, its buffers keep the ticks' time, and standard error says once
// that there is no sound and why; a device that comes later is taken at a later tick. Switched off on purpose,
// the device is neither missed aloud nor looked for.
TEST(DirectSoundDeviceTest, WithoutADeviceTheObjectPlaysIntoNothingUntilOneComes)
{
    // What standard error must hold from creation to release, compared as a whole, so a message
    // repeated at a later look would fail the test too.
    const struct {
        bool enabled;
        const char *said;
    } cases[] = {
        {true, "DirectSound: no sound, the game plays on silently: Audio target 'no-such-driver' not available\n"
               "DirectSound: sound again, on the audio device that came\n"},
        {false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.enabled);
        // Chosen before the object is created, as that is when the device is first opened.
        testsupport::UseAudioDriver("no-such-driver");
        DirectSoundSetDeviceEnabled(c.enabled);
        CTickLockedAudio clock(8000, 1, 30);
        clock.Install();
        LPDIRECTSOUND8 ds = nullptr;
        testing::internal::CaptureStderr();
        const HRESULT created = DirectSoundCreate8(nullptr, &ds, nullptr);
        clock.Uninstall();
        // Switched back before the first ASSERT can leave the test, so that later tests do not
        // inherit a disabled device.
        DirectSoundSetDeviceEnabled(true);
        ASSERT_EQ(created, DS_OK);
        WAVEFORMATEX format = Pcm();
        DSBUFFERDESC desc = Desc(1600, &format);
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        ASSERT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        // Three ticks of 480 bytes bring the position to 1440 of 1600, and the fourth ends the
        // buffer, just as with a device.
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_EQ(Status(buffer), DWORD{DSBSTATUS_PLAYING});
            clock.MixTick();
        }
        EXPECT_EQ(PlayPosition(buffer), 1440u);
        clock.MixTick();
        EXPECT_EQ(Status(buffer), 0u);
        // The looks every few seconds of ticks find none and say nothing more; then a device comes.
        for (int tick = 0; tick < 400; ++tick)
            clock.MixTick();
        // From here on a device can be opened. The 100 ticks below are three seconds of the
        // clock's time, in which the enabled object has to find it and say so.
        testsupport::UseAudioDriver("dummy");
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        for (int tick = 0; tick < 100; ++tick)
            clock.MixTick();
        EXPECT_EQ(Status(buffer), 0u);
        buffer->Release();
        ds->Release();
        // Read after the release, so that anything said while the object shuts down counts as
        // well.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
    }
}

} // namespace
