// Composing the LCD picture from the panel: the sprites from the layout, the fixed drawing order with the wolf
// poses' afterglow, the score digits, the clock with its morning and afternoon marks, the alarm time, and the
// alarm's ringing.
#include "display/lcd_compositor.h"
#include "game/lcd_panel.h"
#include "platform/clock/local_clock.h"
#include "support/game_session.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace testsupport;

// Checks how a panel's figures and digits become one LCD picture on a surface. A test switches
// figures on the panel, TakePicture takes them, a Show call chooses the digits, and the compositor
// draws the result onto the target. The expected picture is painted in memory from the same layout
// and compared pixel by pixel; SheetPixel depends on the sheet and the position, so a copy from
// the wrong place is noticed. The alarm tests need only the panel and a clock they set themselves.
// The value here lies outside 0 to 9, so it cannot be mistaken for a digit.
constexpr int kBlankCell = -1;

class LcdCompositorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Sheet numbers are one more than the index: sheets[0] holds the lit figures and is sheet
        // 1 in SheetPixel and Paint, while sheets 2 and 3 hold the two afterglow looks.
        for (int i = 0; i < 3; ++i)
            sheets[i] = MakeSheet(holder.device, i + 1);
        target = MakeBlank(holder.device, 512, 512);
        blank = MakeBlank(holder.device, 512, 512);
        panel = std::make_unique<CLcdPanel>();
        compositor = std::make_unique<CLcdCompositor>(sheets[0], sheets[1], sheets[2], target);
    }
    // The compositor goes while the surfaces it was given still exist. The clock is set back to
    // the system's because some tests fix it, and the setting would otherwise last into later
    // tests.
    void TearDown() override
    {
        compositor.reset();
        panel.reset();
        // The loop variable is a reference, so SAFE_RELEASE clears the pointers in the array
        // itself and not a copy.
        for (IDirect3DSurface8 *&s : sheets)
            SAFE_RELEASE(s);
        SAFE_RELEASE(target);
        SAFE_RELEASE(blank);
        LocalClockUseSystem();
    }

    // With no rectangles given, CopyRects copies the whole surface. It goes straight to the
    // device, so the compositor does not learn that its target has changed.
    void ClearTarget() { holder.device->CopyRects(blank, nullptr, 0, target, nullptr); }
    // One picture as a tick composes it: the figures as they are, then the digits `show` chooses.
    template <class Show>
    void Compose(Show show)
    {
        // The order is that of a tick: a figure meant for this picture has to be switched before
        // Compose is called, while the digits are chosen only after the picture is taken.
        panel->TakePicture();
        show();
        compositor->Compose(holder.device, *panel);
    }
    void Compose()
    {
        Compose([] {});
    }
    // The target as the blank LCD leaves it.
    static std::vector<uint32_t> BlankLcd()
    {
        // Pixels outside the 314 by 198 area keep the value of a blank surface, so comparing whole
        // pictures also finds a copy that strays beyond the LCD.
        std::vector<uint32_t> picture(512 * 512, kUntouched);
        for (int y = 0; y < 198; ++y)
            for (int x = 0; x < 314; ++x)
                picture[y * 512 + x] = SheetPixel(1, x, y);
        return picture;
    }

    // Paints a sprite's cells from a sheet into an expected picture, as CopyRects would.
    static void Paint(std::vector<uint32_t> &picture, int slot, int sheet)
    {
        // The layout gives places on the LCD, and the matching artwork lies 200 rows lower on the
        // sheet. Later cells and later calls overwrite earlier ones, so the order of Paint calls
        // in a test is the drawing order it expects.
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        for (int i = 0; i < layout.count; ++i) {
            const LcdCell &c = layout.cells[i];
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x)
                    picture[y * 512 + x] = SheetPixel(sheet, x, y + 200);
        }
    }

    // The digit shown in a 17 x 32 cell, kBlankCell when it shows the blank LCD, -2 for anything else.
    int CellDigit(const std::vector<uint32_t> &pixels, int cell)
    {
        // The digits stand side by side on sheet 1 from row 400, each 17 pixels wide, so digit 3
        // starts at x 51. A digit counts only if all its 17 by 32 pixels match.
        const POINT at = CLcdCompositor::kDigitAt[cell];
        for (int d = 0; d < 10; ++d) {
            bool all = true;
            for (int y = 0; y < 32 && all; ++y)
                for (int x = 0; x < 17 && all; ++x)
                    all = pixels[(at.y + y) * 512 + at.x + x] == SheetPixel(1, 17 * d + x, 400 + y);
            if (all)
                return d;
        }
        // No digit matched. The blank LCD is copied without a shift, so an empty cell must equal
        // sheet 1 at the cell's own place, and a single differing pixel makes it neither digit nor
        // blank.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 17; ++x)
                if (pixels[(at.y + y) * 512 + at.x + x] != SheetPixel(1, at.x + x, at.y + y))
                    return -2;
        return kBlankCell;
    }

    // Tells whether the part of sheet 1 inside source stands on the target with its top left
    // corner at the given point. The right and bottom edges are exclusive, as usual for a RECT.
    bool Shows(const std::vector<uint32_t> &pixels, const RECT &source, const POINT &at)
    {
        for (LONG y = source.top; y < source.bottom; ++y)
            for (LONG x = source.left; x < source.right; ++x)
                if (pixels[(at.y + y - source.top) * 512 + at.x + x - source.left] != SheetPixel(1, x, y))
                    return false;
        return true;
    }

    // Members are destroyed in reverse order, after TearDown has released the surfaces, so the
    // device outlives them and the scratch folder goes last.
    CScratchFolder folder;
    CNullDeviceHolder holder;
    IDirect3DSurface8 *sheets[3] = {};
    IDirect3DSurface8 *target = nullptr;
    IDirect3DSurface8 *blank = nullptr;
    std::unique_ptr<CLcdPanel> panel;
    std::unique_ptr<CLcdCompositor> compositor;
};

TEST_F(LcdCompositorTest, SpritesComeFromTheLayoutTwoHundredPixelsLowerInTheSheets)
{
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const CLcdSprite *sprite = compositor->Sprite(slot);
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        ASSERT_EQ(sprite->count, layout.count);
        EXPECT_FALSE(sprite->lit);
        EXPECT_EQ(sprite->fade, 0);
        EXPECT_EQ(sprite->onSurface, sheets[0]);
        EXPECT_EQ(sprite->fadeSurface1, sheets[1]);
        EXPECT_EQ(sprite->fadeSurface2, sheets[2]);
        EXPECT_EQ(sprite->target, target);
        for (int i = 0; i < layout.count; ++i) {
            // For example, a cell at (40, 10) sized 20 by 30 is read from (40, 210) to (60, 240)
            // and drawn at (40, 10).
            const LcdCell &c = layout.cells[i];
            EXPECT_EQ(sprite->rects[i].left, c.x);
            EXPECT_EQ(sprite->rects[i].top, c.y + 200);
            EXPECT_EQ(sprite->rects[i].right, c.x + c.w);
            EXPECT_EQ(sprite->rects[i].bottom, c.y + 200 + c.h);
            EXPECT_EQ(sprite->points[i].x, c.x);
            EXPECT_EQ(sprite->points[i].y, c.y);
        }
    }
    // The sheets change roles and one becomes the target, so a sprite that Rebind skipped would
    // still show its old surfaces in the checks below.
    compositor->Rebind(sheets[2], sheets[0], sheets[1], sheets[0]);
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        EXPECT_EQ(compositor->Sprite(slot)->onSurface, sheets[2]);
        EXPECT_EQ(compositor->Sprite(slot)->fadeSurface2, sheets[1]);
        EXPECT_EQ(compositor->Sprite(slot)->target, sheets[0]);
    }
}

TEST_F(LcdCompositorTest, NewWolfPoseIsDrawnOverTheAfterglowOfTheOldOne)
{
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            // A pose that stays has no afterglow to draw over, which leaves twelve ordered pairs.
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            panel->SwitchOn(LcdWolfSlot(from));
            Compose();
            // Both switches fall before the same picture, so that picture holds the old pose in
            // its first afterglow step, from sheet 2, together with the new pose fully lit.
            panel->SwitchOff(LcdWolfSlot(from));
            panel->SwitchOn(LcdWolfSlot(to));
            ClearTarget();
            Compose();
            std::vector<uint32_t> expected = BlankLcd();
            // The old pose is painted first, so wherever the two overlap the new one must win.
            Paint(expected, LcdWolfSlot(from), 2);
            Paint(expected, LcdWolfSlot(to), 1);
            EXPECT_EQ(ReadPixels(target), expected);
            panel->SwitchOff(LcdWolfSlot(to));
            // These pictures let the afterglow of both poses run out, so that the next pair starts
            // with no wolf still fading.
            for (int i = 0; i < 5; ++i)
                Compose();
        }
}

TEST_F(LcdCompositorTest, FadingWolvesFirstThenLitWolvesThenTheRestThenTheEggs)
{
    // Everything lit, then some sprites put into different afterglow steps: two pictures after going out a
    // sprite draws from sheet 3, in the first picture from sheet 2.
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        panel->SwitchOn(slot);
    // Each group holds a wolf, another figure and an egg, so every stage of the drawing order
    // meets both afterglow sheets, while two wolves and the remaining figures stay lit.
    const int fadingFirst[] = {LcdSlot::WolfUpperRight, LcdSlot::Hare, LcdEggSlot(1, 2)};
    const int fadingLater[] = {LcdSlot::WolfLowerLeft, LcdSlot::AlarmBell, LcdEggSlot(3, 4)};
    for (int slot : fadingLater)
        panel->SwitchOff(slot);
    Compose();
    Compose();
    for (int slot : fadingFirst)
        panel->SwitchOff(slot);
    ClearTarget();
    Compose();

    // In the compared picture the first group is in its first picture after going out and the
    // later group in its third, hence sheets 2 and 3; whatever was not switched off comes from
    // sheet 1.
    auto sheetOf = [&](int slot) {
        for (int s : fadingFirst)
            if (s == slot)
                return 2;
        for (int s : fadingLater)
            if (s == slot)
                return 3;
        return 1;
    };
    std::vector<uint32_t> expected = BlankLcd();
    const int wolves[4] = {LcdSlot::WolfUpperLeft, LcdSlot::WolfUpperRight, LcdSlot::WolfLowerRight,
                           LcdSlot::WolfLowerLeft};
    // Fading wolves go below lit ones whatever their place in the list; the list order only
    // settles overlaps within the same pass.
    for (int slot : wolves)
        if (sheetOf(slot) != 1)
            Paint(expected, slot, sheetOf(slot));
    for (int slot : wolves)
        if (sheetOf(slot) == 1)
            Paint(expected, slot, 1);
    // The wolves take slots 0 to 3, so the rest begins at 4. From here fading and lit figures are
    // mixed and only the slot number decides the order, which puts the eggs last.
    for (int slot = 4; slot < LcdSlot::Count; ++slot)
        Paint(expected, slot, sheetOf(slot));
    EXPECT_EQ(ReadPixels(target), expected);
}

// The afterglow steps with the pictures the rules compose, not with the calls: a tick that composes no picture
// leaves a sprite as it was.
TEST_F(LcdCompositorTest, OnlyAPictureThePanelTookIsComposed)
{
    panel->SwitchOn(LcdSlot::Hare);
    Compose();
    panel->SwitchOff(LcdSlot::Hare);
    // Without TakePicture the panel still offers the old picture, in which the hare is lit, so
    // repeated calls must neither put its sprite out nor use up its afterglow.
    for (int i = 0; i < 3; ++i)
        compositor->Compose(holder.device, *panel);
    EXPECT_TRUE(compositor->Sprite(LcdSlot::Hare)->IsLit());
    Compose();
    EXPECT_FALSE(compositor->Sprite(LcdSlot::Hare)->IsLit());
    // Going out sets the full afterglow, and drawing this first picture uses one step of it.
    EXPECT_EQ(compositor->Sprite(LcdSlot::Hare)->fade, CLcdSprite::kAfterglowTicks - 1);
}

TEST_F(LcdCompositorTest, NumbersShowUpToThreeDigitsWithoutLeadingZeros)
{
    // The expected cells run from left to right: hundreds, tens, units.
    struct Case {
        int n;
        int cells[3];
    };
    // Only the last three digits are shown, but leading zeros are dropped by the size of the whole
    // number and not by the digits left: 1234 shows 234, while 1000 shows 000 and not a single 0.
    const Case cases[] = {
        {0, {kBlankCell, kBlankCell, 0}},
        {7, {kBlankCell, kBlankCell, 7}},
        {10, {kBlankCell, 1, 0}},
        {99, {kBlankCell, 9, 9}},
        {100, {1, 0, 0}},
        {305, {3, 0, 5}},
        {999, {9, 9, 9}},
        {1000, {0, 0, 0}},
        {1234, {2, 3, 4}},
    };
    for (const Case &c : cases) {
        ClearTarget();
        Compose([&] { panel->ShowNumber(c.n); });
        const std::vector<uint32_t> pixels = ReadPixels(target);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(CellDigit(pixels, cell), c.cells[cell]) << c.n << " cell " << cell;
        EXPECT_FALSE(Shows(pixels, CLcdCompositor::kColonRect, CLcdCompositor::kColonAt)) << c.n;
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
    // Twelve is taken off from 13 on, so 22:45 becomes 10:45: the separate one lights up and the
    // first cell shows 0. Midnight stays 0:00, and 12:30 stays 12:30 with the morning mark, since
    // the afternoon mark starts at hour 13.
    const Case cases[] = {
        {0, 0, false, 0, 0, 0, false},  {0, 5, false, 0, 0, 5, false},  {9, 7, false, 9, 0, 7, false},
        {10, 59, true, 0, 5, 9, false}, {12, 30, true, 2, 3, 0, false}, {13, 30, false, 1, 3, 0, true},
        {21, 10, false, 9, 1, 0, true}, {22, 45, true, 0, 4, 5, true},  {23, 59, true, 1, 5, 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        LocalClockSetFixed(LocalTime(c.hour, c.minute, 30));
        ClearTarget();
        Compose([&] { panel->ShowClock(); });
        const std::vector<uint32_t> pixels = ReadPixels(target);
        EXPECT_TRUE(Shows(pixels, CLcdCompositor::kColonRect, CLcdCompositor::kColonAt));
        EXPECT_EQ(Shows(pixels, CLcdCompositor::kOneRect, CLcdCompositor::kOneAt), c.one);
        EXPECT_EQ(CellDigit(pixels, 0), c.hourUnits);
        EXPECT_EQ(CellDigit(pixels, 1), c.minuteTens);
        EXPECT_EQ(CellDigit(pixels, 2), c.minuteUnits);
        EXPECT_EQ(panel->IsLit(LcdSlot::AmMark), !c.afternoon);
        EXPECT_EQ(panel->IsLit(LcdSlot::PmMark), c.afternoon);
        // The panel keeps the time in 24-hour form; only the shown digits are reduced.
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
    // With a count of 0 the bell follows alarmOn whatever it showed before. With any other count,
    // negative ones included, it stays as it was.
    const Case cases[] = {
        {true, 0, false, true}, {false, 0, true, false},  {true, 5, false, false},
        {false, 5, true, true}, {true, -3, false, false},
    };
    for (const Case &c : cases) {
        panel->alarmOn = c.alarmOn;
        panel->ringCount = c.ringCount;
        // Both display calls must treat the bell alike, so it is put back to its starting state
        // before each of them.
        for (int which = 0; which < 2; ++which) {
            if (c.bellBefore)
                panel->SwitchOn(LcdSlot::AlarmBell);
            else
                panel->SwitchOff(LcdSlot::AlarmBell);
            if (which == 0)
                panel->ShowClock();
            else
                panel->ShowNumber(12);
            EXPECT_EQ(panel->IsLit(LcdSlot::AlarmBell), c.bellAfter)
                << "on " << c.alarmOn << " ring " << c.ringCount << (which ? " number" : " clock");
        }
    }
}

TEST_F(LcdCompositorTest, AlarmTimeShowsTheSettingWithTheHareFigures)
{
    panel->alarmHour = 19;
    panel->alarmMinute = 5;
    panel->alarmOn = true;
    // The clock is set to a morning time unlike the alarm's, so showing the time by mistake would
    // give 8 0 0 and no afternoon mark. The setting of 19:05 must come out as 7 0 5.
    LocalClockSetFixed(LocalTime(8, 0, 0));
    Compose([&] { panel->ShowAlarmTime(); });
    const std::vector<uint32_t> pixels = ReadPixels(target);
    EXPECT_FALSE(Shows(pixels, CLcdCompositor::kOneRect, CLcdCompositor::kOneAt));
    EXPECT_EQ(CellDigit(pixels, 0), 7);
    EXPECT_EQ(CellDigit(pixels, 1), 0);
    EXPECT_EQ(CellDigit(pixels, 2), 5);
    EXPECT_TRUE(panel->IsLit(LcdSlot::PmMark));
    EXPECT_TRUE(panel->IsLit(LcdSlot::Hare));
    EXPECT_TRUE(panel->IsLit(LcdSlot::HareArmUp));
    EXPECT_TRUE(panel->IsLit(LcdSlot::AlarmBell));

    panel->alarmOn = false;
    panel->ShowAlarmTime();
    EXPECT_FALSE(panel->IsLit(LcdSlot::AlarmBell));
}

TEST_F(LcdCompositorTest, AlarmRingsForNineHundredNinetyNineTicksOnlyWhenTheMinuteIsCaughtEarly)
{
    struct Case {
        int startHour, startMinute, startSecond;
        bool alarmOn;
        int ringingTicks;
    };
    // Ringing can start only in seconds 0 and 1 of the alarm minute. Starting at 6:29:58, tick 67
    // is the first inside it, at 2010 ms; a start at 6:30:02 is already too late.
    const Case cases[] = {
        {6, 29, 58, true, 999},                      // passes 6:30:00
        {6, 30, 1, true, 999},                       // still in the first two seconds
        {6, 30, 2, true, 0},    {6, 30, 5, true, 0}, // reached only at second 5
        {6, 29, 58, false, 0},  {6, 31, 0, true, 0},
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
            // The check comes before the clock moves, so tick 0 sees the starting time itself and
            // the case of 6:30:01 rings at once.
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
        // Counting from 999 down to 1 makes 999 ticks, about 30 seconds. The alarm minute is then
        // still running, so a second start within it would raise this total.
        EXPECT_EQ(ringing, c.ringingTicks);
        EXPECT_EQ(lastCount, 0); // idle again after the alarm minute
    }
}

TEST_F(LcdCompositorTest, SwitchingTheAlarmOffStopsTheRingingAtTheNextCheck)
{
    // alarmOn is not set here; the test relies on a new panel having it on.
    panel->alarmHour = 6;
    panel->alarmMinute = 30;
    LocalClockSetFixed(LocalTime(6, 30, 0));
    panel->CheckAlarm();
    ASSERT_EQ(panel->ringCount, 999);
    panel->alarmOn = false;
    // The clock still stands in the first two seconds, so this check could start the ringing
    // afresh; with the alarm off it must give 0 instead.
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
    // Only 30 ms have passed, so the count is set to the full 999 again and does not go on from
    // where it was stopped.
    LocalClockAdvance(30);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, 999);
    panel->ringCount = 0;
    // Now 2030 ms into the minute, ringing can no longer start. The count goes on below zero
    // instead, and a negative count means that the alarm is not ringing.
    LocalClockAdvance(2000);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, -1);
    LocalClockAdvance(30);
    panel->CheckAlarm();
    EXPECT_EQ(panel->ringCount, -2);
}

// A picture with the pixels of the one on the target is left out: the target keeps what it holds (here a blank
// written behind the compositor's back shows it) and the count of pictures written stays, so the frame it would
// have owed is not drawn either. Every other change is written.
TEST_F(LcdCompositorTest, APictureLikeTheLastOneIsNotWrittenAgain)
{
    panel->SwitchOn(LcdSlot::Hare);
    panel->SwitchOn(LcdWolfSlot(2));
    Compose();
    panel->SwitchOff(LcdSlot::Hare);
    // The hare's afterglow, to the first picture without it: the sheet it shows in each picture (0 for none).
    // A picture is written where that changes; the palest sheet's repeats are not, though its steps go on, and
    // the target holds each picture's pixels all along.
    const int hareSheet[CLcdSprite::kAfterglowTicks + 1] = {2, 3, 3, 3, 0, 0};
    for (int i = 0; i <= CLcdSprite::kAfterglowTicks; ++i) {
        const uint32_t before = compositor->Written();
        Compose();
        const bool changed = i == 0 || hareSheet[i] != hareSheet[i - 1];
        EXPECT_EQ(compositor->Written(), before + (changed ? 1 : 0)) << "picture " << i << " after the hare went out";
        std::vector<uint32_t> expected = BlankLcd();
        Paint(expected, LcdWolfSlot(2), 1);
        if (hareSheet[i])
            Paint(expected, LcdSlot::Hare, hareSheet[i]);
        EXPECT_EQ(ReadPixels(target), expected) << "picture " << i << " after the hare went out";
    }
    const std::vector<uint32_t> settled = ReadPixels(target);
    const uint32_t written = compositor->Written();
    ClearTarget();
    Compose();
    EXPECT_EQ(compositor->Written(), written);
    EXPECT_EQ(ReadPixels(target), ReadPixels(blank));

    // What the target held: the blank LCD and the wolf, the hare's afterglow over.
    std::vector<uint32_t> expected = BlankLcd();
    Paint(expected, LcdWolfSlot(2), 1);
    EXPECT_EQ(settled, expected);

    // Figures change before the rules take a picture, the digits after.
    const auto none = [] {};
    struct Change {
        const char *name;
        std::function<void()> figures, digits;
    };
    const Change changes[] = {
        {"a number", none, [&] { panel->ShowNumber(13); }},
        {"the time", none, [&] { panel->ShowClock(); }},
        {"a figure lit", [&] { panel->SwitchOn(LcdEggSlot(1, 2)); }, none},
        {"a figure put out", [&] { panel->SwitchOff(LcdWolfSlot(2)); }, none},
        {"new sheets", [&] { compositor->Rebind(sheets[0], sheets[1], sheets[2], target); }, none},
    };
    for (const Change &change : changes) {
        for (int i = 0; i <= CLcdSprite::kAfterglowTicks; ++i)
            Compose();
        const uint32_t before = compositor->Written();
        change.figures();
        Compose(change.digits);
        EXPECT_EQ(compositor->Written(), before + 1) << change.name;
    }
}

} // namespace
