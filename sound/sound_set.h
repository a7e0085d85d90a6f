// The game's fixed set of twelve sounds, addressed by index; made once per run and outliving every CGame.
#pragma once

#include "platform/win32/win32_types.h"

#include <functional>

class CSoundClip;
class CSoundDevice;

class CSoundSet {
public:
    // Sound indexes as the game uses them.
    enum {
        Uvod = 0, // intro
        V1 = 1,   // egg step on chute 0; chute c plays V1 + c
        V2 = 2,
        V3 = 3,
        V4 = 4,
        Zaver = 5,   // quit sequence
        Good = 6,    // catch
        Bad = 7,     // whole miss
        Koheu = 8,   // game over
        BadChic = 9, // half miss
        Budik = 10,  // alarm
        H200 = 11,   // bonus
        Count = 12
    };

    explicit CSoundSet(HWND window);
    ~CSoundSet();
    CSoundSet(const CSoundSet &) = delete;
    CSoundSet &operator=(const CSoundSet &) = delete;

    HRESULT PlayEffect(int index);
    bool IsEffectPlaying(int index);

    // The name a sound is made from ("Uvod", "v1", ...); null outside 0 to Count - 1.
    static const char *Name(int index);
    // Told of every PlayEffect that reaches a clip: the index and the buffer (0 to 4) it played on, also when
    // every buffer was busy and one was taken over. For the headless driver's sound log.
    using PlayListener = std::function<void(int index, DWORD buffer)>;
    void SetPlayListener(PlayListener listener) { playListener = std::move(listener); }

private:
    CSoundClip *sounds[Count];
    CSoundDevice *device;
    PlayListener playListener;
};
