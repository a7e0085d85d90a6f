"""The committed assets are exactly what the generator makes, and it makes the same bytes every run."""
import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

from asset_files import ROOT, path

GENERATOR = path("tools", "assetgen", "generate.py")


def generate(root):
    subprocess.run([sys.executable, GENERATOR, "--out", root], check=True)
    out = []
    for base, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(base, n), root) for n in names]
    return sorted(out)


class GeneratorReproduces(unittest.TestCase):
    def test_committed_assets_match_a_fresh_run(self):
        if not all(importlib.util.find_spec(m) for m in ("numpy", "PIL")):
            self.skipTest("the generator needs python3-pil and python3-numpy")
        with tempfile.TemporaryDirectory() as tmp:
            made = generate(tmp)
            self.assertGreater(len(made), 40)
            for rel in made:
                with self.subTest(rel):
                    self.assertTrue(filecmp.cmp(os.path.join(tmp, rel), os.path.join(ROOT, rel), shallow=False),
                                    f"{rel} differs from a fresh run; rerun tools/assetgen/generate.py")


if __name__ == "__main__":
    unittest.main()
