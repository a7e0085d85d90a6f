"""The LCD sheets follow the sprite layout to the pixel: lighting one sprite shows exactly its own figure."""
import unittest

import numpy as np

from asset_files import rect_mask, sheet, sprites

LCD = (slice(0, 198), slice(0, 314))
LIT = (slice(200, 398), slice(0, 314))
ONE, COLON = (169, 13, 7, 31), (204, 18, 8, 19)
DIGIT_CELLS = [(183, 12), (217, 12), (241, 12)]
# The wolf poses of one side share their body, so their overlapping rectangles show the same pixels.
SHARED = {frozenset(("WolfLowerLeft", "WolfUpperLeft")), frozenset(("WolfLowerRight", "WolfUpperRight"))}


def lit_mask(lit_zone, blank):
    return (lit_zone != blank).any(axis=2)


def dilate(mask):
    g = mask.copy()
    g[1:] |= mask[:-1]
    g[:-1] |= mask[1:]
    g[:, 1:] |= g[:, :-1].copy()
    g[:, :-1] |= g[:, 1:].copy()
    return g


def grow_within(seed, allowed):
    """All pixels of `allowed` 8-connected to `seed`."""
    region = seed & allowed
    while True:
        g = dilate(region) & allowed
        if (g == region).all():
            return region
        region = g


class LcdSheets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.d1, cls.d2, cls.d3 = sheet(1), sheet(2), sheet(3)
        cls.blank = cls.d1[LCD]
        cls.lit = lit_mask(cls.d1[LIT], cls.blank)
        cls.sprites = sprites()
        cls.areas = {name: rect_mask(rects) for name, rects in cls.sprites}

    def test_every_lit_pixel_belongs_to_an_element(self):
        clock = rect_mask([ONE, COLON] + [(x, y, 17, 32) for x, y in DIGIT_CELLS])
        covered = clock.copy()
        for area in self.areas.values():
            covered |= area
        stray = self.lit & ~covered
        self.assertEqual(int(stray.sum()), 0, f"lit pixels outside every sprite at {np.argwhere(stray)[:5].tolist()}")

    def test_every_rectangle_shows_part_of_its_figure(self):
        for name, rects in self.sprites:
            for rect in rects:
                with self.subTest(name, rect=rect):
                    self.assertGreater(int((self.lit & rect_mask([rect])).sum()), 0)

    def test_overlapping_sprites_never_show_pieces_of_each_other(self):
        names = [n for n, _ in self.sprites]
        checked_shared = 0
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                overlap = self.areas[a] & self.areas[b]
                if not overlap.any():
                    continue
                shown = self.lit & overlap
                with self.subTest(a=a, b=b):
                    if frozenset((a, b)) in SHARED:
                        # a shared pixel must hang together with the rest of both figures; LCD figures
                        # are cut into segments by thin gaps, so pieces one gap apart count as together
                        for own in (a, b):
                            figure = self.lit & self.areas[own]
                            attached = grow_within(figure & ~overlap, dilate(figure) & self.areas[own])
                            self.assertTrue((attached | ~shown).all(), f"{own} shows loose shared pixels")
                        checked_shared += int(shown.sum() > 0)
                    else:
                        self.assertEqual(int(shown.sum()), 0)
        self.assertEqual(checked_shared, 2)

    def test_afterglow_sheets_fade_the_same_pixels(self):
        def distance(zone):
            return np.abs(zone - self.blank).sum(axis=2)
        for n, s in ((2, self.d2), (3, self.d3)):
            with self.subTest(sheet=n):
                self.assertTrue((lit_mask(s[LIT], self.blank) == self.lit).all())
        d_lit, d_after1, d_after2 = distance(self.d1[LIT]), distance(self.d2[LIT]), distance(self.d3[LIT])
        self.assertTrue((d_after1[self.lit] < d_lit[self.lit]).all())
        self.assertTrue((d_after2[self.lit] < d_after1[self.lit]).all())

    def test_damaged_glass_keeps_the_layout(self):
        # the stored variants of the outer columns: (sheet holding the blank, sheet holding the lit version, rows)
        left, right = (slice(317, 437), slice(0, 120)), (slice(437, 511), slice(240, 314))
        variants = [(self.d2, slice(200, 398), self.d3, slice(200, 398)),   # blank and lit, patched into DISPLAY1
                    (self.d2, slice(200, 398), self.d1, slice(0, 198)),     # first afterglow
                    (self.d2, slice(200, 398), self.d1, slice(200, 398))]   # second afterglow
        for k, (bs, brows, ls, lrows) in enumerate(variants):
            for stored, lcd_cols in (left, right):
                with self.subTest(variant=k, columns=lcd_cols):
                    damaged_blank = bs[brows, stored]
                    damaged = ls[lrows, stored]
                    self.assertTrue((lit_mask(damaged, damaged_blank) == self.lit[:, lcd_cols]).all())
                    self.assertGreater(np.abs(damaged_blank - self.blank[:, lcd_cols]).mean(), 1.0)

    def test_digits_sit_on_the_glass_of_their_cells(self):
        glyphs = [self.d1[400:432, 17 * d:17 * d + 17] for d in range(10)]
        for d, g in enumerate(glyphs):
            dark = (g.sum(axis=2) < self.blank[12:44, 183:200].sum(axis=2) - 60)
            self.assertGreater(int(dark.sum()), 20, f"digit {d} has no segments")
            for x, y in DIGIT_CELLS:
                cell = self.blank[y:y + 32, x:x + 17]
                self.assertTrue((g[~dark] == cell[~dark]).all(), f"digit {d} shows a box at ({x}, {y})")
        shapes = {tuple((g.sum(axis=2) < 300).ravel()) for g in glyphs}
        self.assertEqual(len(shapes), 10)

    def test_clock_figures_are_lit_in_the_lit_zone(self):
        for rect in (ONE, COLON):
            self.assertGreater(int((self.lit & rect_mask([rect])).sum()), 10)


if __name__ == "__main__":
    unittest.main()
