"""Anti-aliased colour pictures built from layers of vector shapes."""
import numpy as np
from PIL import Image, ImageFilter

from canvas import MaskCanvas, font


def rgb(hexstr):
    return np.array([int(hexstr[i:i + 2], 16) for i in (1, 3, 5)], dtype=np.float32)


class Scaled:
    """Lets the LCD figure drawings (in LCD pixels) paint at any size and place on a picture."""

    def __init__(self, cv, k, ox, oy):
        self.cv, self.k, self.ox, self.oy = cv, k, ox, oy

    def _p(self, pts):
        return [(self.ox + x * self.k, self.oy + y * self.k) for x, y in pts]

    def poly(self, pts, on=True):
        self.cv.poly(self._p(pts), on)

    def ellipse(self, cx, cy, rx, ry, on=True, angle=0.0):
        self.cv.ellipse(self.ox + cx * self.k, self.oy + cy * self.k, rx * self.k, ry * self.k, on, angle)

    def rect(self, x0, y0, x1, y1, on=True):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], on)

    def line(self, pts, width, on=True):
        self.cv.line(self._p(pts), width * self.k, on)


class Painter:
    def __init__(self, w, h, colour=(255, 255, 255)):
        self.w, self.h = w, h
        self.img = np.empty((h, w, 3), dtype=np.float32)
        self.img[:] = np.asarray(colour, dtype=np.float32)

    def canvas(self):
        return MaskCanvas(self.w, self.h, ss=3)

    def paint(self, cv, colour, alpha=1.0):
        c = cv.coverage()[:, :, None] * alpha
        self.img[:] = self.img * (1 - c) + np.asarray(colour, dtype=np.float32) * c

    def layer(self, colour, draw, alpha=1.0):
        cv = self.canvas()
        draw(cv)
        self.paint(cv, colour, alpha)
        return cv

    def figure(self, draw, k, ox, oy, colour, backing=None, outline=0):
        """An LCD figure drawn large: optional backing (fills its gaps) and outline, then the figure."""
        cv = self.canvas()
        draw(Scaled(cv, k, ox, oy))
        if backing is not None or outline:
            big = Image.fromarray((cv.coverage() * 255).astype(np.uint8))
            size = 2 * max(1, int(round(k * 0.9))) + 1
            closed = big.filter(ImageFilter.MaxFilter(size)).filter(ImageFilter.MinFilter(size))
            if outline:
                ring = closed.filter(ImageFilter.MaxFilter(2 * outline + 1))
                self._blend_cov(np.asarray(ring, dtype=np.float32) / 255.0, _outline_colour(backing))
            if backing is not None:
                self._blend_cov(np.asarray(closed, dtype=np.float32) / 255.0, backing)
        self.paint(cv, colour)

    def _blend_cov(self, cov, colour):
        c = cov[:, :, None]
        self.img[:] = self.img * (1 - c) + np.asarray(colour, dtype=np.float32) * c

    def vgradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        t = np.linspace(0, 1, y1 - y0)[:, None, None]
        self.img[y0:y1] = np.asarray(top, np.float32) * (1 - t) + np.asarray(bottom, np.float32) * t

    def text(self, x, y, string, font_name, size, colour, anchor="la", outline=0, outline_colour=(255, 255, 255)):
        if outline:
            cv = self.canvas()
            f = font(font_name, size * cv.ss)
            cv.draw.text((x * cv.ss, y * cv.ss), string, font=f, fill=255, anchor=anchor,
                         stroke_width=outline * cv.ss, stroke_fill=255)
            self.paint(cv, outline_colour)
        cv = self.canvas()
        f = font(font_name, size * cv.ss)
        cv.draw.text((x * cv.ss, y * cv.ss), string, font=f, fill=255, anchor=anchor)
        self.paint(cv, colour)

    def text_width(self, string, font_name, size):
        f = font(font_name, size * 8)
        l, _, r, _ = f.getbbox(string)
        return (r - l) / 8

    def blur(self, radius):
        im = Image.fromarray(self.result())
        self.img = np.asarray(im.filter(ImageFilter.GaussianBlur(radius)), dtype=np.float32).copy()

    def result(self):
        return np.clip(np.rint(self.img), 0, 255).astype(np.uint8)


def _outline_colour(backing):
    return (40, 30, 30) if backing is None else tuple(max(0, int(c * 0.25)) for c in backing)
