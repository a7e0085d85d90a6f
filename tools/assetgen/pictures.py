"""The plate pictures (intro, menu backdrop, farewell, help, credits), score header, shadow, backdrop and icon."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import lcd_figures as fig
from canvas import bezier
from painter import Painter, Scaled, rgb

SKY_TOP, SKY_BOTTOM = rgb("#5fb2e6"), rgb("#d9f1f7")
HILL_FAR, HILL_NEAR, GRASS = rgb("#8cc46a"), rgb("#5e9e48"), rgb("#4b8a3a")
WOLF, FUR = rgb("#4b5364"), rgb("#d8d0bd")
HEN, HEN_LINE = rgb("#fbf7ec"), rgb("#3a2e28")
EGG, EGG_LINE = rgb("#f3e2c0"), rgb("#8a5a2b")
RED, DARK, CREAM = rgb("#c0302c"), rgb("#1d2236"), rgb("#fff8e6")
WOOD, WOOD_DARK = rgb("#a8703e"), rgb("#6e4524")
TITLE_FONT = "DejaVuSans-Bold.ttf"
COND_BOLD = "DejaVuSansCondensed-Bold.ttf"
BODY_FONT = "DejaVuSans.ttf"


# ---------------------------------------------------------------- scenery pieces

def _sky(p, sun=(540, 80)):
    p.vgradient(SKY_TOP, SKY_BOTTOM)
    p.layer(rgb("#fff3b0"), lambda cv: cv.ellipse(sun[0], sun[1], 46, 46), alpha=0.35)
    p.layer(rgb("#ffe680"), lambda cv: cv.ellipse(sun[0], sun[1], 30, 30))
    for cx, cy, s in ((110, 70, 1.0), (330, 50, 0.8), (470, 130, 0.6)):
        p.layer(rgb("#ffffff"), lambda cv, cx=cx, cy=cy, s=s: [cv.ellipse(cx + dx * s, cy + dy * s, r * s, r * 0.7 * s)
                                                               for dx, dy, r in ((-34, 6, 26), (0, -4, 34), (36, 6, 24))])


def _hills(p, y):
    w, h = p.w, p.h
    p.layer(HILL_FAR, lambda cv: cv.poly(bezier((0, y), (w * 0.3, y - 70), (w * 0.6, y + 30), (w, y - 40), n=40) + [(w, h), (0, h)]))
    p.layer(HILL_NEAR, lambda cv: cv.poly(bezier((0, y + 40), (w * 0.4, y - 10), (w * 0.7, y + 60), (w, y + 20), n=40) + [(w, h), (0, h)]))


def _henhouse(p, x, y, s=1.0):
    """A small red henhouse; (x, y) is the middle of its floor."""
    p.layer(RED, lambda cv: cv.poly([(x - 60 * s, y), (x - 60 * s, y - 70 * s), (x + 60 * s, y - 70 * s), (x + 60 * s, y)]))
    p.layer(rgb("#7a1f1c"), lambda cv: cv.poly([(x - 76 * s, y - 66 * s), (x, y - 124 * s), (x + 76 * s, y - 66 * s),
                                                 (x + 68 * s, y - 60 * s), (x, y - 110 * s), (x - 68 * s, y - 60 * s)]))
    p.layer(rgb("#f4e9d8"), lambda cv: [cv.rect(x - 60 * s, y - 66 * s, x + 60 * s, y - 62 * s),
                                         cv.ellipse(x, y - 84 * s, 12 * s, 12 * s)])
    p.layer(rgb("#3b1712"), lambda cv: [cv.poly([(x - 16 * s, y), (x - 16 * s, y - 30 * s), (x, y - 42 * s), (x + 16 * s, y - 30 * s), (x + 16 * s, y)]),
                                         cv.ellipse(x, y - 84 * s, 8 * s, 8 * s)])
    p.layer(WOOD, lambda cv: cv.poly([(x + 16 * s, y), (x + 44 * s, y + 22 * s), (x + 52 * s, y + 22 * s), (x + 24 * s, y)]))


def _fence(p, x0, x1, y):
    def draw(cv):
        x = x0
        while x <= x1:
            cv.poly([(x - 4, y + 34), (x - 4, y + 4), (x, y), (x + 4, y + 4), (x + 4, y + 34)])
            x += 26
        cv.rect(x0 - 6, y + 10, x1 + 6, y + 15)
        cv.rect(x0 - 6, y + 22, x1 + 6, y + 27)
    p.layer(rgb("#f2ead8"), draw)


def hen(p, x, y, k, facing_left=False):
    """A hen drawn from the LCD hen, standing with her feet at (x, y)."""
    axis = (x / k) if facing_left else 0

    def draw(cv):
        target = fig.Mirror(cv, axis) if facing_left else cv
        fig._hen(target, x / k, y / k)
    p.figure(draw, k, 0, 0, HEN, backing=HEN_LINE, outline=2)
    comb = rgb("#d42a20")

    def comb_draw(cv):
        cx, cy = x / k, y / k
        sgn = -1 if facing_left else 1
        for dx in (5, 8, 11):
            cv.ellipse(cx + sgn * dx, cy - 24.5, 1.8, 2.2)
        cv.ellipse(cx + sgn * 12, cy - 15, 1.3, 2.2)
    p.layer(comb, lambda cv: comb_draw(Scaled(cv, k, 0, 0)))

    def beak(cv):
        cx, cy = x / k, y / k
        sgn = -1 if facing_left else 1
        cv.poly([(cx + sgn * 12, cy - 21), (cx + sgn * 17, cy - 19), (cx + sgn * 12, cy - 17)])
    p.layer(rgb("#f0a020"), lambda cv: beak(Scaled(cv, k, 0, 0)))


def egg(p, cx, cy, r, angle=0.0):
    p.layer(EGG_LINE, lambda cv: cv.ellipse(cx, cy, r * 0.78 + 2, r + 2, angle=angle))
    p.layer(EGG, lambda cv: cv.ellipse(cx, cy, r * 0.78, r, angle=angle))
    p.layer(rgb("#ffffff"), lambda cv: cv.ellipse(cx - r * 0.28, cy - r * 0.4, r * 0.18, r * 0.26, angle=angle), alpha=0.8)


def wolf(p, pose, k, ox, oy):
    """One of the LCD wolf poses, large and coloured, placed with its LCD origin at (ox, oy)."""
    p.figure(pose, k, ox, oy, WOLF, backing=FUR, outline=2)


def title_width(p, size):
    return p.text_width("EGGCATCH", TITLE_FONT, size) + p.text_width("!3D", TITLE_FONT, size)


def title(p, x, y, size, anchor="ma"):
    """The game's name, drawn as a sticker: EGGCATCH in dark ink and !3D in red."""
    main, tail = "EGGCATCH", "!3D"
    w1 = p.text_width(main, TITLE_FONT, size)
    left = x - title_width(p, size) / 2 if anchor == "ma" else x
    p.text(left, y, main, TITLE_FONT, size, DARK, outline=max(2, size // 12), outline_colour=CREAM)
    p.text(left + w1 + size * 0.06, y, tail, TITLE_FONT, size, RED, outline=max(2, size // 12), outline_colour=CREAM)


# ---------------------------------------------------------------- the plate pictures

def t3_cooperative():
    """Shown after "AND IN COOPERATION WITH...": the henhouse co-operative that supplies the eggs."""
    p = Painter(640, 480)
    _sky(p, sun=(90, 90))
    _hills(p, 330)
    _henhouse(p, 320, 410, 1.0)
    _fence(p, 20, 200, 372)
    _fence(p, 450, 620, 372)
    for x, y, left in ((120, 440, False), (200, 452, False), (450, 446, True), (530, 438, True)):
        hen(p, x, y, 2.6, facing_left=left)
    for i, (x, y) in enumerate(((262, 462), (296, 468), (344, 466), (378, 460))):
        egg(p, x, y, 11, angle=0.3 * (i - 1.5))
    p.layer(CREAM, lambda cv: cv.poly([(110, 110), (530, 110), (548, 156), (530, 202), (110, 202), (92, 156)]), alpha=0.92)
    p.text(320, 120, "THE HENHOUSE", TITLE_FONT, 40, RED, anchor="ma")
    p.text(320, 166, "CO-OPERATIVE", COND_BOLD, 26, DARK, anchor="ma")
    p.text(320, 222, "four hens  ·  fresh eggs  ·  every level", BODY_FONT, 18, DARK, anchor="ma", outline=3, outline_colour=CREAM)
    return p.result()


def t4_title():
    """The title picture that comes with the intro tune."""
    p = Painter(640, 480)
    _sky(p)
    _hills(p, 360)
    p.layer(WOOD_DARK, lambda cv: [cv.rect(10, 226, 150, 234), cv.rect(490, 226, 630, 234)])
    p.layer(WOOD_DARK, lambda cv: [cv.line([(40, 234), (40, 330)], 6), cv.line([(600, 234), (600, 330)], 6)])
    hen(p, 70, 226, 2.6)
    hen(p, 570, 226, 2.6, facing_left=True)
    wolf(p, fig.wolf_upper_right, 2.8, 320 - 196 * 2.8, 466 - 171 * 2.8)
    for i, (x, y) in enumerate(((160, 250), (200, 272), (500, 256), (470, 190))):
        egg(p, x, y, 14, angle=0.5 * i)
    title(p, 320, 34, 64)
    p.text(320, 112, "THE WOLF, THE BASKET AND FAR TOO MANY EGGS", COND_BOLD, 18, DARK, anchor="ma", outline=3,
           outline_colour=CREAM)
    return p.result()


def t5_menu_banner():
    """The backdrop above the menu (the upper half of the view)."""
    p = Painter(640, 240)
    p.vgradient(SKY_TOP, SKY_BOTTOM)
    p.layer(HILL_FAR, lambda cv: cv.poly(bezier((0, 200), (200, 150), (420, 230), (640, 180), n=40) + [(640, 240), (0, 240)]))
    p.layer(GRASS, lambda cv: cv.rect(0, 226, 640, 240))
    p.layer(WOOD_DARK, lambda cv: [cv.rect(4, 170, 110, 176), cv.rect(530, 170, 636, 176)])
    hen(p, 48, 170, 2.1)
    hen(p, 592, 170, 2.1, facing_left=True)
    for i, x in enumerate((150, 200, 440, 490)):
        egg(p, x, 206 - 8 * (i % 2), 13, angle=0.4 * i)
    title(p, 320, 26, 62)
    # Between the title and the hens, above row 142 at which the high-score page's header covers the banner.
    p.text(320, HINT_TOP, "choose with the arrows, start with Enter", BODY_FONT, 17, DARK, anchor="ma", outline=3,
           outline_colour=CREAM)
    return p.result()


HINT_TOP = 104


def t2_farewell():
    """The farewell picture before the program closes."""
    p = Painter(640, 480)
    p.vgradient(rgb("#f29a5a"), rgb("#fde3b0"))
    p.layer(rgb("#ffd36b"), lambda cv: cv.ellipse(320, 330, 120, 120))
    _hills(p, 360)
    _henhouse(p, 585, 410, 0.6)
    wolf(p, fig.wolf_lower_left, 2.4, -140, 36)
    for i, (x, y) in enumerate(((82, 376), (108, 368), (134, 374))):
        egg(p, x, y, 12, angle=0.3 * i)
    for part, colour, back in ((fig.hare, rgb("#9b8a74"), CREAM), (fig.hare_arm_up, rgb("#9b8a74"), CREAM),
                               (lambda cv: fig.bell(cv, 119, 19), rgb("#e0a21c"), DARK)):
        p.figure(part, 2.4, 240, 402 - 62 * 2.4, colour, backing=back, outline=2)
    p.text(320, 40, "GOODBYE!", TITLE_FONT, 64, DARK, anchor="ma", outline=4, outline_colour=CREAM)
    p.text(320, 116, "NA SHLEDANOU!", COND_BOLD, 30, RED, anchor="ma", outline=3, outline_colour=CREAM)
    return p.result()


HELP_KEYS = [
    ("Left Shift  /  A", "wolf to the upper left"),
    ("Left Ctrl  /  Z  /  Y", "wolf to the lower left"),
    ("Right Shift  /  K", "wolf to the upper right"),
    ("Right Ctrl  /  M", "wolf to the lower right"),
    ("F1  /  F2", "start Game A / Game B"),
    ("F3", "time; hold it to see the alarm"),
    ("F4", "set the alarm, switch it on or off"),
    ("Space", "turn the console round"),
    ("Num +  /  Num -", "nearer / farther"),
    ("Esc", "menu; in the menu: quit"),
    ("Alt + Enter", "window or full screen"),
]


def help_keys():
    p = Painter(512, 256, colour=CREAM)
    p.layer(RED, lambda cv: cv.rect(0, 0, 512, 34))
    p.text(256, 6, "HOW TO PLAY", TITLE_FONT, 20, CREAM, anchor="ma")
    p.text(256, 38, "Catch every egg before it falls: a miss costs a point, six half points end the game.",
           BODY_FONT, 11, DARK, anchor="ma")
    y = 56
    for keys, what in HELP_KEYS:
        w = p.text_width(keys, COND_BOLD, 13) + 12
        p.layer(rgb("#e8dcc4"), lambda cv, w=w, y=y: cv.poly(_round_rect(222 - w, y, 222, y + 17, 4)))
        p.layer(DARK, lambda cv, w=w, y=y: cv.line(_round_rect(222 - w, y, 222, y + 17, 4) + [(222 - w + 4, y)], 1.0))
        p.text(216, y + 2, keys, COND_BOLD, 13, DARK, anchor="ra")
        p.text(232, y + 2, what, BODY_FONT, 13, DARK)
        y += 18
    return p.result()


def _round_rect(x0, y0, x1, y1, r):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(7):
            a = math.radians(a0 + 15 * i)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


STAR_CLEARANCE = 6


def _credits_layout(heading, lines, footer):
    """The credits page's texts as (x, y, text, font, size, colour) and its stars as (x, y, radius): a fixed
    scatter, less every star that would come within a few pixels of a text's box."""
    texts = [(320, 104, heading, COND_BOLD, 30, rgb("#ffd36b"))]
    y = 160
    for text, size, colour in lines:
        texts.append((320, y, text, BODY_FONT if size < 22 else COND_BOLD, size, colour))
        y += size + 14
    texts.append((320, 440, footer, COND_BOLD, 18, CREAM))
    measure = Painter(1, 1)
    boxes = [(320 - title_width(measure, 44) / 2, 30, 320 + title_width(measure, 44) / 2, 30 + 44 * 1.25)]
    for x, y, text, font_name, size, _ in texts:
        if text:
            w = measure.text_width(text, font_name, size)
            boxes.append((x - w / 2, y, x + w / 2, y + size * 1.25))
    stars = []
    for i in range(40):
        x, y, r = (i * 157) % 640, (i * 89) % 300, 1 + (i % 3) * 0.5
        if all(x + r + STAR_CLEARANCE < l or x - r - STAR_CLEARANCE > rr or y + r + STAR_CLEARANCE < t or
               y - r - STAR_CLEARANCE > b for l, t, rr, b in boxes):
            stars.append((x, y, r))
    return texts, stars, boxes


def _credits_page(heading, lines, footer):
    p = Painter(640, 480)
    p.vgradient(rgb("#24304f"), rgb("#0f1424"))
    texts, stars, _ = _credits_layout(heading, lines, footer)
    for x, y, r in stars:
        p.layer(rgb("#ffffff"), lambda cv, x=x, y=y, r=r: cv.ellipse(x, y, r, r), alpha=0.6)
    p.layer(HILL_NEAR, lambda cv: cv.poly(bezier((0, 430), (200, 390), (420, 470), (640, 420), n=40) + [(640, 480), (0, 480)]))
    title(p, 320, 30, 44)
    for x, y, text, font_name, size, colour in texts:
        p.text(x, y, text, font_name, size, colour, anchor="ma")
    return p.result()


_WHITE, _SOFT, _GOLD = rgb("#ffffff"), rgb("#b8c4e0"), rgb("#ffd36b")
CREDITS = [
    ("CREDITS", [
        ("A pocket LCD game, built as a 3D model", 20, _SOFT),
        ("you can press, tilt and turn.", 20, _SOFT),
        ("", 10, _SOFT),
        ("MADE BY", 24, _WHITE),
        ("the Eggcatch!3D team", 22, _GOLD),
    ], "1 / 3"),
    ("PROGRAMMING", [
        ("Game rules, clock and menus", 20, _WHITE),
        ("LCD compositor and sprite text", 20, _WHITE),
        ("3D console, renderer and mesh loader", 20, _WHITE),
        ("Sound and application shell", 20, _WHITE),
        ("the Eggcatch!3D team", 22, _GOLD),
    ], "2 / 3"),
    ("ARTWORK, MODELS AND SOUNDS", [
        ("LCD figures, pictures, console model", 20, _WHITE),
        ("and beeper tunes: our own asset generator", 20, _WHITE),
        ("Lettering: DejaVu fonts (free licence)", 18, _SOFT),
        ("", 6, _SOFT),
        ("THANK YOU FOR PLAYING!", 26, _GOLD),
    ], "3 / 3"),
]


def credits_pages():
    return [_credits_page(heading, lines, footer) for heading, lines, footer in CREDITS]


def score_header():
    """Upper half: the page's title; the lower half is cleared and written by the game."""
    p = Painter(256, 128)
    p.layer(rgb("#e0a21c"), lambda cv: [cv.poly(bezier((14, 10), (14, 40), (40, 40), (40, 10), n=12)),
                                        cv.rect(24, 38, 30, 48), cv.rect(18, 48, 36, 53)])
    p.layer(rgb("#e0a21c"), lambda cv: [cv.poly(bezier((216, 10), (216, 40), (242, 40), (242, 10), n=12)),
                                        cv.rect(226, 38, 232, 48), cv.rect(220, 48, 238, 53)])
    egg(p, 27, 18, 7)
    egg(p, 229, 18, 7)
    p.text(128, 6, "HIGH SCORES", COND_BOLD, 24, DARK, anchor="ma")
    p.text(128, 36, "REKORDY", COND_BOLD, 16, RED, anchor="ma")
    p.layer(RED, lambda cv: cv.rect(10, 58, 246, 60))
    return p.result()


def shadow():
    """Soft shadow of the console: it multiplies what is behind, so white means no shadow."""
    body = Image.new("L", (128, 64), 0)
    ImageDraw.Draw(body).rounded_rectangle([16, 12, 111, 51], 10, fill=255)
    body = body.filter(ImageFilter.GaussianBlur(6))
    a = np.asarray(body, dtype=np.float32) / 255.0
    out = 255 - a * 150
    im = np.repeat(np.clip(np.rint(out), 0, 255).astype(np.uint8)[:, :, None], 3, axis=2)
    im[..., 2] = np.clip(im[..., 2].astype(np.int32) + (a * 12).astype(np.int32), 0, 255)
    return im


def backdrop():
    """pozadi.bmp: the scene behind the console while it is played, kept soft so the console stands out."""
    p = Painter(640, 480)
    _sky(p, sun=(520, 90))
    _hills(p, 300)
    _henhouse(p, 110, 360, 1.0)
    _fence(p, 180, 620, 330)
    p.layer(GRASS, lambda cv: cv.poly(bezier((0, 420), (300, 390), (400, 440), (640, 400), n=30) + [(640, 480), (0, 480)]))
    p.blur(3.0)
    return p.result()


def text_screen():
    """x11.dat: the text screen; the game overwrites all of it before it is seen."""
    return np.full((256, 512, 3), 255, dtype=np.uint8)


def icon(size):
    p = Painter(size, size, colour=(0, 0, 0))
    k = size / 64
    p.layer(RED, lambda cv: cv.poly(_round_rect(2 * k, 2 * k, 62 * k, 62 * k, 12 * k)))
    p.layer(rgb("#7a1f1c"), lambda cv: cv.poly(_round_rect(2 * k, 44 * k, 62 * k, 62 * k, 10 * k)), alpha=0.45)
    egg(p, 32 * k, 27 * k, 17 * k, angle=0.25)
    p.layer(WOOD_DARK, lambda cv: cv.poly([(10 * k, 40 * k), (54 * k, 40 * k), (48 * k, 58 * k), (16 * k, 58 * k)]))
    p.layer(WOOD, lambda cv: [cv.line([(14 * k, 46 * k), (50 * k, 46 * k)], 2.4 * k), cv.line([(15 * k, 52 * k), (49 * k, 52 * k)], 2.4 * k)])
    p.layer(WOOD, lambda cv: cv.rect(8 * k, 38 * k, 56 * k, 42 * k))
    return p.result()


def icon_rgba(size):
    """The icon with transparent corners."""
    img = icon(size)
    mask = Painter(size, size, colour=(0, 0, 0))
    k = size / 64
    mask.layer((255, 255, 255), lambda cv: cv.poly(_round_rect(2 * k, 2 * k, 62 * k, 62 * k, 12 * k)))
    alpha = mask.result()[:, :, 0]
    return np.dstack([img, alpha])
