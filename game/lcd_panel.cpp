// The LCD panel's figures, what its digits show, the clock and the alarm with its settings file x04.dat.
#include "game/lcd_panel.h"

#include "platform/clock/local_clock.h"

#include "platform/stdio/player_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char kAlarmFile[] = "x04.dat";
constexpr int kRingTicks = 1000;
constexpr int kHoursPerHalfDay = 12;

// Reads "%d %d %d" strictly: three decimal integers in range, or false.
bool ParseAlarmSettings(const char *text, int *hour, int *minute, bool *on)
{
    long values[3];
    const char *p = text;
    for (long &value : values) {
        char *end = nullptr;
        errno = 0;
        value = std::strtol(p, &end, 10);
        if (end == p || errno == ERANGE)
            return false;
        p = end;
    }
    if (values[0] < 0 || values[0] > 23 || values[1] < 0 || values[1] > 59)
        return false;
    *hour = static_cast<int>(values[0]);
    *minute = static_cast<int>(values[1]);
    *on = values[2] != 0;
    return true;
}

} // namespace

CLcdPanel::CLcdPanel() : now(), nowTime(0), alarmHour(0), alarmMinute(0), alarmOn(true), ringCount(0)
{
    ReadSettings();
}

CLcdPanel::~CLcdPanel() { WriteSettings(); }

void CLcdPanel::AllOff()
{
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        SwitchOff(slot);
}

void CLcdPanel::TakePicture()
{
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        pictureFigures[slot] = figures[slot];
    readout = LcdReadout{};
    ++pictures;
}

void CLcdPanel::ShowAlarmMark()
{
    // While the alarm rings the bell belongs to the ringing animation.
    if (ringCount != 0)
        return;
    if (alarmOn)
        SwitchOn(LcdSlot::AlarmBell);
    else
        SwitchOff(LcdSlot::AlarmBell);
}

void CLcdPanel::ShowNumber(int n)
{
    readout.kind = LcdReadout::Number;
    readout.number = n < 0 ? 0 : n;
    ShowAlarmMark();
}

void CLcdPanel::ShowTime(int hour, int minute)
{
    // Noon counts as morning: 12:30 shows with the morning mark, 13:30 as 1:30 with the afternoon mark.
    int h = hour;
    if (h <= kHoursPerHalfDay) {
        SwitchOff(LcdSlot::PmMark);
        SwitchOn(LcdSlot::AmMark);
    } else {
        SwitchOff(LcdSlot::AmMark);
        SwitchOn(LcdSlot::PmMark);
        h -= kHoursPerHalfDay;
    }
    readout.kind = LcdReadout::Time;
    readout.hour = h;
    readout.minute = minute;
}

void CLcdPanel::QueryTime()
{
    nowTime = LocalClockNow();
    struct tm local = {};
    // A time that cannot be converted keeps the last one shown.
    if (LocalClockBreakDown(nowTime, &local))
        now = local;
}

void CLcdPanel::ShowClock()
{
    QueryTime();
    ShowTime(now.tm_hour, now.tm_min);
    ShowAlarmMark();
}

void CLcdPanel::ShowAlarmTime()
{
    ShowTime(alarmHour, alarmMinute);
    if (!IsLit(LcdSlot::Hare))
        SwitchOn(LcdSlot::Hare);
    SwitchOn(LcdSlot::HareArmUp);
    if (alarmOn)
        SwitchOn(LcdSlot::AlarmBell);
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

void CLcdPanel::ReadSettings()
{
    const PlayerFile file = ReadPlayerSettings(kAlarmFile, "the alarm");
    // A file that cannot be read is left as it is; the defaults stand.
    if (file.kind == PlayerFile::Unreadable)
        return;
    // A fresh working directory gets the defaults written at once: 0:00, alarm on.
    if (file.kind == PlayerFile::Missing) {
        WriteSettings();
        return;
    }
    // As many bytes as the alarm has always been read from.
    const std::string text = file.bytes.substr(0, 63);
    // A damaged file (cut short, not numbers, a time that does not exist) gives the defaults; the values
    // would otherwise pick digits outside the digit table. The file is mended at once, not only at the end of
    // a run that may never end cleanly, once the damaged one is put aside.
    if (!ParseAlarmSettings(text.c_str(), &alarmHour, &alarmMinute, &alarmOn)) {
        alarmHour = 0;
        alarmMinute = 0;
        alarmOn = true;
        std::string cause;
        if (KeepDamagedFile(kAlarmFile, cause))
            WriteSettings();
    }
}

void CLcdPanel::WriteSettings() const
{
    SavePlayerFile(kAlarmFile,
                   std::to_string(alarmHour) + " " + std::to_string(alarmMinute) + " " + (alarmOn ? "1" : "0"),
                   "the alarm cannot be saved");
}
