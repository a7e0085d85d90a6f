"""Supersampled drawing of crisp one-bit shapes, the way LCD segments are designed."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font(name, size):
    return ImageFont.truetype(FONT_DIR + name, size)


class MaskCanvas:
    """A one-bit picture drawn at `ss` times the target resolution and thresholded down.

    Coordinates are in target pixels (floats allowed); pixel (x, y) covers x..x+1, y..y+1.
    """

    def __init__(self, width, height, ss=6):
        self.w, self.h, self.ss = width, height, ss
        self.img = Image.new("L", (width * ss, height * ss), 0)
        self.draw = ImageDraw.Draw(self.img)

    def _pts(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def poly(self, pts, on=True):
        self.draw.polygon(self._pts(pts), fill=255 if on else 0)

    def ellipse(self, cx, cy, rx, ry, on=True, angle=0.0, n=48):
        if angle == 0.0:
            s = self.ss
            self.draw.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s], fill=255 if on else 0)
            return
        ca, sa = math.cos(angle), math.sin(angle)
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
        self.poly(pts, on)

    def rect(self, x0, y0, x1, y1, on=True):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], on)

    def line(self, pts, width, on=True):
        """A stroked polyline with round joints and caps."""
        s = self.ss
        p = self._pts(pts)
        self.draw.line(p, fill=255 if on else 0, width=max(1, int(round(width * s))))
        r = width / 2
        for x, y in pts:
            self.ellipse(x, y, r, r, on)

    def text(self, x, y, string, font_obj, on=True, anchor="la"):
        self.draw.text((x * self.ss, y * self.ss), string, font=font_obj, fill=255 if on else 0, anchor=anchor)

    def mask(self):
        a = np.asarray(self.img, dtype=np.float32) / 255.0
        s = self.ss
        a = a.reshape(self.h, s, self.w, s).mean(axis=(1, 3))
        return a >= 0.5

    def coverage(self):
        """Fractional coverage per target pixel, for anti-aliased pictures."""
        a = np.asarray(self.img, dtype=np.float32) / 255.0
        s = self.ss
        return a.reshape(self.h, s, self.w, s).mean(axis=(1, 3))


def bezier(p0, p1, p2, p3=None, n=16):
    """Points on a quadratic (3 points) or cubic (4 points) Bezier curve."""
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        if p3 is None:
            x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
            y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
        else:
            x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
            y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
        out.append((x, y))
    return out
