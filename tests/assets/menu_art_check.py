"""Menu lines, value pictures and logo strips are drawn at the rectangles the menu and the farewell copy."""
import unittest

import numpy as np

from asset_files import TABLES, sheet


def ink(region):
    """Pixels that are not plain white."""
    return int((region.sum(axis=2) < 700).sum())


class MenuArt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.d1, cls.d2, cls.d3 = sheet(1), sheet(2), sheet(3)

    def test_every_line_and_value_is_drawn_in_both_styles(self):
        for entry in TABLES["menuPage"]:
            for lang in ("en", "cz"):
                l, t, r, b = entry[lang]["rect"]
                with self.subTest(entry["line"], lang=lang):
                    normal, high = self.d2[t:b, l:r], self.d3[t:b, l:r]
                    self.assertGreater(ink(normal), 40)
                    self.assertGreater(ink(high), 40)
                    self.assertGreater(int((normal != high).any(axis=2).sum()), 100)

    def test_lines_blend_into_the_white_text_screen(self):
        # the lines are copied onto a screen cleared with the white tile: their corners stay white
        for entry in TABLES["menuPage"]:
            for lang in ("en", "cz"):
                l, t, r, b = entry[lang]["rect"]
                for s in (self.d2, self.d3):
                    corners = np.array([s[t, l], s[t, r - 1], s[b - 1, l], s[b - 1, r - 1]])
                    self.assertTrue((corners == 255).all(), f"{entry['line']} {lang}")

    def test_logos_are_drawn(self):
        for name, (l, t, r, b) in (("logo", (0, 434, 96, 467)), ("end logo", (222, 418, 418, 500)),
                                   ("quit strip", (0, 470, 200, 504))):
            with self.subTest(name):
                self.assertGreater(ink(self.d1[t:b, l:r]), 200)


if __name__ == "__main__":
    unittest.main()
