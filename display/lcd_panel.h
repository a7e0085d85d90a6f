// The LCD panel: the 47 sprites, the clock and score digits, the alarm settings kept in x04.dat,
// and the per-tick composition of the LCD picture.
#pragma once

#include "display/lcd_layout.h"
#include "display/lcd_sprite.h"
#include "platform/d3d8/d3d8.h"

#include <ctime>
#include <memory>

class CLcdPanel {
public:
    // Reads x04.dat from the working directory (creating it with 0:00, alarm on, when missing).
    CLcdPanel(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1, IDirect3DSurface8 *fadeSurface2,
              IDirect3DSurface8 *target);
    // Writes the alarm settings back to x04.dat.
    ~CLcdPanel();
    CLcdPanel(const CLcdPanel &) = delete;
    CLcdPanel &operator=(const CLcdPanel &) = delete;

    void Rebind(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1, IDirect3DSurface8 *fadeSurface2,
                IDirect3DSurface8 *target);
    // Every sprite goes dark through its afterglow.
    void AllOff();

    CLcdSprite *Sprite(int slot) const { return sprites[slot].get(); }
    CLcdSprite *Egg(int chute, int step) const { return sprites[LcdEggSlot(chute, step)].get(); }

    // Composition (one tick): the game copies the blank LCD first, then calls these.
    void DrawSprites(IDirect3DDevice8 *device);
    void DrawNumber(IDirect3DDevice8 *device, int n);
    void DrawClock(IDirect3DDevice8 *device);
    void DrawAlarmTime(IDirect3DDevice8 *device);
    // Starts, counts down and ends the alarm's ringing; ringCount > 0 while it rings.
    void CheckAlarm();

    IDirect3DSurface8 *onSurface;
    IDirect3DSurface8 *target;
    std::unique_ptr<CLcdSprite> sprites[LcdSlot::Count];
    RECT oneRect;
    RECT colonRect;
    RECT digitRects[10];
    POINT onePosition;
    POINT colonPosition;
    POINT digitPositions[3];
    struct tm now;
    time_t nowTime;
    int alarmHour;
    int alarmMinute;
    bool alarmOn;
    int ringCount;

private:
    void DrawDigit(IDirect3DDevice8 *device, int digit, int cell);
    void DrawTime(IDirect3DDevice8 *device, int hour, int minute);
    void ShowAlarmMark();
    void QueryTime();
    void ReadSettings();
    void WriteSettings() const;
};
