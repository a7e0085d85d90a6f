"""Every bitmap the game loads exists as an uncompressed 24-bit BMP of the size the game relies on."""
import unittest

import numpy as np

from asset_files import Bmp, bitmap_path, path

SIZES = [  # name, width, height
    ("DISPLAY1", 512, 512), ("DISPLAY2", 512, 512), ("DISPLAY3", 512, 512),
    ("SHADOW", 128, 64), ("SCORE", 256, 128),
    ("T2", 640, 480), ("T3", 640, 480), ("T4", 640, 480), ("T5", 640, 240),
    ("HELP", 512, 256), ("1CR", 640, 480), ("2CR", 640, 480), ("3CR", 640, 480),
    ("TLACITKA", 64, 128), ("STOJANEK", 512, 256), ("FACEPLATE", 640, 386),
]


class BitmapFormats(unittest.TestCase):
    def check_24bit(self, bmp):
        self.assertEqual(bmp.magic, b"BM")
        self.assertEqual(bmp.bpp, 24)
        self.assertEqual(bmp.compression, 0)
        self.assertEqual(bmp.planes, 1)
        self.assertEqual(bmp.file_size, len(bmp.data))
        self.assertEqual(bmp.offset + bmp.pixel_bytes, len(bmp.data))

    def test_resources_have_their_sizes(self):
        for name, w, h in SIZES:
            with self.subTest(name):
                bmp = Bmp(bitmap_path(name))
                self.check_24bit(bmp)
                self.assertEqual((bmp.width, abs(bmp.height)), (w, h))

    def test_pictures_are_not_blank(self):
        for name, _, _ in SIZES:
            with self.subTest(name):
                rgb = Bmp(bitmap_path(name)).rgb.astype(np.int32)
                colours = np.unique((rgb[..., 0] << 16) | (rgb[..., 1] << 8) | rgb[..., 2])
                self.assertGreater(len(colours), 2)

    def test_text_screen_is_large_enough_and_copyable_from_the_sheets(self):
        bmp = Bmp(path("media", "x11.dat"))
        self.check_24bit(bmp)
        self.assertGreaterEqual(bmp.width, 512)
        self.assertGreaterEqual(abs(bmp.height), 256)

    def test_backdrop_is_a_picture(self):
        bmp = Bmp(path("media", "pozadi.bmp"))
        self.check_24bit(bmp)
        self.assertGreaterEqual(min(bmp.width, abs(bmp.height)), 256)

    def test_shadow_is_white_outside_and_darker_inside(self):
        # the shadow multiplies the picture behind it: white leaves it untouched
        rgb = Bmp(bitmap_path("SHADOW")).rgb.astype(int)
        border = np.concatenate([rgb[0], rgb[-1], rgb[:, 0], rgb[:, -1]])
        self.assertTrue((border >= 250).all())
        self.assertLess(rgb[32, 64].mean(), 160)


if __name__ == "__main__":
    unittest.main()
