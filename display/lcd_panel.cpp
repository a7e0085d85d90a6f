// The LCD panel: building the 47 sprites from the layout, the digit rectangles, and the alarm settings
// file x04.dat.
#include "display/lcd_panel.h"

#include "platform/stdio/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char kAlarmFile[] = "x04.dat";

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

CLcdPanel::CLcdPanel(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1,
                     IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *target)
    : onSurface(onSurface), target(target), oneRect{169, 213, 176, 244}, colonRect{204, 218, 212, 237},
      onePosition{169, 13}, colonPosition{204, 18}, digitPositions{{183, 12}, {217, 12}, {241, 12}}, now(),
      nowTime(0), alarmHour(0), alarmMinute(0), alarmOn(true), ringCount(0)
{
    ReadSettings();
    for (int d = 0; d < 10; ++d)
        digitRects[d] = {17 * d, 400, 17 * d + 17, 432};
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        sprites[slot].reset(new CLcdSprite(layout.count, onSurface, fadeSurface1, fadeSurface2, target));
        for (int i = 0; i < layout.count; ++i) {
            const LcdCell &c = layout.cells[i];
            sprites[slot]->rects[i] = {c.x, c.y + kLcdSheetOffsetY, c.x + c.w, c.y + kLcdSheetOffsetY + c.h};
            sprites[slot]->points[i] = {c.x, c.y};
        }
    }
}

CLcdPanel::~CLcdPanel()
{
    for (auto &sprite : sprites)
        sprite.reset();
    WriteSettings();
}

void CLcdPanel::Rebind(IDirect3DSurface8 *newOnSurface, IDirect3DSurface8 *fadeSurface1,
                       IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *newTarget)
{
    onSurface = newOnSurface;
    target = newTarget;
    for (auto &sprite : sprites)
        sprite->Rebind(newOnSurface, fadeSurface1, fadeSurface2, newTarget);
}

void CLcdPanel::AllOff()
{
    for (auto &sprite : sprites)
        sprite->SwitchOff();
}

void CLcdPanel::ReadSettings()
{
    std::FILE *file = std::fopen(kAlarmFile, "r");
    if (!file) {
        // A fresh working directory gets the defaults written at once: 0:00, alarm on.
        WriteSettings();
        return;
    }
    char text[64] = {};
    const size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    text[length] = '\0';
    // A damaged file (cut short, not numbers, a time that does not exist) gives the defaults; the values
    // would otherwise pick digits outside the digit table. The file is mended at once, not only at the end of
    // a run that may never end cleanly.
    if (!ParseAlarmSettings(text, &alarmHour, &alarmMinute, &alarmOn)) {
        alarmHour = 0;
        alarmMinute = 0;
        alarmOn = true;
        WriteSettings();
    }
}

void CLcdPanel::WriteSettings() const
{
    CAtomicFile file(kAlarmFile);
    if (!file.Stream())
        return;
    std::fprintf(file.Stream(), "%d %d %d", alarmHour, alarmMinute, alarmOn ? 1 : 0);
    file.Commit();
}
