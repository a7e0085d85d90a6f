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


SHELL_TOP, SHELL_BOTTOM = rgb("#a32a26"), rgb("#6e1618")
SHELL_W, SHELL_H = 512, 256
BACK_ROWS = 224  # the back's picture; the rows below are the rim's plain plastic


def back_to_texel(x, z):
    """STOJANEK.BMP coordinates of a point on the back, as the player sees it with the console turned about its
    upright axis: the face's right edge (x = FACE_HALF_W) on the left of the picture."""
    return ((cl.FACE_HALF_W - x) / (2 * cl.FACE_HALF_W) * SHELL_W,
            (cl.FACE_HALF_H - z) / (2 * cl.FACE_HALF_H) * BACK_ROWS)


def _screw(p, x, z):
    px, py = back_to_texel(x, z)
    rx, ry = 0.1 * SHELL_W / (2 * cl.FACE_HALF_W), 0.1 * BACK_ROWS / (2 * cl.FACE_HALF_H)
    p.layer(rgb("#3a0c0e"), lambda cv: cv.ellipse(px, py, rx + 2, ry + 2))
    p.layer(rgb("#b9bcc4"), lambda cv: cv.ellipse(px, py, rx, ry))
    p.layer(rgb("#eef0f4"), lambda cv: cv.ellipse(px - rx * 0.3, py - ry * 0.3, rx * 0.45, ry * 0.45), alpha=0.6)
    p.layer(rgb("#41444c"), lambda cv: [cv.line([(px - rx * 0.7, py), (px + rx * 0.7, py)], 1.4),
                                         cv.line([(px, py - ry * 0.7), (px, py + ry * 0.7)], 1.4)])


def _groove(p, points):
    """A moulded seam: a dark line with a lit edge below it."""
    p.layer(rgb("#f0a8a0"), lambda cv: cv.line([(x + 0.8, y + 1.2) for x, y in points], 1.0), alpha=0.55)
    p.layer(rgb("#3a0c0e"), lambda cv: cv.line(points, 1.4))


def stojanek():
    """The shell plastic: the back with its battery cover, screws, rubber feet and type label, and below it a
    plain strip for the rounded rim."""
    from pictures import _round_rect
    p = Painter(SHELL_W, SHELL_H)
    p.vgradient(SHELL_TOP, SHELL_BOTTOM, 0, BACK_ROWS)
    p.vgradient(SHELL_TOP, SHELL_BOTTOM, BACK_ROWS, SHELL_H)
    _brushed(p, 1.2)
    t = back_to_texel
    # The battery cover on the right, with its grip and the cells' polarity moulded in.
    x0, y0 = t(-0.25, 1.3)
    x1, y1 = t(-2.45, -1.4)
    cover = _round_rect(x0, y0, x1, y1, 10)
    p.layer(rgb("#8c2220"), lambda cv: cv.poly(cover))
    _groove(p, cover + [cover[0]])
    for k in range(6):
        gx = x1 - 18 - 7 * k
        p.layer(rgb("#3a0c0e"), lambda cv, gx=gx: cv.line([(gx, y0 + 40), (gx, y1 - 40)], 2.0), alpha=0.7)
    for row, (label, sign) in enumerate((("1.5 V  AA", "+  -"), ("1.5 V  AA", "-  +"))):
        yy = y0 + 30 + row * 48
        p.text(x0 + 22, yy, label, COND_BOLD, 15, rgb("#5a1412"))
        p.text(x0 + 22, yy + 18, sign, BOLD, 14, rgb("#5a1412"))
    p.text((x0 + x1) / 2 - 14, y1 - 30, "OPEN  >", COND_BOLD, 12, rgb("#5a1412"), anchor="ma")
    # The type label on the left: a silver sticker with the maker's lines and a bar code.
    lx0, ly0 = t(2.45, 1.2)
    lx1, ly1 = t(0.05, -1.05)
    p.layer(rgb("#2a0809"), lambda cv: cv.poly(_round_rect(lx0 + 2, ly0 + 3, lx1 + 2, ly1 + 3, 5)), alpha=0.35)
    p.layer(rgb("#e4e6ea"), lambda cv: cv.poly(_round_rect(lx0, ly0, lx1, ly1, 5)))
    p.layer(RED, lambda cv: cv.rect(lx0, ly0 + 5, lx1, ly0 + 30))
    p.text((lx0 + lx1) / 2, ly0 + 8, "EGGCATCH!3D", BOLD, 16, rgb("#ffffff"), anchor="ma")
    lines = ["MODEL EC-3D  ·  LCD GAME & CLOCK", "POWER: 2 x 1.5 V AA (LR6)", "DO NOT DROP: THE GLASS CRACKS",
             "MADE BY THE EGGCATCH!3D TEAM"]
    # the largest size at which every line keeps a margin of 10 texels inside the sticker
    size = max(k for k in range(6, 12) if max(p.text_width(line, COND_BOLD, k) for line in lines) <= lx1 - lx0 - 20)
    for k, line in enumerate(lines):
        p.text(lx0 + 10, ly0 + 38 + 15 * k, line, COND_BOLD, size, INK)
    bars = np.random.RandomState(35).randint(1, 4, size=34)
    bx = lx0 + 10
    for k, w in enumerate(bars):
        if k % 2 == 0:
            p.layer(INK, lambda cv, bx=bx, w=w: cv.rect(bx, ly1 - 24, bx + w, ly1 - 8))
        bx += w + 1
    p.text(lx1 - 10, ly1 - 22, "No. 0035", COND_BOLD, 10, INK, anchor="ra")
    # Screws at the four corners of the case, and the rubber feet's sockets (the feet are the mesh's).
    for sx, sz in ((-2.95, 1.62), (2.95, 1.62), (-2.95, -1.62), (2.95, -1.62), (0.0, 1.62)):
        _screw(p, sx, sz)
    for fx, fz in FEET:
        px, py = t(fx, fz)
        p.layer(rgb("#3a0c0e"), lambda cv, px=px, py=py: cv.ellipse(px, py, 19, 14), alpha=0.5)
    return p.result()


FEET = ((-2.8, -1.15), (2.8, -1.15), (-2.8, 1.15), (2.8, 1.15))  # on the back, in model x and z
