// The LCD panel as the rules see it: which of the 47 figures are lit, what the digits show, the clock, and the
// alarm settings kept in x04.dat with the alarm's ringing. The scene composes the picture from it.
#pragma once

#include "game/lcd_layout.h"

#include <cstdint>
#include <ctime>

// What the digits of the LCD show in a composed picture.
struct LcdReadout {
    enum Kind : uint8_t { None, Number, Time } kind = None;
    int number = 0; // 0 .. 999 shown without leading zeros
    int hour = 0;   // 1 .. 12 with the morning or afternoon mark lit
    int minute = 0;
};

// One figure: lit or dark, and how often it went from lit to dark, so that the scene starts an afterglow for
// each of those however many ticks lie between two pictures.
struct LcdFigure {
    bool lit = false;
    uint32_t switchedOff = 0;
};

class CLcdPanel {
public:
    // Reads x04.dat from the working directory (creating it with 0:00, alarm on, when missing).
    CLcdPanel();
    // Writes the alarm settings back to x04.dat.
    ~CLcdPanel();
    CLcdPanel(const CLcdPanel &) = delete;
    CLcdPanel &operator=(const CLcdPanel &) = delete;

    void SwitchOn(int slot) { figures[slot].lit = true; }
    // A figure that was lit fades out in the picture; switching a dark one off changes nothing.
    void SwitchOff(int slot)
    {
        if (figures[slot].lit)
            ++figures[slot].switchedOff;
        figures[slot].lit = false;
    }
    bool IsLit(int slot) const { return figures[slot].lit; }
    // Every figure goes dark through its afterglow.
    void AllOff();

    // A composed picture, in its order: the figures as they are now make the picture; what the digits show is
    // decided after them, and the marks that decision lights show from the next picture on.
    void TakePicture();
    void ShowNumber(int n);
    void ShowClock();
    void ShowAlarmTime();
    // Starts, counts down and ends the alarm's ringing; ringCount > 0 while it rings.
    void CheckAlarm();

    // The figures and digits of the last composed picture, and how many pictures have been composed.
    LcdFigure pictureFigures[LcdSlot::Count];
    LcdReadout readout;
    uint32_t pictures = 0;

    struct tm now;
    time_t nowTime;
    int alarmHour;
    int alarmMinute;
    bool alarmOn;
    int ringCount;

private:
    void ShowTime(int hour, int minute);
    void ShowAlarmMark();
    void QueryTime();
    void ReadSettings();
    void WriteSettings() const;

    LcdFigure figures[LcdSlot::Count];
};
