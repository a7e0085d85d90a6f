"""The three LCD sheets: blank LCD, lit elements with their afterglow, damaged glass and clock digits."""
import numpy as np

import lcd_figures as fig
from canvas import MaskCanvas
from tables import COLON_RECT, DIGIT_CELLS, DIGIT_H, DIGIT_W, LCD_H, LCD_W, ONE_RECT, SPRITES

GLASS_TOP = np.array([198, 205, 180], dtype=np.float32)
GLASS_BOTTOM = np.array([184, 193, 166], dtype=np.float32)
SEGMENT = np.array([32, 36, 31], dtype=np.float32)
PRINT_INK = np.array([114, 124, 102], dtype=np.float32)
# How much of the segment colour each sheet shows: lit, first and second afterglow step.
CONTRAST = {"lit": 1.0, "after1": 0.52, "after2": 0.24}


def _figure_drawers():
    """One drawing function per sprite slot, in slot order."""
    egg = lambda rects: (lambda cv: fig.egg(cv, rects))
    chick_head = lambda x, y, w, h: (lambda cv: fig.chick_head(cv, x, y))
    d = {
        "WolfLowerLeft": fig.wolf_lower_left,
        "WolfLowerRight": fig.wolf_lower_right,
        "WolfUpperLeft": fig.wolf_upper_left,
        "WolfUpperRight": fig.wolf_upper_right,
        "Hare": fig.hare,
        "HareArmUp": fig.hare_arm_up,
        "HareArmDown": fig.hare_arm_down,
        "AlarmBell": lambda cv: fig.bell(cv, 119, 19),
        "AmMark": lambda cv: fig.text_label(cv, 141, 12, 20, 14, "AM"),
        "PmMark": lambda cv: fig.text_label(cv, 142, 29, 18, 14, "PM"),
        "GameALabel": lambda cv: fig.text_label(cv, 19, 178, 38, 12, "GAME A"),
        "GameBLabel": lambda cv: fig.text_label(cv, 261, 178, 39, 11, "GAME B"),
        "ShellsLeft": lambda cv: (fig.shell(cv, 64, 168, 10, 9), fig.shell(cv, 101, 170, 9, 10, flip=True)),
        "ShellsRight": lambda cv: (fig.shell(cv, 203, 170, 11, 10), fig.shell(cv, 241, 167, 10, 10, flip=True)),
        "SplatLeft": lambda cv: fig.splat(cv, 75, 164, 23, 21),
        "SplatRight": lambda cv: fig.splat(cv, 216, 164, 22, 20),
        "ChickLeft1": lambda cv: fig.hatchling(cv, 57, 138),
        "ChickLeft2": lambda cv: fig.chick(cv, 45, 154, 0),
        "ChickLeft3": lambda cv: fig.chick(cv, 30, 154, 1),
        "ChickLeft4": lambda cv: fig.chick(cv, 11, 154, 0),
        "ChickRight1": lambda cv: fig.hatchling(fig.Mirror(cv, 252.5), 243, 141),
        "ChickRight2": lambda cv: fig.chick(fig.Mirror(cv, 267), 259, 155, 1),
        "ChickRight3": lambda cv: fig.chick(fig.Mirror(cv, 280.5), 273, 155, 0),
        "ChickRight4": lambda cv: fig.chick(fig.Mirror(cv, 298.5), 291, 155, 1),
        "MissMark3": chick_head(169, 51, 21, 21),
        "MissMark2": chick_head(192, 51, 21, 21),
        "MissMark1": chick_head(215, 51, 21, 21),
    }
    out = []
    for name, rects in SPRITES:
        out.append(d[name] if name in d else egg(rects))
    return out


def rect_mask(rects):
    m = np.zeros((LCD_H, LCD_W), dtype=bool)
    for x, y, w, h in rects:
        m[y:y + h, x:x + w] = True
    return m


def sprite_masks():
    """Lit pixels of every sprite slot.

    Each figure is clipped to its own rectangles; where rectangles of several sprites
    overlap, a pixel stays lit only if every one of those figures has it, so lighting
    one sprite never shows a piece of another (the wolf poses draw a common body).
    """
    masks = []
    for draw in _figure_drawers():
        cv = MaskCanvas(LCD_W, LCD_H)
        draw(cv)
        masks.append(cv.mask())
    areas = [rect_mask(rects) for _, rects in SPRITES]
    for i, m in enumerate(masks):
        m &= areas[i]
    for i in range(len(masks)):
        for j in range(len(masks)):
            if i != j:
                shared = areas[i] & areas[j]
                masks[i] &= ~shared | masks[j]
    return masks


def clock_masks():
    """The narrow one, the colon and an 8 in every digit cell, as shown in the lit zone."""
    cv = MaskCanvas(LCD_W, LCD_H)
    fig.narrow_one(cv, ONE_RECT[0], ONE_RECT[1])
    fig.colon(cv, COLON_RECT[0], COLON_RECT[1])
    for x, y in DIGIT_CELLS:
        fig.digit(cv, x, y, 8)
    m = cv.mask()
    keep = rect_mask([ONE_RECT, COLON_RECT] + [(x, y, DIGIT_W, DIGIT_H) for x, y in DIGIT_CELLS])
    return m & keep


def background_mask():
    cv = MaskCanvas(LCD_W, LCD_H)
    fig.printed_background(cv)
    return cv.mask()


def glass(height=200):
    t = np.linspace(0.0, 1.0, LCD_H)[:, None, None]
    g = GLASS_TOP * (1 - t) + GLASS_BOTTOM * t
    g = np.broadcast_to(g, (LCD_H, LCD_W, 3)).copy()
    if height > LCD_H:
        g = np.concatenate([g, np.repeat(g[-1:], height - LCD_H, axis=0)], axis=0)
    return g


class LcdArt:
    """All masks of the LCD, computed once."""

    def __init__(self):
        self.background = background_mask()
        self.sprites = sprite_masks()
        self.clock = clock_masks()
        self.lit = np.zeros_like(self.background)
        for m in self.sprites:
            self.lit |= m
        self.lit |= self.clock
        self.damage = damage_layers()

    def picture(self, kind, damaged=False):
        """The LCD picture, 200 rows (the sheet copies take 200), as float RGB."""
        img = glass(200)
        img[:LCD_H][self.background] = PRINT_INK
        if kind != "blank":
            a = CONTRAST[kind]
            img[:LCD_H][self.lit] = img[:LCD_H][self.lit] * (1 - a) + SEGMENT * a
        if damaged:
            shade, crack = self.damage
            img[:LCD_H] *= shade[:, :, None]
            img[:LCD_H][crack] = img[:LCD_H][crack] * 0.35 + np.array([235, 240, 225]) * 0.65
        return img


def damage_layers():
    """Damaged glass for the harder levels: dark seepage stains and cracks in the outer columns."""
    yy, xx = np.mgrid[0:LCD_H, 0:LCD_W].astype(np.float32)
    shade = np.ones((LCD_H, LCD_W), dtype=np.float32)
    for cx, cy, rx, ry, depth in ((14, 152, 40, 30, 0.42), (84, 190, 22, 16, 0.3), (304, 96, 28, 40, 0.4),
                                  (272, 184, 22, 14, 0.26)):
        d = ((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2
        blot = np.clip(1.25 - d, 0.0, 1.0)
        shade *= 1.0 - depth * blot ** 0.7
    middle = (xx >= 120) & (xx < 240)
    shade[middle] = 1.0
    cv = MaskCanvas(LCD_W, LCD_H)
    cracks = [
        [(0, 62), (14, 70), (22, 84), (40, 90), (48, 104), (66, 110)],
        [(22, 84), (12, 98), (16, 116)],
        [(40, 90), (56, 86), (72, 94)],
        [(113, 198), (104, 184), (108, 170), (94, 160)],
        [(313, 142), (296, 148), (284, 140), (268, 150), (258, 148)],
        [(284, 140), (292, 124), (310, 118)],
        [(296, 148), (300, 166), (292, 180)],
    ]
    for c in cracks:
        cv.line(c, 0.9)
    crack = cv.mask()
    crack[:, 120:240] = False
    return shade, crack
