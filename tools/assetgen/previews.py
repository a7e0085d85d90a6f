"""Pictures for judging the artwork by eye: the LCD contact sheet, a game frame and the console model."""
import math

import numpy as np
from PIL import Image, ImageDraw

import console_layout as cl
import xmesh
from canvas import font
from tables import DIGIT_CELLS, SLOT, SPRITES

LABEL_FONT = "DejaVuSansCondensed.ttf"


def copy_rects(src, dst, rects, points):
    """The device's rectangle copy: rects are (left, top, right, bottom) of src, points the targets in dst."""
    for (l, t, r, b), (x, y) in zip(rects, points):
        dst[y:y + b - t, x:x + r - l] = src[t:b, l:r]


def sprite_copy(sprite, sheet, lcd):
    rects = [(x, y + 200, x + w, y + 200 + h) for x, y, w, h in SPRITES[sprite][1]]
    copy_rects(sheet, lcd, rects, [(x, y) for x, y, _, _ in SPRITES[sprite][1]])


def compose(d1, d2, d3, lit=(), fading1=(), fading2=(), number=None):
    """One LCD picture as the game composes it: blank, afterglows, lit sprites, then the score."""
    lcd = d1[0:198, 0:314].copy()
    for s in fading1:
        sprite_copy(SLOT[s], d2, lcd)
    for s in fading2:
        sprite_copy(SLOT[s], d3, lcd)
    for s in lit:
        sprite_copy(SLOT[s], d1, lcd)
    if number is not None:
        digits = [(number // 100) % 10 if number > 99 else None, (number // 10) % 10 if number > 9 else None, number % 10]
        for d, (x, y) in zip(digits, DIGIT_CELLS):
            if d is not None:
                copy_rects(d1, lcd, [(17 * d, 400, 17 * d + 17, 432)], [(x, y)])
    return lcd


GAME_FRAME = dict(
    lit=["WolfUpperRight", "GameALabel", "MissMark1", "Egg[0][1]", "Egg[1][4]", "Egg[2][2]", "Egg[3][0]", "Egg[3][3]"],
    fading1=["WolfLowerRight"],
    number=127,
)


def _label(img, x, y, text, size=12, colour=(30, 30, 30)):
    ImageDraw.Draw(img).text((x, y), text, font=font(LABEL_FONT, size), fill=colour)


def _zoom(a, k):
    return Image.fromarray(a).resize((a.shape[1] * k, a.shape[0] * k), Image.NEAREST)


def game_frame(d1, d2, d3):
    return np.asarray(_zoom(compose(d1, d2, d3, **GAME_FRAME), 3))


def contact_sheet(d1, d2, d3):
    """Every sprite lit on its own, the lit zone with its afterglows and damaged glass, and the digits."""
    cols, tw, th = 6, 314, 198 + 18
    rows = math.ceil(len(SPRITES) / cols)
    top_h = 198 * 2 + 40 + 198 + 30
    sheet = Image.new("RGB", (cols * (tw + 6) + 6, top_h + rows * (th + 6) + 10), (235, 235, 232))
    _label(sheet, 8, 4, "All elements lit (DISPLAY1, 2x)", 14)
    sheet.paste(_zoom(np.ascontiguousarray(d1[200:398, 0:314]), 2), (8, 24))
    _label(sheet, 650, 4, "Blank LCD, HARD/EXTREME damaged glass (2x)", 14)
    damaged = d1[0:198, 0:314].copy()
    damaged[:, 0:120] = d2[200:398, 317:437]
    damaged[:, 240:314] = d2[200:398, 437:511]
    sheet.paste(_zoom(damaged, 2), (650, 24))
    y = 24 + 396 + 12
    for i, (title, pic) in enumerate((("first afterglow (DISPLAY2)", d2[200:398, 0:314]),
                                      ("second afterglow (DISPLAY3)", d3[200:398, 0:314]),
                                      ("lit, damaged glass", np.concatenate([d3[200:398, 317:437], d1[200:398, 120:240],
                                                                             d3[200:398, 437:511]], axis=1)))):
        _label(sheet, 8 + i * 330, y, title)
        sheet.paste(Image.fromarray(np.ascontiguousarray(pic)), (8 + i * 330, y + 16))
    _label(sheet, 1000, y, "digits 0-9 and clock")
    sheet.paste(_zoom(np.ascontiguousarray(d1[400:432, 0:170]), 2), (1000, y + 16))
    y0 = top_h
    for slot, (name, _) in enumerate(SPRITES):
        lcd = d1[0:198, 0:314].copy()
        sprite_copy(slot, d1, lcd)
        x = 6 + (slot % cols) * (tw + 6)
        y = y0 + (slot // cols) * (th + 6)
        _label(sheet, x, y, f"{slot}  {name}")
        sheet.paste(Image.fromarray(lcd), (x, y + 16))
    return np.asarray(sheet)


# ---------------------------------------------------------------- a software view of the console model

def _rot_x(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0], [0, c, s], [0, -s, c]])


def _rot_y(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, 0, -s], [0, 1, 0], [s, 0, c]])


def render_model(textures, width=800, height=580, tilt=(0.0, 0.0)):
    """The console as the game's render pass shows it: view distance 7, 45 degree vertical field of view.

    Row vectors times matrices as in the game, and the lighting of the fixed-function pipeline: light from
    direction (2, -2, 5), ambient 0.6, the lit colour clamped to white before it tints the texture, specular
    added on top. The buttons at rest (the wolf buttons lifted by 0.02, the small ones not).
    """
    world = _rot_x(tilt[0] - 1.57) @ _rot_y(tilt[1])
    eye_z = -7.0
    f = 1 / math.tan(math.pi / 8)
    aspect = width / height
    light = np.array([2.0, -2.0, 5.0])
    light /= np.linalg.norm(light)
    colour = np.zeros((height, width, 3))
    colour[:] = (40, 44, 52)
    depth = np.full((height, width), np.inf)
    rest = {fname: 0.02 if radius > 0.2 else 0.0 for fname, _, _, radius, _ in cl.BUTTONS}
    meshes = [(xmesh.body(), 0.0)] + [(m, rest[fname]) for fname, m in xmesh.buttons()]
    for mesh, dy in meshes:
        pos = np.array(mesh.pos) + np.array([0, dy, 0])
        wpos = pos @ world
        wnrm = np.array(mesh.nrm) @ world
        view = wpos - np.array([0, 0, eye_z])
        sx = (view[:, 0] * f / aspect / view[:, 2] + 1) * width / 2
        sy = (1 - view[:, 1] * f / view[:, 2]) * height / 2
        n_dot_l = np.clip(-(wnrm @ light), 0, None)
        shade = np.minimum(1.0, 0.6 + n_dot_l)
        half = -light + np.array([0.0, 0.0, -1.0])
        half /= np.linalg.norm(half)
        n_dot_h = np.clip(wnrm @ half, 0, None) * (n_dot_l > 0)
        uv = np.array(mesh.uv)
        for a, b, c, m in mesh.faces:
            xs, ys = sx[[a, b, c]], sy[[a, b, c]]
            x0, x1 = max(int(xs.min()), 0), min(int(xs.max()) + 1, width)
            y0, y1 = max(int(ys.min()), 0), min(int(ys.max()) + 1, height)
            if x0 >= x1 or y0 >= y1:
                continue
            den = (ys[1] - ys[2]) * (xs[0] - xs[2]) + (xs[2] - xs[1]) * (ys[0] - ys[2])
            if den < 1e-12:   # only triangles clockwise on the screen face the viewer
                continue
            gx, gy = np.meshgrid(np.arange(x0, x1) + 0.5, np.arange(y0, y1) + 0.5)
            w0 = ((ys[1] - ys[2]) * (gx - xs[2]) + (xs[2] - xs[1]) * (gy - ys[2])) / den
            w1 = ((ys[2] - ys[0]) * (gx - xs[2]) + (xs[0] - xs[2]) * (gy - ys[2])) / den
            w2 = 1 - w0 - w1
            inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
            if not inside.any():
                continue
            z = w0 * view[a, 2] + w1 * view[b, 2] + w2 * view[c, 2]
            zone = depth[y0:y1, x0:x1]
            vis = inside & (z < zone)
            if not vis.any():
                continue
            zone[vis] = z[vis]
            mat = mesh.materials[m]
            base = np.array(mat.colour) * 255
            if mat.texture:
                tex = textures[mat.texture]
                u = w0 * uv[a, 0] + w1 * uv[b, 0] + w2 * uv[c, 0]
                v = w0 * uv[a, 1] + w1 * uv[b, 1] + w2 * uv[c, 1]
                tx = np.clip((u * tex.shape[1]).astype(int), 0, tex.shape[1] - 1)
                ty = np.clip((v * tex.shape[0]).astype(int), 0, tex.shape[0] - 1)
                texel = tex[ty, tx].astype(float) * np.array(mat.colour)
            else:
                texel = np.broadcast_to(base, z.shape + (3,))
            s = w0 * shade[a] + w1 * shade[b] + w2 * shade[c]
            h = w0 * n_dot_h[a] + w1 * n_dot_h[b] + w2 * n_dot_h[c]
            shine = 0.2 * 255 * np.array(mat.specular) * (h[vis] ** mat.power)[:, None]
            out = colour[y0:y1, x0:x1]
            out[vis] = np.clip(texel[vis] * s[vis][:, None] + shine, 0, 255)
    return np.clip(np.rint(colour), 0, 255).astype(np.uint8)
