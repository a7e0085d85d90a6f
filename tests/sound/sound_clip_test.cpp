// CSoundDevice and CSoundClip on the tick-locked audio: clip creation, the free-buffer choice with its rand()
// fallback, reuse of finished buffers, and restore-refill-rewind of a lost buffer. Only the ticks the test mixes
// move the buffers, so nothing moves them under a check.
#include "sound/sound_clip.h"
#include "sound/sound_device.h"

#include "platform/crt/crt_rand.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "platform/win32/resource_table.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"

#include <gtest/gtest.h>

namespace {

// Two seconds of a ramp, so a refilled buffer can be told from a silent one.
std::vector<int16_t> TwoSeconds()
{
    // 16000 samples at the device's 8000 Hz mono make the two seconds.
    std::vector<int16_t> samples(16000);
    // The values run from 1 to 2000 and start over, so no sample is 0 and a stretch of silence
    // cannot pass for the ramp.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(i % 2000 + 1);
    return samples;
}

DWORD Status(LPDIRECTSOUNDBUFFER buffer)
{
    DWORD status = 0;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
}

bool Playing(LPDIRECTSOUNDBUFFER buffer) { return (Status(buffer) & DSBSTATUS_PLAYING) != 0; }

DWORD Position(LPDIRECTSOUNDBUFFER buffer)
{
    DWORD play = 0;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    return play;
}

// Copies the first `bytes` bytes out of the buffer. The lock starts at 0 and stays within the
// buffer, so it cannot wrap and the second pointer is left null. Unlock is told 0 bytes were
// written, as the copy only reads.
Bytes Contents(LPDIRECTSOUNDBUFFER buffer, DWORD bytes)
{
    void *data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(buffer->Lock(0, bytes, &data, &size, nullptr, nullptr, 0), DS_OK);
    Bytes copy(static_cast<BYTE *>(data), static_cast<BYTE *>(data) + size);
    buffer->Unlock(data, 0, nullptr, 0);
    return copy;
}

// Which buffers of the clip are playing, as a string of 0 and 1 from buffer 0 on.
std::string PlayingPattern(CSoundClip &clip)
{
    std::string pattern;
    // GetBuffer gives null past the last buffer, which ends the loop without a count.
    for (DWORD i = 0; clip.GetBuffer(i); ++i)
        pattern += Playing(clip.GetBuffer(i)) ? '1' : '0';
    return pattern;
}

// The first `count` values rand() gives after srand(seed); leaves the generator seeded with `seed`.
std::vector<int> RandSequence(unsigned seed, int count)
{
    crt::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(crt::rand());
    // Seeding again takes back the draws made above, so the code under test meets the same values
    // from the first one on.
    crt::srand(seed);
    return values;
}

// 16000 samples of 2 bytes.
const DWORD kClipBytes = 32000;

class SoundClipTest : public testing::Test {
protected:
    // The clock is needed only while the device is opened, since that is when the sound object is
    // made. The clip is created after Uninstall, from the object the device already holds.
    void SetUp() override
    {
        samples = TwoSeconds();
        const Bytes file = PcmWave(samples);
        SetResourceOverride("WAVE", "CLIP", file.data(), static_cast<DWORD>(file.size()));
        clock.Install();
        ASSERT_EQ(device.OpenDevice(nullptr, DSSCL_PRIORITY, 1, 8000, 16), S_OK);
        clock.Uninstall();
        ASSERT_EQ(device.CreateClip(&clip, "Clip", 0, GUID_NULL, 5), S_OK);
        ASSERT_NE(clip, nullptr);
    }
    // The clip is owned by the test and must go before the device and the clock, which are
    // destroyed as members after TearDown.
    void TearDown() override
    {
        delete clip;
        ClearResourceOverrides();
    }
    // Mixes ticks until buffer `index` has stopped.
    void TickUntilStopped(DWORD index)
    {
        // The limit turns a buffer that never ends into a failure, not a hang. A failed ASSERT
        // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        for (int ticks = 0; Playing(clip->GetBuffer(index)); ++ticks) {
            ASSERT_LT(ticks, 1000) << "buffer " << index << " never stopped";
            clock.MixTick();
        }
    }
    // No tick is mixed between the plays, so none of the buffers can end and be chosen twice.
    void PlayAllFive()
    {
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
        ASSERT_EQ(PlayingPattern(*clip), "11111");
    }

    std::vector<int16_t> samples;
    // Declared before the device so that it is destroyed after it.
    CTickLockedAudio clock{8000, 1, 30};
    CSoundDevice device;
    // Null until CreateClip succeeds, so TearDown has nothing to delete when SetUp stops early.
    CSoundClip *clip = nullptr;
};

TEST_F(SoundClipTest, NewClipHasFiveFilledStoppedBuffersAtZero)
{
    for (DWORD i = 0; i < 5; ++i) {
        LPDIRECTSOUNDBUFFER buffer = clip->GetBuffer(i);
        ASSERT_NE(buffer, nullptr);
        // Status 0 has neither the playing nor the lost flag.
        EXPECT_EQ(Status(buffer), 0u);
        EXPECT_EQ(Position(buffer), 0u);
        EXPECT_EQ(Contents(buffer, kClipBytes), Samples16(samples)) << "buffer " << i;
    }
    EXPECT_EQ(clip->GetBuffer(5), nullptr);
    EXPECT_FALSE(clip->IsClipPlaying());
}

TEST_F(SoundClipTest, FivePlaysStartBuffersInOrderAndTheSixthTakesOneByRand)
{
    const std::vector<int> first = RandSequence(1234, 1);
    const char *patterns[] = {"10000", "11000", "11100", "11110", "11111"};
    for (const char *pattern : patterns) {
        ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
        EXPECT_EQ(PlayingPattern(*clip), pattern);
    }
    // The generator was left at seed 1234, so getting its first value here proves that the five
    // plays drew none.
    EXPECT_EQ(crt::rand(), first[0]) << "a free buffer was found without rand()";

    // The positions 4000, 8000 and so on to 20000 are all different and short of the end, so a
    // rewind of any buffer would show.
    DWORD before[5];
    for (DWORD i = 0; i < 5; ++i) {
        ASSERT_EQ(clip->GetBuffer(i)->SetCurrentPosition(4000 * (i + 1)), DS_OK);
        before[i] = Position(clip->GetBuffer(i));
    }
    // GetFreeBuffer uses up next[0]. The seed is then set again so that PlayClip draws that same
    // value and the test's own rand() must give next[1]; a second draw inside PlayClip would shift
    // it.
    const std::vector<int> next = RandSequence(99, 2);
    EXPECT_EQ(clip->GetFreeBuffer(), clip->GetBuffer(next[0] % 5));
    crt::srand(99);
    ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
    EXPECT_EQ(crt::rand(), next[1]) << "the sixth play takes exactly one rand()";
    EXPECT_EQ(PlayingPattern(*clip), "11111");
    // Playing a buffer that is already playing does not restart it, so the sixth play is not heard
    // from its beginning.
    for (DWORD i = 0; i < 5; ++i)
        EXPECT_EQ(Position(clip->GetBuffer(i)), before[i]) << "buffer " << i << " was moved";
}

TEST_F(SoundClipTest, FinishedBufferIsPlayedAgainFromItsStart)
{
    PlayAllFive();
    // Byte 31998 is the start of the last sample, so the buffer ends in the next mixing.
    ASSERT_EQ(clip->GetBuffer(2)->SetCurrentPosition(kClipBytes - 2), DS_OK);
    ASSERT_NO_FATAL_FAILURE(TickUntilStopped(2));
    // The others had two seconds to go; the mix stopped buffer 2 at its end, not the test.
    EXPECT_EQ(PlayingPattern(*clip), "11011");
    EXPECT_EQ(Position(clip->GetBuffer(2)), 0u);
    // Asking for a free buffer does not start it, so the play below gets buffer 2 as well.
    EXPECT_EQ(clip->GetFreeBuffer(), clip->GetBuffer(2));
    ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
    EXPECT_EQ(PlayingPattern(*clip), "11111");
    EXPECT_EQ(Position(clip->GetBuffer(2)), 0u);
}

TEST_F(SoundClipTest, LostBufferIsRestoredRefilledAndAllBuffersRewound)
{
    PlayAllFive();
    for (DWORD i = 0; i < 5; ++i)
        ASSERT_EQ(clip->GetBuffer(i)->SetCurrentPosition(3200 * (i + 1)), DS_OK);
    LPDIRECTSOUNDBUFFER lost = clip->GetBuffer(3);
    ASSERT_EQ(DirectSoundBufferMarkLost(lost), DS_OK);
    // A lost buffer no longer counts as playing, so it is the one PlayClip picks as free.
    EXPECT_EQ(PlayingPattern(*clip), "11101");

    CTraceRecorder traces;
    ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
    EXPECT_TRUE(traces.Traces().empty());
    // The whole status is compared, so a lost flag still set would fail too.
    EXPECT_EQ(Status(lost), DWORD{DSBSTATUS_PLAYING});
    // The four buffers that were still playing go back to 0 as well, not just the lost one.
    for (DWORD i = 0; i < 5; ++i)
        EXPECT_EQ(Position(clip->GetBuffer(i)), 0u) << "buffer " << i << " was not rewound";
    EXPECT_EQ(Contents(lost, kClipBytes), Samples16(samples));
}

TEST_F(SoundClipTest, RestoreOfAnIntactBufferDoesNothing)
{
    // Starts as TRUE so that the FALSE checked below must have been written by the call.
    BOOL restored = TRUE;
    EXPECT_EQ(clip->RestoreBuffer(clip->GetBuffer(0), &restored), S_FALSE);
    EXPECT_FALSE(restored);
    EXPECT_EQ(clip->RestoreBuffer(nullptr, &restored), CO_E_NOTINITIALIZED);
    EXPECT_EQ(clip->FillBufferWithSound(nullptr, FALSE), CO_E_NOTINITIALIZED);
}

TEST_F(SoundClipTest, IsClipPlayingUntilTheLastBufferEnds)
{
    ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
    ASSERT_EQ(clip->PlayClip(0, 0), DS_OK);
    ASSERT_EQ(clip->GetBuffer(0)->SetCurrentPosition(kClipBytes - 2), DS_OK);
    // One playing buffer is enough: buffer 1 keeps the clip playing after buffer 0 has ended.
    EXPECT_TRUE(clip->IsClipPlaying());
    ASSERT_NO_FATAL_FAILURE(TickUntilStopped(0));
    EXPECT_EQ(PlayingPattern(*clip), "01000");
    EXPECT_TRUE(clip->IsClipPlaying());
    ASSERT_EQ(clip->GetBuffer(1)->SetCurrentPosition(kClipBytes - 2), DS_OK);
    // Moving a buffer close to its end does not stop it; that takes a mixed tick.
    EXPECT_TRUE(clip->IsClipPlaying());
    ASSERT_NO_FATAL_FAILURE(TickUntilStopped(1));
    EXPECT_FALSE(clip->IsClipPlaying());
}

class SoundDeviceTest : public testing::Test {
protected:
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(SoundDeviceTest, MissingWaveMakesNoClip)
{
    CTickLockedAudio clock(8000, 1, 30);
    clock.Install();
    CSoundDevice device;
    ASSERT_EQ(device.OpenDevice(nullptr, DSSCL_PRIORITY, 1, 8000, 16), S_OK);
    // A marker that is compared but never followed. A failed CreateClip must leave the caller's
    // pointer as it was, not set it to null.
    CSoundClip *untouched = reinterpret_cast<CSoundClip *>(0x1);
    EXPECT_EQ(device.CreateClip(&untouched, "NoSuchSoundAnywhere", 0, GUID_NULL, 5), E_FAIL);
    EXPECT_EQ(untouched, reinterpret_cast<CSoundClip *>(0x1));
    // No resource named Clip is provided here, so E_INVALIDARG in place of E_FAIL shows that the
    // arguments are checked before the wave is looked for.
    EXPECT_EQ(device.CreateClip(&untouched, "Clip", 0, GUID_NULL, 0), E_INVALIDARG);
    EXPECT_EQ(device.CreateClip(&untouched, nullptr, 0, GUID_NULL, 5), E_INVALIDARG);
    EXPECT_EQ(device.CreateClip(nullptr, "Clip", 0, GUID_NULL, 5), E_INVALIDARG);
}

// Without a sound clock there is no sound object (no audio device is no such case: see the sound set's test).
TEST_F(SoundDeviceTest, WithoutASoundObjectNothingIsMadeAndTheFailureIsBoxed)
{
    CTraceRecorder traces;
    CSoundDevice device;
    EXPECT_EQ(device.OpenDevice(nullptr, DSSCL_PRIORITY, 1, 8000, 16), DSERR_UNINITIALIZED);
    ASSERT_EQ(traces.Messages(), std::vector<std::string>{"DirectSoundCreate8"});
    EXPECT_TRUE(traces.Traces()[0].box);
    EXPECT_EQ(traces.Traces()[0].file, "soundutil");
    CSoundClip *clip = nullptr;
    // The missing sound object is noticed before the missing resource, which would give E_FAIL.
    EXPECT_EQ(device.CreateClip(&clip, "Clip", 0, GUID_NULL, 5), CO_E_NOTINITIALIZED);
    EXPECT_EQ(device.SetPrimaryBufferFormat(1, 8000, 16), CO_E_NOTINITIALIZED);
}

TEST_F(SoundDeviceTest, BadPrimaryFormatIsTracedTwice)
{
    CTickLockedAudio clock(8000, 1, 30);
    clock.Install();
    CTraceRecorder traces;
    CSoundDevice device;
    // 12 bits per sample is the fault in this format. The inner call traces it first, then the
    // function around it, and the buffer's own error code reaches the caller.
    EXPECT_EQ(device.OpenDevice(nullptr, DSSCL_PRIORITY, 1, 8000, 12), DSERR_BADFORMAT);
    EXPECT_EQ(traces.Messages(), (std::vector<std::string>{"SetFormat", "SetPrimaryBufferFormat"}));
}

} // namespace
