#!/usr/bin/python3
"""Writes every picture, mesh and sound of the game into the repository, deterministically.

Run from anywhere: /usr/bin/python3 tools/assetgen/generate.py
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bmpfile import write_bmp  # noqa: E402
from tables import REPO  # noqa: E402
import sheets  # noqa: E402
from lcd_sheets import LcdArt  # noqa: E402


def out(*parts):
    path = os.path.join(REPO, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def main():
    art = LcdArt()
    for name, sheet in zip(("DISPLAY1", "DISPLAY2", "DISPLAY3"), sheets.build_sheets(art)):
        write_bmp(out("resources", "bitmaps", name + ".bmp"), sheet)


if __name__ == "__main__":
    main()
