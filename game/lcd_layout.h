// The fixed layout of the 47 LCD elements: which sheet rectangles make up each sprite and where they land.
#pragma once

// Sprite slots of the panel. The four wolf poses belong to wolf positions 3, 2, 0 and 1 in slot order;
// the eggs follow from slot 27, chute by chute, five steps each.
struct LcdSlot {
    enum : int {
        WolfLowerLeft = 0,
        WolfLowerRight = 1,
        WolfUpperLeft = 2,
        WolfUpperRight = 3,
        MissMark3 = 4,
        MissMark2 = 5,
        MissMark1 = 6,
        Hare = 7,
        AmMark = 8,
        PmMark = 9,
        GameALabel = 10,
        GameBLabel = 11,
        HareArmUp = 12,
        AlarmBell = 13,
        HareArmDown = 14,
        ShellsLeft = 15,
        ShellsRight = 16,
        SplatLeft = 17,
        ChickLeft1 = 18,
        ChickLeft2 = 19,
        ChickLeft3 = 20,
        ChickLeft4 = 21,
        SplatRight = 22,
        ChickRight1 = 23,
        ChickRight2 = 24,
        ChickRight3 = 25,
        ChickRight4 = 26,
        EggFirst = 27,
        Count = 47
    };
};

constexpr int kLcdChutes = 4;
constexpr int kLcdChuteSteps = 5;
constexpr int kLcdMaxSpriteRects = 8;
// Sheet rectangles of a lit element lie this far below the element's place on the LCD.
constexpr int kLcdSheetOffsetY = 200;

// The slot of the egg at the given step (0 top .. 4 last) of the given chute (0 upper left .. 3 lower left).
constexpr int LcdEggSlot(int chute, int step) { return LcdSlot::EggFirst + kLcdChuteSteps * chute + step; }
// The slot of the wolf pose shown for a wolf position (0 upper left, 1 upper right, 2 lower right, 3 lower left).
int LcdWolfSlot(int wolfPos);

// One rectangle in LCD coordinates: left, top, width, height.
struct LcdCell {
    int x, y, w, h;
};

struct LcdSpriteLayout {
    const char *name; // as in the layout table; eggs as "Egg[chute][step]"
    int count;
    LcdCell cells[kLcdMaxSpriteRects];
};

// Indexed by slot.
extern const LcdSpriteLayout kLcdLayout[LcdSlot::Count];
