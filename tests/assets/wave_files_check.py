"""The twelve sounds are RIFF WAVE files with a 16-byte PCM format chunk and data of the exact length."""
import struct
import unittest

import numpy as np

from asset_files import TABLES, path


def read_wave(name):
    with open(path("resources", "sounds", name + ".wav"), "rb") as f:
        return f.read()


class WaveFiles(unittest.TestCase):
    def test_headers_and_data_lengths_are_exact(self):
        for s in TABLES["sounds"]:
            with self.subTest(s["resource"]):
                d = read_wave(s["resource"])
                self.assertEqual(d[0:4], b"RIFF")
                self.assertEqual(struct.unpack_from("<I", d, 4)[0], len(d) - 8)
                self.assertEqual(d[8:16], b"WAVEfmt ")
                self.assertEqual(struct.unpack_from("<I", d, 16)[0], 16)
                fmt = struct.unpack_from("<HHIIHH", d, 20)
                self.assertEqual(fmt, (1, 1, 8000, 16000, 2, 16))
                self.assertEqual(d[36:40], b"data")
                self.assertEqual(struct.unpack_from("<I", d, 40)[0], s["dataBytes"])
                self.assertEqual(len(d), 44 + s["dataBytes"])

    def samples(self, name):
        return np.frombuffer(read_wave(name)[44:], dtype="<i2").astype(np.int32)

    def test_sounds_are_audible_and_unclipped(self):
        for s in TABLES["sounds"]:
            with self.subTest(s["resource"]):
                x = self.samples(s["resource"])
                self.assertGreater(np.abs(x).max(), 4000)
                self.assertLess(np.abs(x).max(), 32767)

    def test_sounds_start_and_end_without_a_click(self):
        for s in TABLES["sounds"]:
            with self.subTest(s["resource"]):
                x = self.samples(s["resource"])
                self.assertLess(abs(x[0]), 2000)
                self.assertLess(abs(x[-1]), 2000)

    def test_the_four_chute_steps_have_different_pitches(self):
        def pitch(name):
            x = self.samples(name).astype(float)
            spectrum = np.abs(np.fft.rfft(x, 4096))
            return np.argmax(spectrum) * 8000 / 4096
        pitches = [pitch(f"V{i}") for i in range(1, 5)]
        for i in range(4):
            for j in range(i + 1, 4):
                self.assertGreater(abs(pitches[i] - pitches[j]), 100, pitches)


if __name__ == "__main__":
    unittest.main()
