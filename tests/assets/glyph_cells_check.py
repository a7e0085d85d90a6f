"""The sprite font's 59 glyphs sit inside their cells, dark on white in DISPLAY2 and light on black in DISPLAY3."""
import unittest

from asset_files import TABLES, sheet


class GlyphCells(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.normal = sheet(2).sum(axis=2) / 3.0
        cls.highlight = sheet(3).sum(axis=2) / 3.0
        cls.cells = [(g["byte"], g["left"], g["top"], g["right"], g["bottom"]) for g in TABLES["glyphs"]]

    def test_table_has_59_cells(self):
        self.assertEqual(len(self.cells), 59)

    def test_every_glyph_has_ink_inside_its_cell_and_none_on_its_edges(self):
        for byte, l, t, r, b in self.cells:
            with self.subTest(byte=hex(byte)):
                normal_ink = self.normal[t:b, l:r] < 128
                light_ink = self.highlight[t:b, l:r] > 128
                self.assertGreater(int(normal_ink.sum()), 3)
                self.assertGreater(int(light_ink.sum()), 3)
                # the first column stays blank, so a glyph never runs into the one before it
                for ink, background in ((self.normal[t:b, l:r], 255), (self.highlight[t:b, l:r], 0)):
                    self.assertTrue((ink[:, 0] == background).all())

    def test_both_sheets_hold_the_same_glyphs(self):
        for byte, l, t, r, b in self.cells:
            with self.subTest(byte=hex(byte)):
                dark = self.normal[t:b, l:r] < 255
                light = self.highlight[t:b, l:r] > 0
                self.assertLessEqual(int((dark != light).sum()), 2)

    def test_nothing_spills_out_of_the_bands(self):
        for row, x0, x1 in ((31, 100, 470), (404, 100, 510), (436, 100, 510)):
            with self.subTest(row=row):
                self.assertTrue((self.normal[row, x0:x1] > 200).all())

    def test_blank_tiles_are_plain(self):
        self.assertTrue((sheet(2)[0:32, 480:512] == 255).all())
        self.assertTrue((sheet(3)[0:32, 480:512] == 0).all())


if __name__ == "__main__":
    unittest.main()
