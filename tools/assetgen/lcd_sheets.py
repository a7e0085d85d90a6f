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
            shade, crack, shadow = self.damage
            img[:LCD_H] *= shade[:, :, None]
            img[:LCD_H][shadow] = img[:LCD_H][shadow] * 0.6 + np.array([70, 76, 62]) * 0.4
            img[:LCD_H][crack] = img[:LCD_H][crack] * 0.3 + np.array([244, 247, 236]) * 0.7
        return img


# Where a blow struck the glass of the harder levels: one impact in each outer column, clear of the middle
# column, which the damaged-glass copies leave as it was.
IMPACTS = ((38, 132, 118, (0, 116)), (286, 62, 96, (244, LCD_W)))  # (x, y, longest crack, its column)


def _impact_cracks(cx, cy, reach, column, rng):
    """A star of cracks from the impact, each wandering a little as glass breaks and ending before the middle
    column, with two rings of short cracks joining neighbouring rays like a spider's web."""
    cracks = []
    rays = []
    count = 9
    for k in range(count):
        angle = 2 * np.pi * (k + rng.uniform(-0.3, 0.3)) / count
        length = reach * rng.uniform(0.45, 1.0)
        points, x, y, a = [(cx, cy)], cx, cy, angle
        steps = 6
        for _ in range(steps):
            a += rng.uniform(-0.22, 0.22)
            x += np.cos(a) * length / steps
            y += np.sin(a) * length / steps
            if not column[0] <= x <= column[1]:
                break
            points.append((x, y))
        while len(points) < 4:
            points.append(points[-1])
        cracks.append(points)
        rays.append(points)
    for ring in (1, 3):
        for k in range(count):
            if rng.uniform() < 0.25:
                continue
            a, b = rays[k][ring], rays[(k + 1) % count][ring]
            middle = ((a[0] + b[0]) / 2 + rng.uniform(-1.5, 1.5), (a[1] + b[1]) / 2 + rng.uniform(-1.5, 1.5))
            cracks.append([a, middle, b])
    return cracks


def damage_layers():
    """Damaged glass for the harder levels, as a player knows it from a dropped watch: in each outer column a
    small shattered spot where the blow struck, cracks running out from it in a star with rings between them,
    each a bright line where the broken edge catches the light with a thin shadow beside it, and the glass a
    little dimmed around the spot."""
    yy, xx = np.mgrid[0:LCD_H, 0:LCD_W].astype(np.float32)
    shade = np.ones((LCD_H, LCD_W), dtype=np.float32)
    rng = np.random.default_rng(35)
    lines, shadows = MaskCanvas(LCD_W, LCD_H), MaskCanvas(LCD_W, LCD_H)
    for cx, cy, reach, column in IMPACTS:
        d = np.hypot(xx - cx, yy - cy)
        shade *= 1.0 - 0.18 * np.clip(1.0 - d / 22.0, 0.0, 1.0)
        for crack in _impact_cracks(cx, cy, reach, column, rng):
            lines.line(crack, 0.8)
            shadows.line([(x + 0.9, y + 0.9) for x, y in crack], 0.8)
        lines.ellipse(cx, cy, 2.6, 2.2)
    crack, shadow = lines.mask(), shadows.mask()
    shadow &= ~crack
    for layer in (crack, shadow):
        layer[:, 120:240] = False
    shade[:, 120:240] = 1.0
    return shade, crack, shadow
