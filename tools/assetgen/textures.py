"""Textures of the console model: the printed face, the button caps and the shell plastic."""
import numpy as np

import console_layout as cl
from painter import Painter, rgb

SILVER_TOP, SILVER_BOTTOM = rgb("#dfe1e5"), rgb("#b4b8bf")
CHARCOAL, RED = rgb("#24262c"), rgb("#b82a26")
INK = rgb("#262a38")
COND_BOLD = "DejaVuSansCondensed-Bold.ttf"
BOLD = "DejaVuSans-Bold.ttf"


def _brushed(p, strength):
    """Fine horizontal brushing, from a fixed seed so every run gives the same picture."""
    rows = np.random.RandomState(1979).normal(0.0, strength, size=(p.h, 1, 1)).astype(np.float32)
    p.img += rows


def faceplate():
    p = Painter(cl.FACEPLATE_W, cl.FACEPLATE_H)
    p.vgradient(SILVER_TOP, SILVER_BOTTOM)
    _brushed(p, 2.0)
    t = cl.face_to_texel
    x0, y0 = t(cl.LCD_X0, cl.LCD_Z1)
    x1, y1 = t(cl.LCD_X1, cl.LCD_Z0)

    # bezel round the LCD window, with a red rule
    from pictures import _round_rect
    p.layer(CHARCOAL, lambda cv: cv.poly(_round_rect(x0 - 16, y0 - 14, x1 + 16, y1 + 16, 14)))
    p.layer(RED, lambda cv: cv.line(_round_rect(x0 - 9, y0 - 7, x1 + 9, y1 + 9, 9) + [(x0, y0 - 7)], 1.6))
    p.layer(rgb("#10110f"), lambda cv: cv.rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2))

    # name under the window
    p.text(320, y1 + 26, "EGGCATCH", BOLD, 30, INK, anchor="ma")
    w = p.text_width("EGGCATCH", BOLD, 30)
    p.text(320 + w / 2 + 4, y1 + 26, "!3D", BOLD, 30, RED)
    p.text(320, y1 + 64, "LCD GAME  ·  ALARM CLOCK", COND_BOLD, 12, INK, anchor="ma")

    labels = {"upper left": "L-SHIFT · A", "lower left": "L-CTRL · Z", "upper right": "R-SHIFT · K",
              "lower right": "R-CTRL · M", "Game A": "GAME A", "Game B": "GAME B", "Time": "TIME"}
    keys = {"Game A": "F1", "Game B": "F2", "Time": "F3"}
    for _, label, (cx, cz), _, hole in cl.BUTTONS:
        px, py = t(cx, cz)
        r = hole * 100
        if hole > 0.2:
            p.layer(CHARCOAL, lambda cv, px=px, py=py, r=r: cv.ellipse(px, py, r + 9, r + 9))
            p.layer(rgb("#8a8f98"), lambda cv, px=px, py=py, r=r: cv.ellipse(px, py, r + 5, r + 5))
            p.text(px, py + r + 13, labels[label], COND_BOLD, 12, INK, anchor="ma")
        else:
            p.layer(CHARCOAL, lambda cv, px=px, py=py, r=r: cv.ellipse(px, py, r + 5, r + 5))
            p.text(px, py + r + 8, labels[label], COND_BOLD, 9, INK, anchor="ma")
            p.text(px, py - r - 18, keys[label], COND_BOLD, 9, RED, anchor="ma")
    return p.result()


def _cap(p, cy, base, rim, highlight):
    """A round button cap filling the 64 x 64 square whose centre is at (32, cy)."""
    p.layer(rim, lambda cv: cv.ellipse(32, cy, 32, 32))
    for i in range(12):
        f = i / 11
        col = base * (1 - 0.25 * f) + highlight * 0.25 * f
        p.layer(col, lambda cv, f=f: cv.ellipse(32 - 6 * f, cy - 6 * f, 29 - 20 * f, 29 - 20 * f))
    p.layer(rgb("#ffffff"), lambda cv: cv.ellipse(22, cy - 12, 7, 4, angle=-0.5), alpha=0.55)


def tlacitka():
    """Button caps: the wolf buttons in the upper square, the small buttons in the lower one."""
    p = Painter(64, 128, colour=(0, 0, 0))
    _cap(p, 32, rgb("#e0562a"), rgb("#8a2a12"), rgb("#ffd0a0"))
    _cap(p, 96, rgb("#3a3d46"), rgb("#1a1b20"), rgb("#c0c4d0"))
    return p.result()


WOLF_CAP_CENTRE = (0.5, 0.25)     # UV centre and radius of the caps on TLACITKA.BMP
SMALL_CAP_CENTRE = (0.5, 0.75)
CAP_UV_RADIUS = (0.5 * 0.9, 0.25 * 0.9)
WOLF_SIDE_UV = (0.5, 0.25 + 0.246)  # rim colour for the button sides
SMALL_SIDE_UV = (0.5, 0.75 + 0.246)


def stojanek():
    """The shell plastic of the body's sides and back."""
    p = Painter(16, 16)
    p.vgradient(rgb("#a32a26"), rgb("#6e1618"))
    return p.result()
