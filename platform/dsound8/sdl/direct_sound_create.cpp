// DirectSoundCreate8 over SDL2 audio (the mixer lands next; until then there is no sound device).
#include "platform/dsound8/dsound8.h"

#include <atomic>

namespace {

std::atomic<bool> deviceEnabled{true};

} // namespace

void DirectSoundSetDeviceEnabled(bool enabled) { deviceEnabled.store(enabled); }

HRESULT DirectSoundCreate8(LPCGUID, LPDIRECTSOUND8 *directSound, LPUNKNOWN)
{
    if (directSound)
        *directSound = nullptr;
    return DSERR_NODRIVER;
}

HRESULT DirectSoundBufferMarkLost(LPDIRECTSOUNDBUFFER) { return E_NOTIMPL; }
