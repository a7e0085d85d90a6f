#!/usr/bin/python3
"""Writes every picture, mesh and sound of the game into the repository, deterministically.

Run from anywhere: /usr/bin/python3 tools/assetgen/generate.py
"""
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


def out(*parts):
    path = os.path.join(REPO, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def bitmap(name, rgb):
    write_bmp(out("resources", "bitmaps", name + ".bmp"), rgb)


def save_png(path, rgb):
    # PNG text chunks and times are left out so that reruns give the same bytes
    Image.fromarray(rgb).save(path, optimize=False, compress_level=9)


def main():
    art = LcdArt()
    d1, d2, d3 = sheets.build_sheets(art)
    for name, sheet in zip(("DISPLAY1", "DISPLAY2", "DISPLAY3"), (d1, d2, d3)):
        bitmap(name, sheet)

    bitmap("T2", pictures.t2_farewell())
    bitmap("T3", pictures.t3_cooperative())
    bitmap("T4", pictures.t4_title())
    bitmap("T5", pictures.t5_menu_banner())
    bitmap("HELP", pictures.help_keys())
    for i, page in enumerate(pictures.credits_pages()):
        bitmap(f"{i + 1}CR", page)
    bitmap("SCORE", pictures.score_header())
    bitmap("SHADOW", pictures.shadow())
    model_textures = {"TLACITKA.BMP": textures.tlacitka(), "STOJANEK.BMP": textures.stojanek(),
                      "FACEPLATE.BMP": textures.faceplate()}
    for name, rgb in model_textures.items():
        bitmap(name[:-4], rgb)

    write_bmp(out("media", "pozadi.bmp"), pictures.backdrop())
    write_bmp(out("media", "x11.dat"), pictures.text_screen())
    with open(out("media", "x06.dat"), "w", encoding="ascii", newline="\n") as f:
        f.write(xmesh.body().to_x())
    for fname, mesh in xmesh.buttons():
        with open(out("media", fname), "w", encoding="ascii", newline="\n") as f:
            f.write(mesh.to_x())

    composed = sounds.sounds()
    for name, data_bytes in SOUNDS:
        with open(out("resources", "sounds", name + ".wav"), "wb") as f:
            f.write(sounds.wav_bytes(sounds.fit(composed[name], data_bytes)))

    for size in (256, 48, 32, 16):
        save_png(out("resources", "icon", f"eggcatch-{size}.png"), pictures.icon_rgba(size))
    write_bmp(out("resources", "icon", "eggcatch-32.bmp"), pictures.icon(32))
    Image.fromarray(pictures.icon_rgba(256)).save(out("resources", "icon", "eggcatch.ico"),
                                                  sizes=[(16, 16), (32, 32), (48, 48), (256, 256)])

    save_png(out("docs", "lcd-contact-sheet.png"), previews.contact_sheet(d1, d2, d3))
    save_png(out("docs", "lcd-game-frame.png"), previews.game_frame(d1, d2, d3))
    screen = d1.copy()
    screen[0:198, 0:314] = previews.compose(d1, d2, d3, **previews.GAME_FRAME)
    model_textures["DISPLAY1.BMP"] = screen
    save_png(out("docs", "console-model.png"), previews.render_model(model_textures, tilt=(0.12, 0.15)))


if __name__ == "__main__":
    main()
