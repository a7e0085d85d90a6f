"""Each screen whose pictures are ours, composed from the places where the game puts its quads, texts and value
pictures: every text stays inside its panel and off the window's edge, the English menu values stand in one
column, nothing covers the banner's hint, and no star of the credits touches a letter."""
import math
import os
import sys
import unittest

import numpy as np

from asset_files import ROOT, TABLES, Bmp, bitmap_path, sheet

sys.path.insert(0, os.path.join(ROOT, "tools", "assetgen"))
import pictures  # noqa: E402  (the generator's own layout of the credits)

# The overlays' camera: eye at z = -7 looking along +z, vertical field of view 45 degrees; a quad vertex
# (x, y, z) stands at (x, z, -y), so a quad at y lies -y + 7 in front of the eye.
HALF_VIEW = math.tan(math.pi / 8)


def distance(quad_y):
    return -quad_y + 7


def ink(region):
    """Pixels that are not plain white."""
    return region.sum(axis=2) < 700


def ink_box(mask):
    """(left, top, right, bottom) of the set pixels, bottom and right exclusive; None when there are none."""
    rows, cols = np.nonzero(mask)
    if len(rows) == 0:
        return None
    return cols.min(), rows.min(), cols.max() + 1, rows.max() + 1


class MenuPage(unittest.TestCase):
    """DrawMenuPage's lines copied from the sheets to their points on the text screen."""

    @classmethod
    def setUpClass(cls):
        cls.normal, cls.highlighted = sheet(2), sheet(3)

    def lines(self, language):
        for entry in TABLES["menuPage"]:
            (l, t, r, b), (x, y) = entry[language]["rect"], entry[language]["to"]
            yield entry["line"], (l, t, r, b), (x, y)

    def test_every_text_stays_inside_its_rectangle_with_a_margin(self):
        for language in ("en", "cz"):
            for line, (l, t, r, b), _ in self.lines(language):
                with self.subTest(line, language=language):
                    box = ink_box(ink(self.normal[t:b, l:r]))
                    self.assertIsNotNone(box)
                    left, top, right, bottom = box
                    self.assertGreaterEqual(left, 2)
                    self.assertGreaterEqual(top, 2)
                    self.assertLessEqual(right, r - l - 2)
                    self.assertLessEqual(bottom, b - t - 2)

    def test_the_english_values_start_in_one_column(self):
        starts = {"normal": [], "highlighted": []}
        for line, (l, t, r, b), (x, _) in self.lines("en"):
            if "value" not in line:
                continue
            starts["normal"].append(x + ink_box(ink(self.normal[t:b, l:r]))[0])
            # highlighted, the text is the white between the red of its bar
            region = self.highlighted[t:b, l:r]
            red = (region[:, :, 0] > 120) & (region[:, :, 1] < 90)
            white = region.min(axis=2) > 200
            inside = np.zeros_like(white)
            for row in range(region.shape[0]):
                columns = np.nonzero(red[row])[0]
                if len(columns):
                    inside[row, columns.min():columns.max()] = True
            starts["highlighted"].append(x + ink_box(white & inside)[0])
        for style, columns in starts.items():
            with self.subTest(style):
                self.assertEqual(len(columns), 5)
                self.assertLessEqual(max(columns) - min(columns), 1, columns)


class HighScoreBanner(unittest.TestCase):
    """The menu's banner T5 on the upper plate, with the high-score page's header (the score picture) over it."""

    def test_the_hint_lies_clear_of_the_header_and_the_menu_panel(self):
        t5 = Bmp(bitmap_path("T5")).rgb.astype(int)
        h, w = t5.shape[:2]
        quads = {q["quad"]: q for q in TABLES["quads"]}
        score, screen = quads["scoreQuad"], quads["screenQuad"]
        plate_top, plate_distance = 7.1, distance(-10.0)  # the upper plate: x -9.4..9.4, z 0..7.1

        def plate_row(z, quad_y):
            return (plate_top - z * plate_distance / distance(quad_y)) / plate_top * h

        def plate_column(x, quad_y):
            return (x * plate_distance / distance(quad_y) + 9.4) / 18.8 * w
        header_top = plate_row(score["z"][1], score["y"])
        left, right = plate_column(score["x"][0], score["y"]), plate_column(score["x"][1], score["y"])
        # the menu's text screen, placed by EnterMenu, covers the plate below z 0.5 at y -9.5
        panel_top = plate_row(0.5, -9.5)
        dark = np.abs(t5 - np.array(pictures.DARK)).sum(axis=2) < 60
        hint = dark.copy()
        hint[: int(pictures.HINT_TOP) - 4] = False
        box = ink_box(hint[:, int(left):int(right)])
        self.assertIsNotNone(box, "no hint below the title")
        self.assertLess(box[3], header_top - 4, "the high-score header covers the hint")
        self.assertLess(box[3], panel_top)
        self.assertFalse(dark[int(math.ceil(header_top)):, int(left):int(right)].any())


class FarewellStrip(unittest.TestCase):
    """The quit sequence's last line, copied to (178, 180) of the text screen placed at z -8..-1, y -9.5."""

    def test_the_line_keeps_off_the_windows_bottom_edge(self):
        d1 = sheet(1)
        box = ink_box(ink(d1[470:504, 0:200]))
        self.assertIsNotNone(box)
        top_z, bottom_z, quad_y = -1.0, -8.0, -9.5
        edge_z = -distance(quad_y) * HALF_VIEW
        edge_row = (top_z - edge_z) / (top_z - bottom_z) * 256
        self.assertLess(180 + box[3], edge_row - 8, "the farewell line touches the window's bottom edge")
        self.assertGreaterEqual(box[1], 2)


class Credits(unittest.TestCase):
    """The three credits pages as the generator lays them out, and the committed pictures it made of them."""

    def pages(self):
        for heading, lines, footer in pictures.CREDITS:
            yield heading, pictures._credits_layout(heading, lines, footer)

    def test_no_star_touches_a_letter(self):
        for heading, (_, stars, boxes) in self.pages():
            for x, y, r in stars:
                for l, t, rr, b in boxes:
                    with self.subTest(heading, star=(x, y)):
                        apart = x + r < l or x - r > rr or y + r < t or y - r > b
                        self.assertTrue(apart)

    def test_every_text_keeps_a_margin_inside_the_picture(self):
        for heading, (_, _, boxes) in self.pages():
            for l, t, r, b in boxes:
                with self.subTest(heading, box=(l, t, r, b)):
                    self.assertGreaterEqual(l, 20)
                    self.assertLessEqual(r, 620)
                    self.assertGreaterEqual(t, 20)
                    self.assertLessEqual(b, 470)


if __name__ == "__main__":
    unittest.main()
