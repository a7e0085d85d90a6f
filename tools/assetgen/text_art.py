"""Sprite-font glyphs, menu lines and logo strips drawn onto the DISPLAY sheets."""
import numpy as np
from PIL import Image, ImageDraw

from canvas import font
from tables import GLYPHS, MENU

WHITE = np.array([255, 255, 255], dtype=np.float32)
BLACK = np.array([0, 0, 0], dtype=np.float32)
TEXT_DARK = np.array([26, 30, 52], dtype=np.float32)
TEXT_LIGHT = np.array([255, 244, 196], dtype=np.float32)
HIGHLIGHT_BAR = np.array([178, 34, 38], dtype=np.float32)
ACCENT = np.array([196, 64, 30], dtype=np.float32)

SS = 4  # supersampling of the text pictures


def blend(sheet, x, y, coverage, colour):
    """Paint `colour` over sheet[y:, x:] with the given coverage (0..1 floats)."""
    h, w = coverage.shape
    region = sheet[y:y + h, x:x + w]
    c = coverage[:, :, None]
    region[:] = region * (1 - c) + colour * c


def _coverage(img):
    a = np.asarray(img, dtype=np.float32) / 255.0
    h, w = a.shape[0] // SS, a.shape[1] // SS
    return a[: h * SS, : w * SS].reshape(h, SS, w, SS).mean(axis=(1, 3))


def text_coverage(string, font_name, size, width, height, align="left", pad=0):
    """Coverage of a one-line text fitted into width x height.

    Every text is centred on the same capitals-with-accents box, so lines of one size share a baseline.
    """
    f = font(font_name, size * SS)
    l, t, r, b = f.getbbox(string)
    cap_t, cap_b = f.getbbox("ÁH")[1], f.getbbox("ÁH")[3]
    tw = r - l
    img = Image.new("L", (tw + 2 * SS, height * SS), 0)
    d = ImageDraw.Draw(img)
    top = (height * SS - (cap_b - cap_t)) / 2 - cap_t
    d.text((SS - l, top), string, font=f, fill=255)
    avail = (width - 2 * pad) * SS
    if img.width > avail:
        img = img.resize((int(avail), img.height), Image.LANCZOS)
    canvas = Image.new("L", (width * SS, height * SS), 0)
    if align == "left":
        x = pad * SS
    elif align == "right":
        x = width * SS - pad * SS - img.width
    else:
        x = (width * SS - img.width) // 2
    canvas.paste(img, (int(x), 0))
    return np.clip(_coverage(canvas), 0, 1)


# ---------------------------------------------------------------- sprite-font glyphs

GLYPH_FONT = "DejaVuSans-Bold.ttf"
GLYPH_SIZE = 27
GLYPH_BASELINE = 24  # pixels below the top of the band
GLYPH_MAX_STRETCH = 1.4


def _cp1250(byte):
    return bytes([byte]).decode("cp1250")


def glyph_coverage(byte, width, height):
    """One glyph in the lower-case style, widened or narrowed to fill its cell but for a blank first column.

    The cells are the font's fixed advances, so filling them keeps the letters of a text evenly spaced.
    """
    ch = _cp1250(byte).lower()
    f = font(GLYPH_FONT, GLYPH_SIZE * SS)
    l, t, r, b = f.getbbox(ch, anchor="ls")
    img = Image.new("L", (r - l + 2 * SS, height * SS), 0)
    ImageDraw.Draw(img).text((SS - l, GLYPH_BASELINE * SS), ch, font=f, fill=255, anchor="ls")
    img = img.crop((SS, 0, SS + r - l, height * SS))
    avail = (width - 1) * SS
    target = min(avail, int(img.width * GLYPH_MAX_STRETCH))
    img = img.resize((target, img.height), Image.LANCZOS)
    cell = Image.new("L", (width * SS, height * SS), 0)
    cell.paste(img, (SS + (avail - img.width) // 2, 0))
    cov = _coverage(cell)
    cov[:, 0] = 0   # the next glyph of a text starts one pixel after this cell, so they never touch
    return np.clip(cov, 0, 1)


def draw_glyphs(sheet, light_on_black):
    for byte, (l, t, r, b) in GLYPHS:
        cov = glyph_coverage(byte, r - l, b - t)
        if light_on_black:
            sheet[t:b, l:r] = BLACK
            blend(sheet, l, t, cov, TEXT_LIGHT)
        else:
            sheet[t:b, l:r] = WHITE
            blend(sheet, l, t, cov, TEXT_DARK)


# ---------------------------------------------------------------- menu lines

MENU_TEXT = {
    "0 start": ("START", "HRÁT"),
    "1 level": ("LEVEL:", "ÚROVEŇ:"),
    "level 0 value": ("ORIGINAL", "ORIGINÁL"),
    "level 1 value": ("HARD", "TĚŽKÁ"),
    "level 2 value": ("EXTREME", "EXTRÉMNÍ"),
    "2 detail": ("DETAIL:", "DETAILY:"),
    "detail 0 value": ("LOW", "NÍZKÉ"),
    "detail 1 value": ("HIGH", "VYSOKÉ"),
    "3 high scores": ("HIGH SCORES", "REKORDY"),
    "4 credits": ("CREDITS", "AUTOŘI"),
    "5 help": ("HELP", "NÁPOVĚDA"),
}
MENU_FONT = "DejaVuSansCondensed-Bold.ttf"
MENU_SIZE = 21


def _rounded_bar(width, height, radius):
    img = Image.new("L", (width * SS, height * SS), 0)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, width * SS - 1, height * SS - 1], radius * SS, fill=255)
    return _coverage(img)


# The English values stand in one column whatever line they are on: the level's and the detail's pictures are
# copied to different points of the text screen, so each value starts as far into its rectangle as lines it up
# with the others, at a size that fits the narrowest. The Czech values follow their longer labels closely, where
# a common column would squeeze them.
VALUE_COLUMN_EN = 300
VALUE_SIZE_EN = 16


def _value_pad(entry, key):
    """How far into its rectangle a value starts: English values share a column, Czech ones keep a margin."""
    if key != "en":
        return 6
    return VALUE_COLUMN_EN - entry["en"]["to"][0]


def _cap_box(font_name, size):
    f = font(font_name, size * SS)
    return f.getbbox("ÁH")[1], f.getbbox("ÁH")[3]


def draw_menu_lines(sheet, highlighted):
    """Every menu line and value picture at its rectangle; the highlighted set sits on a bar."""
    label_top, label_bottom = _cap_box(MENU_FONT, MENU_SIZE)
    for entry in MENU:
        en, cz = MENU_TEXT[entry["line"]]
        is_value = "value" in entry["line"]
        for text, key in ((en, "en"), (cz, "cz")):
            l, t, r, b = entry[key]["rect"]
            w, h = r - l, b - t
            # a one-pixel margin keeps the overlapping rows of neighbouring lines empty
            inner_h = h - 4
            size, drop = MENU_SIZE, 0
            if is_value and key == "en":
                # smaller, and lowered (by at most the rectangle's bottom margin) onto the labels' baseline
                size = VALUE_SIZE_EN
                value_top, value_bottom = _cap_box(MENU_FONT, size)
                drop = min(2, round(((label_bottom - label_top) - (value_bottom - value_top)) / 2 / SS))
            pad = _value_pad(entry, key) if is_value else 8
            cov = text_coverage(text, MENU_FONT, size, w, inner_h, align="left", pad=pad)
            sheet[t:b, l:r] = WHITE
            if highlighted:
                bar = _rounded_bar(w - 2, inner_h, 9)
                blend(sheet, l + 1, t + 2, bar, HIGHLIGHT_BAR)
                blend(sheet, l, t + 2 + drop, cov, WHITE)
            else:
                blend(sheet, l, t + 2 + drop, cov, ACCENT if is_value else TEXT_DARK)


# ---------------------------------------------------------------- logos on DISPLAY1

def _egg_icon(width, height, cx, cy, rx, ry):
    img = Image.new("L", (width * SS, height * SS), 0)
    ImageDraw.Draw(img).ellipse([(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS], fill=255)
    return _coverage(img)


EGG_SHELL = np.array([236, 214, 170], dtype=np.float32)
EGG_EDGE = np.array([120, 70, 30], dtype=np.float32)


def _egg(sheet, x, y, w, h, cx, cy, rx, ry):
    blend(sheet, x, y, _egg_icon(w, h, cx, cy, rx + 1.2, ry + 1.2), EGG_EDGE)
    blend(sheet, x, y, _egg_icon(w, h, cx, cy, rx, ry), EGG_SHELL)
    blend(sheet, x, y, _egg_icon(w, h, cx - rx * 0.35, cy - ry * 0.4, rx * 0.25, ry * 0.2), WHITE)


def draw_logo_strip(sheet, x, y, w=96, h=33):
    """The small name logo shown first on the text screen."""
    sheet[y:y + h, x:x + w] = WHITE
    _egg(sheet, x, y, w, h, 8.5, 16.5, 6.5, 8.5)
    blend(sheet, x + 17, y, text_coverage("EGGCATCH", "DejaVuSansCondensed-Bold.ttf", 18, w - 17, h - 10, pad=0), TEXT_DARK)
    blend(sheet, x + 17, y + 19, text_coverage("THE  WOLF  AND  EGGS", "DejaVuSansCondensed.ttf", 7, w - 17, 12, pad=0), ACCENT)


def draw_end_logo(sheet, x, y, w=196, h=82):
    """The big logo of the farewell screen."""
    sheet[y:y + h, x:x + w] = WHITE
    _egg(sheet, x, y, w, h, 24, 38, 17, 22)
    blend(sheet, x + 46, y + 6, text_coverage("EGGCATCH", "DejaVuSansCondensed-Bold.ttf", 34, w - 48, 40, pad=0), TEXT_DARK)
    blend(sheet, x + 46, y + 44, text_coverage("!3D", "DejaVuSans-Bold.ttf", 30, 80, 32, pad=0), HIGHLIGHT_BAR)
    blend(sheet, x + 108, y + 50, text_coverage("SEE YOU", "DejaVuSansCondensed-Bold.ttf", 11, 86, 12, pad=0), ACCENT)
    blend(sheet, x + 108, y + 63, text_coverage("SOON!", "DejaVuSansCondensed-Bold.ttf", 11, 86, 12, pad=0), ACCENT)


def draw_quit_strip(sheet, x, y, w=200, h=34):
    """The farewell's last line: the text screen holding it reaches only about 33 rows below the strip's top
    before the window's edge, so the text sits in the strip's upper part, clear of that edge."""
    sheet[y:y + h, x:x + w] = WHITE
    blend(sheet, x, y, text_coverage("THANKS FOR PLAYING!", "DejaVuSansCondensed-Bold.ttf", 16, w, 22, align="center", pad=2), TEXT_DARK)


def plain_tile(sheet, colour):
    sheet[0:32, 480:512] = colour
