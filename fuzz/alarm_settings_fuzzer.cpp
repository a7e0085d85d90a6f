// Fuzz target: x04.dat of any content read by the LCD panel: the alarm time is always a real time, and the
// file the panel leaves behind reads back as the same settings.
#include "fuzz/fuzz_support.h"
#include "game/lcd_panel.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    fuzzsupport::WriteInput("x04.dat", data, size);
    int hour, minute;
    bool on;
    {
        CLcdPanel panel;
        if (panel.alarmHour < 0 || panel.alarmHour > 23 || panel.alarmMinute < 0 || panel.alarmMinute > 59)
            std::abort();
        hour = panel.alarmHour;
        minute = panel.alarmMinute;
        on = panel.alarmOn;
    }
    CLcdPanel again;
    if (again.alarmHour != hour || again.alarmMinute != minute || again.alarmOn != on)
        std::abort();
    return 0;
}
