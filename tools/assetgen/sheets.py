"""Assembles the three 512 x 512 DISPLAY sheets from the LCD pictures and the text art."""
import numpy as np

import lcd_figures as fig
import text_art as ta
from canvas import MaskCanvas
from lcd_sheets import SEGMENT, LcdArt, glass
from tables import DIGIT_CELLS, DIGIT_H, DIGIT_W

SIZE = 512
LEFT_COLUMNS = 120      # LCD columns 0..119 have a damaged-glass variant ...
RIGHT_FROM = 240        # ... and so have columns 240..313
DAMAGE_X = 317          # where the damaged variants are stored on the sheets
DAMAGE_RIGHT_X = 437


def _put_damaged(sheet, y, picture):
    """Store the outer columns of a 200-row LCD picture at the damaged-glass area."""
    sheet[y:y + 200, DAMAGE_X:DAMAGE_X + LEFT_COLUMNS] = picture[:, :LEFT_COLUMNS]
    sheet[y:y + 200, DAMAGE_RIGHT_X:DAMAGE_RIGHT_X + 74] = picture[:, RIGHT_FROM:RIGHT_FROM + 74]


def _digits(sheet):
    """Digits 0..9 on the glass of the clock cells, 17 x 32 each at (17 d, 400)."""
    cell_glass = glass(200)[DIGIT_CELLS[0][1]:DIGIT_CELLS[0][1] + DIGIT_H, :DIGIT_W]
    for d in range(10):
        cv = MaskCanvas(DIGIT_W, DIGIT_H)
        fig.digit(cv, 0, 0, d)
        cell = cell_glass.copy()
        cell[cv.mask()] = SEGMENT
        sheet[400:400 + DIGIT_H, 17 * d:17 * d + DIGIT_W] = cell


def build_sheets(art=None):
    art = art or LcdArt()
    blank, lit = art.picture("blank"), art.picture("lit")
    after1, after2 = art.picture("after1"), art.picture("after2")

    d1 = np.full((SIZE, SIZE, 3), 255.0, dtype=np.float32)
    d1[0:200, 0:314] = blank
    d1[200:400, 0:314] = lit
    _put_damaged(d1, 0, art.picture("after1", damaged=True))
    _put_damaged(d1, 200, art.picture("after2", damaged=True))
    _digits(d1)
    ta.draw_logo_strip(d1, 0, 434)
    ta.draw_quit_strip(d1, 0, 470)
    ta.draw_end_logo(d1, 222, 418)

    d2 = np.full((SIZE, SIZE, 3), 255.0, dtype=np.float32)
    ta.draw_menu_lines(d2, highlighted=False)
    ta.draw_glyphs(d2, light_on_black=False)
    ta.plain_tile(d2, ta.WHITE)
    d2[200:400, 0:314] = after1
    _put_damaged(d2, 200, art.picture("blank", damaged=True))

    d3 = np.full((SIZE, SIZE, 3), 255.0, dtype=np.float32)
    ta.draw_menu_lines(d3, highlighted=True)
    ta.draw_glyphs(d3, light_on_black=True)
    ta.plain_tile(d3, ta.BLACK)
    d3[200:400, 0:314] = after2
    _put_damaged(d3, 200, art.picture("lit", damaged=True))

    return [np.clip(np.rint(s), 0, 255).astype(np.uint8) for s in (d1, d2, d3)]
