// Composing the LCD picture each tick: the sprites in their fixed order, the score digits, the clock and the
// alarm time, and the alarm's ringing.
#include "display/lcd_panel.h"

#include "platform/clock/local_clock.h"

namespace {

// Slot order of the wolf poses by wolf position 0..3.
const int kWolfDrawOrder[4] = {LcdSlot::WolfUpperLeft, LcdSlot::WolfUpperRight, LcdSlot::WolfLowerRight,
                               LcdSlot::WolfLowerLeft};
constexpr int kRingTicks = 1000;
constexpr int kHoursPerHalfDay = 12;

} // namespace

void CLcdPanel::DrawSprites(IDirect3DDevice8 *device)
{
    // Poses fading out first, so a lit pose is drawn over the afterglow of the one just left.
    for (int slot : kWolfDrawOrder)
        if (sprites[slot]->fade > 0)
            sprites[slot]->Draw(device);
    for (int slot : kWolfDrawOrder)
        if (sprites[slot]->fade == 0)
            sprites[slot]->Draw(device);
    for (int slot = LcdSlot::WolfUpperRight + 1; slot < LcdSlot::Count; ++slot)
        sprites[slot]->Draw(device);
}

void CLcdPanel::DrawDigit(IDirect3DDevice8 *device, int digit, int cell)
{
    device->CopyRects(onSurface, &digitRects[(digit % 10 + 10) % 10], 1, target, &digitPositions[cell]);
}

void CLcdPanel::ShowAlarmMark()
{
    // While the alarm rings the bell belongs to the ringing animation.
    if (ringCount != 0)
        return;
    if (alarmOn)
        sprites[LcdSlot::AlarmBell]->SwitchOn();
    else
        sprites[LcdSlot::AlarmBell]->SwitchOff();
}

void CLcdPanel::DrawNumber(IDirect3DDevice8 *device, int n)
{
    if (n < 0)
        n = 0;
    if (n > 99)
        DrawDigit(device, (n / 100) % 10, 0);
    if (n > 9)
        DrawDigit(device, (n / 10) % 10, 1);
    DrawDigit(device, n % 10, 2);
    ShowAlarmMark();
}

void CLcdPanel::DrawTime(IDirect3DDevice8 *device, int hour, int minute)
{
    device->CopyRects(onSurface, &colonRect, 1, target, &colonPosition);
    DrawDigit(device, minute > 9 ? minute / 10 : 0, 1);
    DrawDigit(device, minute % 10, 2);
    // Noon counts as morning: 12:30 shows with the morning mark, 13:30 as 1:30 with the afternoon mark.
    int h = hour;
    if (h <= kHoursPerHalfDay) {
        sprites[LcdSlot::PmMark]->SwitchOff();
        sprites[LcdSlot::AmMark]->SwitchOn();
    } else {
        sprites[LcdSlot::AmMark]->SwitchOff();
        sprites[LcdSlot::PmMark]->SwitchOn();
        h -= kHoursPerHalfDay;
    }
    if (h > 9)
        device->CopyRects(onSurface, &oneRect, 1, target, &onePosition);
    DrawDigit(device, h % 10, 0);
}

void CLcdPanel::QueryTime()
{
    nowTime = LocalClockNow();
    struct tm local = {};
    // A time that cannot be converted keeps the last one shown.
    if (LocalClockBreakDown(nowTime, &local))
        now = local;
}

void CLcdPanel::DrawClock(IDirect3DDevice8 *device)
{
    QueryTime();
    DrawTime(device, now.tm_hour, now.tm_min);
    ShowAlarmMark();
}

void CLcdPanel::DrawAlarmTime(IDirect3DDevice8 *device)
{
    DrawTime(device, alarmHour, alarmMinute);
    if (!sprites[LcdSlot::Hare]->IsLit())
        sprites[LcdSlot::Hare]->SwitchOn();
    sprites[LcdSlot::HareArmUp]->SwitchOn();
    if (alarmOn)
        sprites[LcdSlot::AlarmBell]->SwitchOn();
    ShowAlarmMark();
}

void CLcdPanel::CheckAlarm()
{
    QueryTime();
    if (alarmOn && now.tm_hour == alarmHour && now.tm_min == alarmMinute) {
        // Only the first two seconds of the minute start the ringing; once it has ended the count stays
        // negative, so it does not start again in the same minute.
        if (ringCount == 0 && now.tm_sec < 2)
            ringCount = kRingTicks;
        --ringCount;
    } else {
        ringCount = 0;
    }
}
