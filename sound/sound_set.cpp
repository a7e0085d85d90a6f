// CSoundSet: the device and the twelve clips, made once; a sound that could not be made stays silent.
#include "sound/sound_set.h"

#include "sound/sound_clip.h"
#include "sound/sound_device.h"

namespace {

// Index order of the game's sounds; each is found as a file or a "WAVE" resource of this name.
const char *const kSoundNames[CSoundSet::Count] = {
    "Uvod",     // 0
    "v1",       // 1
    "v2",       // 2
    "v3",       // 3
    "v4",       // 4
    "Zaver",    // 5
    "Good",     // 6
    "Bad",      // 7
    "Koheu",    // 8
    "Bad_chic", // 9
    "Budik",    // 10
    "H200",     // 11
};

constexpr DWORD kBuffersPerSound = 5;

} // namespace

CSoundSet::CSoundSet(HWND window) : sounds{}, device(nullptr)
{
    device = new CSoundDevice;
    device->OpenDevice(window, DSSCL_PRIORITY, 1, 8000, 16);
    for (int i = 0; i < Count; ++i)
        device->CreateClip(&sounds[i], kSoundNames[i], 0, GUID_NULL, kBuffersPerSound);
}

CSoundSet::~CSoundSet()
{
    for (CSoundClip *&clip : sounds)
        SAFE_DELETE(clip);
    SAFE_DELETE(device);
}

HRESULT CSoundSet::PlayEffect(int index)
{
    if (index < 0 || index >= Count)
        return E_INVALIDARG;
    if (!sounds[index])
        return CO_E_NOTINITIALIZED;
    const HRESULT hr = sounds[index]->PlayClip(0, 0);
    if (playListener)
        playListener(index, sounds[index]->LastPlayedBuffer());
    return hr;
}

const char *CSoundSet::Name(int index) { return index >= 0 && index < Count ? kSoundNames[index] : nullptr; }

bool CSoundSet::IsEffectPlaying(int index)
{
    if (index < 0 || index >= Count || !sounds[index])
        return false;
    return sounds[index]->IsClipPlaying() != FALSE;
}
