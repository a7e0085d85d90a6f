#!/usr/bin/python3
"""Writes every picture, mesh and sound of the game into the repository, deterministically.

Run from anywhere: /usr/bin/python3 tools/assetgen/generate.py [--out DIR]
(--out writes the same tree under DIR instead of the repository, for comparing).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import pictures  # noqa: E402
import previews  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import textures  # noqa: E402
import xmesh  # noqa: E402
from bmpfile import write_bmp  # noqa: E402
from lcd_sheets import LcdArt  # noqa: E402
from tables import REPO, SOUNDS  # noqa: E402


class Tree:
    """Where the outputs go: the repository, or another root for comparing."""

    def __init__(self, root):
        self.root = root

    def path(self, *parts):
        path = os.path.join(self.root, *parts)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def bitmap(self, name, rgb):
        write_bmp(self.path("resources", "bitmaps", name + ".bmp"), rgb)

    def text(self, rel, content):
        with open(self.path(*rel), "w", encoding="ascii", newline="\n") as f:
            f.write(content)

    def png(self, rel, rgb):
        # no text chunks or times, so that reruns give the same bytes
        Image.fromarray(rgb).save(self.path(*rel), optimize=False, compress_level=9)


def main(root):
    tree = Tree(root)

    d1, d2, d3 = sheets.build_sheets(LcdArt())
    for name, sheet in zip(("DISPLAY1", "DISPLAY2", "DISPLAY3"), (d1, d2, d3)):
        tree.bitmap(name, sheet)

    tree.bitmap("T2", pictures.t2_farewell())
    tree.bitmap("T3", pictures.t3_cooperative())
    tree.bitmap("T4", pictures.t4_title())
    tree.bitmap("T5", pictures.t5_menu_banner())
    tree.bitmap("HELP", pictures.help_keys())
    for i, page in enumerate(pictures.credits_pages()):
        tree.bitmap(f"{i + 1}CR", page)
    tree.bitmap("SCORE", pictures.score_header())
    tree.bitmap("SHADOW", pictures.shadow())
    model_textures = {"TLACITKA.BMP": textures.tlacitka(), "STOJANEK.BMP": textures.stojanek(),
                      "FACEPLATE.BMP": textures.faceplate()}
    for name, rgb in model_textures.items():
        tree.bitmap(name[:-4], rgb)

    write_bmp(tree.path("media", "pozadi.bmp"), pictures.backdrop())
    write_bmp(tree.path("media", "x11.dat"), pictures.text_screen())
    tree.text(("media", "x06.dat"), xmesh.body().to_x())
    for fname, mesh in xmesh.buttons():
        tree.text(("media", fname), mesh.to_x())

    composed = sounds.sounds()
    for name, data_bytes in SOUNDS:
        with open(tree.path("resources", "sounds", name + ".wav"), "wb") as f:
            f.write(sounds.wav_bytes(sounds.fit(composed[name], data_bytes)))

    for size in (512, 256, 192, 128, 64, 48, 32, 24, 16):
        tree.png(("resources", "icon", f"eggcatch-{size}.png"), pictures.icon_rgba(size))
    write_bmp(tree.path("resources", "icon", "eggcatch-32.bmp"), pictures.icon(32))
    Image.fromarray(pictures.icon_rgba(256)).save(tree.path("resources", "icon", "eggcatch.ico"),
                                                  sizes=[(16, 16), (32, 32), (48, 48), (256, 256)])

    tree.png(("docs", "lcd-contact-sheet.png"), previews.contact_sheet(d1, d2, d3))
    tree.png(("docs", "lcd-game-frame.png"), previews.game_frame(d1, d2, d3))
    screen = d1.copy()
    screen[0:198, 0:314] = previews.compose(d1, d2, d3, **previews.GAME_FRAME)
    model_textures["DISPLAY1.BMP"] = screen
    tree.png(("docs", "console-model.png"), previews.render_model(model_textures, tilt=(0.12, 0.15)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=REPO, help="root of the tree to write (default: the repository)")
    main(parser.parse_args().out)
