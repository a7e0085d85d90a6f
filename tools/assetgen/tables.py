"""The game's layout tables (sprites, glyph cells, menu rectangles, sounds) as the generator uses them."""
import json
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
_TABLES = json.load(open(os.path.join(REPO, "tools", "tables.json"), encoding="utf-8"))

# slot -> (name, [(x, y, w, h), ...]) in LCD coordinates
SPRITES = [(s["name"], [(r["x"], r["y"], r["w"], r["h"]) for r in s["rects"]]) for s in _TABLES["sprites"]]
GLYPHS = [(g["byte"], (g["left"], g["top"], g["right"], g["bottom"])) for g in _TABLES["glyphs"]]
MENU = _TABLES["menuPage"]
SOUNDS = [(s["resource"], s["dataBytes"]) for s in _TABLES["sounds"]]

SLOT = {name: i for i, (name, _) in enumerate(SPRITES)}

LCD_W, LCD_H = 314, 198
# Clock figures in LCD coordinates: the narrow one, the colon and the three 17 x 32 digit cells.
ONE_RECT = (169, 13, 7, 31)
COLON_RECT = (204, 18, 8, 19)
DIGIT_CELLS = [(183, 12), (217, 12), (241, 12)]
DIGIT_W, DIGIT_H = 17, 32
