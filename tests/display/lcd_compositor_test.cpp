// Composing the LCD picture: the fixed drawing order with the wolf poses' afterglow, the score digits, the clock
// with its morning and afternoon marks, the alarm time, and the alarm's ringing.
#include "display/lcd_panel.h"
#include "platform/clock/local_clock.h"
#include "support/game_session.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testsupport;

constexpr int kBlankCell = -1;

class LcdCompositorTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            sheets[i] = MakeSheet(holder.device, i + 1);
        target = MakeBlank(holder.device, 512, 512);
        blank = MakeBlank(holder.device, 512, 512);
        panel = new CLcdPanel(sheets[0], sheets[1], sheets[2], target);
    }
    void TearDown() override
    {
        delete panel;
        for (IDirect3DSurface8 *&s : sheets)
            SAFE_RELEASE(s);
        SAFE_RELEASE(target);
        SAFE_RELEASE(blank);
        LocalClockUseSystem();
    }

    void ClearTarget() { holder.device->CopyRects(blank, nullptr, 0, target, nullptr); }

    // Paints a sprite's cells from a sheet into an expected picture, as CopyRects would.
    static void Paint(std::vector<uint32_t> &picture, int slot, int sheet)
    {
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        for (int i = 0; i < layout.count; ++i) {
            const LcdCell &c = layout.cells[i];
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x)
                    picture[y * 512 + x] = SheetPixel(sheet, x, y + 200);
        }
    }

    // The digit shown in a 17 x 32 cell, kBlankCell when untouched, -2 for anything else.
    int CellDigit(const std::vector<uint32_t> &pixels, int cell)
    {
        const POINT at = panel->digitPositions[cell];
        for (int d = 0; d < 10; ++d) {
            bool all = true;
            for (int y = 0; y < 32 && all; ++y)
                for (int x = 0; x < 17 && all; ++x)
                    all = pixels[(at.y + y) * 512 + at.x + x] == SheetPixel(1, 17 * d + x, 400 + y);
            if (all)
                return d;
        }
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 17; ++x)
                if (pixels[(at.y + y) * 512 + at.x + x] != kUntouched)
                    return -2;
        return kBlankCell;
    }

    bool Shows(const std::vector<uint32_t> &pixels, const RECT &source, const POINT &at)
    {
        for (LONG y = source.top; y < source.bottom; ++y)
            for (LONG x = source.left; x < source.right; ++x)
                if (pixels[(at.y + y - source.top) * 512 + at.x + x - source.left] != SheetPixel(1, x, y))
                    return false;
        return true;
    }

    CScratchFolder folder;
    CNullDeviceHolder holder;
    IDirect3DSurface8 *sheets[3] = {};
    IDirect3DSurface8 *target = nullptr;
    IDirect3DSurface8 *blank = nullptr;
    CLcdPanel *panel = nullptr;
};

TEST_F(LcdCompositorTest, NewWolfPoseIsDrawnOverTheAfterglowOfTheOldOne)
{
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            CLcdSprite *old = panel->Sprite(LcdWolfSlot(from));
            CLcdSprite *now = panel->Sprite(LcdWolfSlot(to));
            old->SwitchOn();
            panel->DrawSprites(holder.device);
            old->SwitchOff();
            now->SwitchOn();
            ClearTarget();
            panel->DrawSprites(holder.device);
            std::vector<uint32_t> expected(512 * 512, kUntouched);
            Paint(expected, LcdWolfSlot(from), 2);
            Paint(expected, LcdWolfSlot(to), 1);
            EXPECT_EQ(ReadPixels(target), expected);
            now->SwitchOff();
            for (int i = 0; i < 5; ++i)
                panel->DrawSprites(holder.device);
        }
}

TEST_F(LcdCompositorTest, FadingWolvesFirstThenLitWolvesThenTheRestThenTheEggs)
{
    // Everything lit, then some sprites put into different afterglow steps.
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        panel->Sprite(slot)->SwitchOn();
    const int fadingFirst[] = {LcdSlot::WolfUpperRight, LcdSlot::Hare, LcdEggSlot(1, 2)};
    const int fadingLater[] = {LcdSlot::WolfLowerLeft, LcdSlot::AlarmBell, LcdEggSlot(3, 4)};
    for (int slot : fadingFirst)
        panel->Sprite(slot)->SwitchOff(); // next draw from sheet 2
    for (int slot : fadingLater) {
        panel->Sprite(slot)->SwitchOff();
        panel->Sprite(slot)->fade = 3; // next draw from sheet 3
    }
    panel->DrawSprites(holder.device);

    auto sheetOf = [&](int slot) {
        for (int s : fadingFirst)
            if (s == slot)
                return 2;
        for (int s : fadingLater)
            if (s == slot)
                return 3;
        return 1;
    };
    std::vector<uint32_t> expected(512 * 512, kUntouched);
    const int wolves[4] = {LcdSlot::WolfUpperLeft, LcdSlot::WolfUpperRight, LcdSlot::WolfLowerRight,
                           LcdSlot::WolfLowerLeft};
    for (int slot : wolves)
        if (sheetOf(slot) != 1)
            Paint(expected, slot, sheetOf(slot));
    for (int slot : wolves)
        if (sheetOf(slot) == 1)
            Paint(expected, slot, 1);
    for (int slot = 4; slot < LcdSlot::Count; ++slot)
        Paint(expected, slot, sheetOf(slot));
    EXPECT_EQ(ReadPixels(target), expected);
}

TEST_F(LcdCompositorTest, NumbersShowUpToThreeDigitsWithoutLeadingZeros)
{
    struct Case {
        int n;
        int cells[3];
    };
    const Case cases[] = {
        {0, {kBlankCell, kBlankCell, 0}}, {7, {kBlankCell, kBlankCell, 7}}, {10, {kBlankCell, 1, 0}},
        {99, {kBlankCell, 9, 9}},         {100, {1, 0, 0}},                 {305, {3, 0, 5}},
        {999, {9, 9, 9}},                 {1000, {0, 0, 0}},                {1234, {2, 3, 4}},
    };
    for (const Case &c : cases) {
        ClearTarget();
        panel->DrawNumber(holder.device, c.n);
        const std::vector<uint32_t> pixels = ReadPixels(target);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(CellDigit(pixels, cell), c.cells[cell]) << c.n << " cell " << cell;
        EXPECT_FALSE(Shows(pixels, panel->colonRect, panel->colonPosition)) << c.n;
    }
}

TEST_F(LcdCompositorTest, ClockShowsTwelveHourTimeWithMorningAndAfternoonMarks)
{
    struct Case {
        int hour, minute;
        bool one;
        int hourUnits, minuteTens, minuteUnits;
        bool afternoon;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0, 0, false},   {0, 5, false, 0, 0, 5, false},  {9, 7, false, 9, 0, 7, false},
        {10, 59, true, 0, 5, 9, false},  {12, 30, true, 2, 3, 0, false}, {13, 30, false, 1, 3, 0, true},
        {21, 10, false, 9, 1, 0, true},  {22, 45, true, 0, 4, 5, true},  {23, 59, true, 1, 5, 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        LocalClockSetFixed(LocalTime(c.hour, c.minute, 30));
        ClearTarget();
        panel->DrawClock(holder.device);
        const std::vector<uint32_t> pixels = ReadPixels(target);
        EXPECT_TRUE(Shows(pixels, panel->colonRect, panel->colonPosition));
        EXPECT_EQ(Shows(pixels, panel->oneRect, panel->onePosition), c.one);
        EXPECT_EQ(CellDigit(pixels, 0), c.hourUnits);
        EXPECT_EQ(CellDigit(pixels, 1), c.minuteTens);
        EXPECT_EQ(CellDigit(pixels, 2), c.minuteUnits);
        EXPECT_EQ(panel->Sprite(LcdSlot::AmMark)->IsLit(), !c.afternoon);
        EXPECT_EQ(panel->Sprite(LcdSlot::PmMark)->IsLit(), c.afternoon);
        EXPECT_EQ(panel->now.tm_hour, c.hour);
    }
}

TEST_F(LcdCompositorTest, AlarmMarkFollowsTheSettingExceptWhileRinging)
{
    struct Case {
        bool alarmOn;
        int ringCount;
        bool bellBefore;
        bool bellAfter;
    };
    const Case cases[] = {
        {true, 0, false, true}, {false, 0, true, false}, {true, 5, false, false},
        {false, 5, true, true}, {true, -3, false, false},
    };
    for (const Case &c : cases) {
        panel->alarmOn = c.alarmOn;
        panel->ringCount = c.ringCount;
        for (int which = 0; which < 2; ++which) {
            if (c.bellBefore)
                panel->Sprite(LcdSlot::AlarmBell)->SwitchOn();
            else
                panel->Sprite(LcdSlot::AlarmBell)->SwitchOff();
            if (which == 0)
                panel->DrawClock(holder.device);
            else
                panel->DrawNumber(holder.device, 12);
            EXPECT_EQ(panel->Sprite(LcdSlot::AlarmBell)->IsLit(), c.bellAfter)
                << "on " << c.alarmOn << " ring " << c.ringCount << (which ? " number" : " clock");
        }
    }
}

TEST_F(LcdCompositorTest, AlarmTimeShowsTheSettingWithTheHareFigures)
{
    panel->alarmHour = 19;
    panel->alarmMinute = 5;
    panel->alarmOn = true;
    LocalClockSetFixed(LocalTime(8, 0, 0));
    panel->DrawAlarmTime(holder.device);
    const std::vector<uint32_t> pixels = ReadPixels(target);
    EXPECT_FALSE(Shows(pixels, panel->oneRect, panel->onePosition));
    EXPECT_EQ(CellDigit(pixels, 0), 7);
    EXPECT_EQ(CellDigit(pixels, 1), 0);
    EXPECT_EQ(CellDigit(pixels, 2), 5);
    EXPECT_TRUE(panel->Sprite(LcdSlot::PmMark)->IsLit());
    EXPECT_TRUE(panel->Sprite(LcdSlot::Hare)->IsLit());
    EXPECT_TRUE(panel->Sprite(LcdSlot::HareArmUp)->IsLit());
    EXPECT_TRUE(panel->Sprite(LcdSlot::AlarmBell)->IsLit());

    panel->alarmOn = false;
    panel->DrawAlarmTime(holder.device);
    EXPECT_FALSE(panel->Sprite(LcdSlot::AlarmBell)->IsLit());
}

TEST_F(LcdCompositorTest, AlarmRingsForNineHundredNinetyNineTicksOnlyWhenTheMinuteIsCaughtEarly)
{
    struct Case {
        int startHour, startMinute, startSecond;
        bool alarmOn;
        int ringingTicks;
    };
    const Case cases[] = {
        {6, 29, 58, true, 999}, // passes 6:30:00
        {6, 30, 1, true, 999},  // still in the first two seconds
        {6, 30, 2, true, 0},
        {6, 30, 5, true, 0}, // reached only at second 5
        {6, 29, 58, false, 0},
        {6, 31, 0, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.startHour << ":" << c.startMinute << ":" << c.startSecond);
        panel->alarmHour = 6;
        panel->alarmMinute = 30;
        panel->alarmOn = c.alarmOn;
        panel->ringCount = 0;
        LocalClockSetFixed(LocalTime(c.startHour, c.startMinute, c.startSecond));
        int ringing = 0;
        int firstRing = -1;
        int lastCount = 0;
        // Two and a half minutes of ticks, 30 ms each.
        for (int tick = 0; tick < 5000; ++tick) {
            panel->CheckAlarm();
            if (panel->ringCount > 0) {
                if (firstRing < 0)
                    firstRing = tick;
                // While ringing the count runs down by one per tick from 999.
                EXPECT_EQ(panel->ringCount, 999 - (tick - firstRing));
                ++ringing;
            }
            lastCount = panel->ringCount;
            LocalClockAdvance(30);
        }
        EXPECT_EQ(ringing, c.ringingTicks);
        EXPECT_EQ(lastCount, 0); // idle again after the alarm minute
    }
}

TEST_F(LcdCompositorTest, SwitchingTheAlarmOffStopsTheRingingAtTheNextCheck)
{
    panel->alarmHour = 6;
    panel->alarmMinute = 30;
    LocalClockSetFixed(LocalTime(6, 30, 0));
    panel->CheckAlarm();
    ASSERT_EQ(panel->ringCount, 999);
    panel->alarmOn = false;
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, 0);
}

TEST_F(LcdCompositorTest, StoppedInItsFirstTwoSecondsTheAlarmStartsAgainButNotLater)
{
    panel->alarmHour = 6;
    panel->alarmMinute = 30;
    LocalClockSetFixed(LocalTime(6, 30, 0));
    panel->CheckAlarm();
    ASSERT_GT(panel->ringCount, 0);
    // The player stops it at once; the clock is still inside the first two seconds.
    panel->ringCount = 0;
    LocalClockAdvance(30);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, 999);
    panel->ringCount = 0;
    LocalClockAdvance(2000);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, -1);
    LocalClockAdvance(30);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, -2);
}

} // namespace
