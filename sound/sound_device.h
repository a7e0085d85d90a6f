// CSoundDevice: the program's one DirectSound object, bound to the main window, with the primary
// buffer's format set; it makes the sound clips.
#pragma once

#include "platform/dsound8/dsound8.h"

class CSoundClip;

class CSoundDevice {
public:
    CSoundDevice();
    ~CSoundDevice();
    CSoundDevice(const CSoundDevice &) = delete;
    CSoundDevice &operator=(const CSoundDevice &) = delete;

    HRESULT OpenDevice(HWND window, DWORD cooperativeLevel, DWORD channels, DWORD samplesPerSec, DWORD bitsPerSample);
    HRESULT SetPrimaryBufferFormat(DWORD channels, DWORD samplesPerSec, DWORD bitsPerSample);
    HRESULT CreateClip(CSoundClip **clip, LPCSTR name, DWORD creationFlags, GUID algorithm3D, DWORD bufferCount);

private:
    LPDIRECTSOUND8 directSound;
};
