// DirectSound 8 as the sound code uses it: the sound object, primary and secondary buffers and their
// duplicates. Buffers are mixed in software on the game's tick and played on the default audio device.
#pragma once

#include "platform/win32/win32_types.h"
#include "platform/winmm/winmm.h"

typedef const GUID *LPCGUID;
typedef IUnknown *LPUNKNOWN;

#define _FACDS 0x878
#define MAKE_DSHRESULT(code) MAKE_HRESULT(1, _FACDS, code)

#define DS_OK S_OK
#define DS_NO_VIRTUALIZATION MAKE_HRESULT(0, _FACDS, 10)
#define DSERR_ALLOCATED MAKE_DSHRESULT(10)
#define DSERR_INVALIDCALL MAKE_DSHRESULT(50)
#define DSERR_PRIOLEVELNEEDED MAKE_DSHRESULT(70)
#define DSERR_BADFORMAT MAKE_DSHRESULT(100)
#define DSERR_NODRIVER MAKE_DSHRESULT(120)
#define DSERR_BUFFERLOST MAKE_DSHRESULT(150)
#define DSERR_BUFFERTOOSMALL MAKE_DSHRESULT(180)
#define DSERR_INVALIDPARAM E_INVALIDARG
#define DSERR_OUTOFMEMORY E_OUTOFMEMORY
#define DSERR_UNINITIALIZED CO_E_NOTINITIALIZED
#define DSERR_NOAGGREGATION ((HRESULT)0x80040110u)

#define DSSCL_NORMAL 0x00000001
#define DSSCL_PRIORITY 0x00000002
#define DSSCL_EXCLUSIVE 0x00000003
#define DSSCL_WRITEPRIMARY 0x00000004

#define DSBCAPS_PRIMARYBUFFER 0x00000001

#define DSBSTATUS_PLAYING 0x00000001
#define DSBSTATUS_BUFFERLOST 0x00000002

#define DSBLOCK_FROMWRITECURSOR 0x00000001
#define DSBLOCK_ENTIREBUFFER 0x00000002

#define DSBSIZE_MIN 4
#define DSBSIZE_MAX 0x0FFFFFFF
#define DSBFREQUENCY_MIN 100
#define DSBFREQUENCY_MAX 200000

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
typedef DSBUFFERDESC *LPDSBUFFERDESC;
typedef const DSBUFFERDESC *LPCDSBUFFERDESC;

struct IDirectSoundBuffer : public IUnknown {
    // Play and write cursors in bytes; this mixer reads buffer memory only while it mixes, so the
    // write cursor is the play cursor.
    virtual HRESULT GetCurrentPosition(LPDWORD currentPlayCursor, LPDWORD currentWriteCursor) = 0;
    virtual HRESULT GetStatus(LPDWORD status) = 0;
    // Regions to write into; they reach the buffer (and every duplicate) at Unlock.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID *audioPtr1, LPDWORD audioBytes1, LPVOID *audioPtr2,
                         LPDWORD audioBytes2, DWORD flags) = 0;
    // Plays once from the current position; a buffer stops at its end and goes back to position 0.
    // Looping is not offered (flags must be 0).
    virtual HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD newPosition) = 0;
    virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
    virtual HRESULT Unlock(LPVOID audioPtr1, DWORD audioBytes1, LPVOID audioPtr2, DWORD audioBytes2) = 0;
    virtual HRESULT Restore() = 0;
};
typedef IDirectSoundBuffer *LPDIRECTSOUNDBUFFER;

struct IDirectSound8 : public IUnknown {
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER *buffer, LPUNKNOWN outer) = 0;
    virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER *duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
};
typedef IDirectSound8 *LPDIRECTSOUND8;

// Makes the sound object over the installed tick-locked audio (platform/dsound8/tick_locked_audio.h), whose ticks
// alone move every buffer on: fails with DSERR_UNINITIALIZED when none is installed, and with DSERR_NODRIVER for a
// device other than the default (device must be null). The mix plays on the default audio device through a short
// queue. No device is not a failure: where none can be opened, or while the one opened has gone away, the object
// plays into nothing, standard error says once that there is no sound and why, and a device that comes (back) is
// taken at a later tick; none of this changes what the buffers do.
HRESULT DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8 *directSound, LPUNKNOWN outer);

// Process-wide switch, on by default: switched off, the objects made afterwards open no audio device and say
// nothing of it (a headless run that is to be silent).
void DirectSoundSetDeviceEnabled(bool enabled);

// Test hook: while held, the audio device of the object (if it has one) takes nothing from its queue: its thread
// waits, and whatever ticks are mixed meanwhile wait in the queue (the oldest dropped past its most) until it is
// released. The buffers keep the ticks' time as ever.
HRESULT DirectSoundHoldDevice(LPDIRECTSOUND8 directSound, BOOL hold);

// Test hook: the buffer is taken away as the system would do it; its memory is gone (silence), it
// stops, and it reports DSBSTATUS_BUFFERLOST until restored.
HRESULT DirectSoundBufferMarkLost(LPDIRECTSOUNDBUFFER buffer);
