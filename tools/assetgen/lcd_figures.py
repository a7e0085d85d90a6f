"""Drawings of the LCD's figures and printed background, in LCD pixel coordinates.

Every figure draws its complete shape; the sheet builder clips it to its sprite's rectangles.
"""
import math

from canvas import bezier, font


class Mirror:
    """Draws on a canvas with x mirrored about `axis` (x -> 2 axis - x), for the right-hand figures."""

    def __init__(self, cv, axis):
        self.cv, self.a2 = cv, 2 * axis

    def _p(self, pts):
        return [(self.a2 - x, y) for x, y in pts]

    def poly(self, pts, on=True):
        self.cv.poly(self._p(pts), on)

    def ellipse(self, cx, cy, rx, ry, on=True, angle=0.0):
        self.cv.ellipse(self.a2 - cx, cy, rx, ry, on, -angle)

    def rect(self, x0, y0, x1, y1, on=True):
        self.cv.rect(self.a2 - x1, y0, self.a2 - x0, y1, on)

    def line(self, pts, width, on=True):
        self.cv.line(self._p(pts), width, on)


# ---------------------------------------------------------------- printed background

def _hen(cv, x, y, on=True):
    """A perching hen facing right; (x, y) is the middle of her feet."""
    cv.ellipse(x - 2, y - 9, 11, 8, on)                                   # body
    cv.poly([(x - 12, y - 12), (x - 19, y - 21), (x - 16, y - 10), (x - 10, y - 6)], on)  # tail
    cv.poly([(x - 13, y - 14), (x - 17, y - 24), (x - 11, y - 15)], on)
    cv.ellipse(x + 8, y - 19, 5, 5, on)                                   # head
    cv.poly([(x + 4, y - 16), (x + 10, y - 14), (x + 7, y - 9)], on)      # neck
    cv.poly([(x + 12, y - 21), (x + 17, y - 19), (x + 12, y - 17)], on)   # beak
    for cx in (x + 5, x + 8, x + 11):                                     # comb
        cv.ellipse(cx, y - 24.5, 1.8, 2.2, on)
    cv.ellipse(x + 12, y - 15, 1.3, 2.2, on)                              # wattle
    cv.ellipse(x + 9, y - 20, 1.1, 1.1, not on)                           # eye
    cv.line(bezier((x - 8, y - 11), (x - 2, y - 5), (x + 4, y - 10)), 1.0, not on)  # wing
    cv.line([(x - 3, y - 2), (x - 4, y + 1)], 1.2, on)                    # legs
    cv.line([(x + 2, y - 2), (x + 3, y + 1)], 1.2, on)


def _roost(cv, hen_x, hen_y, board_from, board_to, on=True):
    """Nest box with its hen and the chute board the eggs roll down."""
    x, y = hen_x, hen_y
    cv.rect(x - 14, y + 1, x + 14, y + 3, on)                           # perch plank
    cv.line([(x - 11, y + 3), (x - 11, y + 9)], 1.2, on)
    cv.line([(x + 11, y + 3), (x + 11, y + 9)], 1.2, on)
    _hen(cv, x, y, on)
    (x0, y0), (x1, y1) = board_from, board_to
    cv.line([(x0, y0), (x1, y1)], 2.0, on)                               # chute board
    dx, dy = x1 - x0, y1 - y0
    n = max(2, int(math.hypot(dx, dy) // 9))
    for i in range(1, n):                                                 # rail studs under the board
        px, py = x0 + dx * i / n, y0 + dy * i / n
        cv.line([(px, py), (px - 0.8, py + 2.6)], 1.0, on)


def _tuft(cv, x, y, on=True):
    for dx, h in ((-2.5, 3.5), (0, 5.5), (2.5, 4)):
        cv.poly([(x + dx - 1.1, y), (x + dx * 1.6, y - h), (x + dx + 1.1, y)], on)


def _fence(cv, x0, x1, top, bottom, on=True):
    x = x0
    while x <= x1:
        cv.poly([(x - 1.3, bottom), (x - 1.3, top + 1.5), (x, top), (x + 1.3, top + 1.5), (x + 1.3, bottom)], on)
        x += 9
    cv.rect(x0 - 3, top + 6, x1 + 3, top + 7.4, on)
    cv.rect(x0 - 3, bottom - 7, x1 + 3, bottom - 5.6, on)


def printed_background(cv):
    """The picture printed on the glass: four roosts with their hens, fences and grass."""
    _roost(cv, 16, 64, (27, 65), (70, 94.5))
    _roost(cv, 15, 108, (26, 111), (68, 133.5))
    m = Mirror(cv, 157)
    _roost(m, 16, 62, (22, 66), (68, 93))
    _roost(m, 15, 108, (22, 110), (64, 136))
    _fence(cv, 4, 22, 118, 148)
    _fence(m, 4, 22, 118, 148)
    cv.rect(0, 173.5, 314, 174.6)                                         # ground line
    for x in (3, 36, 62, 92, 104, 168, 214, 232, 268, 300):
        _tuft(cv, x, 173.8)


# ---------------------------------------------------------------- small elements

def egg(cv, rects):
    x0 = min(r[0] for r in rects)
    y0 = min(r[1] for r in rects)
    x1 = max(r[0] + r[2] for r in rects)
    y1 = max(r[1] + r[3] for r in rects)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = x1 - x0, y1 - y0
    if abs(w - h) > 1:
        cv.ellipse(cx, cy, w / 2 - 0.2, h / 2 - 0.2)
    else:   # a round box: tilt the egg so that it still reads as an egg
        cv.ellipse(cx, cy, w / 2 - 0.6, h / 2 - 0.1, angle=0.6)
    cv.ellipse(cx - w * 0.16, cy - h * 0.18, 1.0, 1.3, on=False)        # shine


def chick_head(cv, x, y):
    """Miss mark: a chick's head in a 21 x 21 box at (x, y), looking left."""
    cv.ellipse(x + 11.5, y + 11.5, 8.6, 8.4)
    cv.poly([(x + 4, y + 10), (x + 0.2, y + 12.5), (x + 4, y + 15)])      # beak
    cv.line([(x + 3.8, y + 12.5), (x + 1.6, y + 12.5)], 0.8, on=False)
    cv.poly([(x + 10, y + 4), (x + 12, y + 0.3), (x + 13.2, y + 3.6), (x + 16, y + 1.2), (x + 15.8, y + 5)])  # tuft
    cv.ellipse(x + 8.4, y + 9.3, 1.9, 2.1, on=False)                      # eye
    cv.ellipse(x + 8.0, y + 9.6, 0.8, 0.9)
    cv.line(bezier((x + 14.5, y + 14), (x + 17, y + 17.5), (x + 20, y + 14.5)), 1.0, on=False)  # cheek feathers


def chick(cv, x, y, frame):
    """A running chick facing left; (x, y) is the top-left of its 15 x 18 body box."""
    cv.ellipse(x + 8.5, y + 10.5, 6.4, 5.4)                               # body
    cv.ellipse(x + 5.2, y + 4.6, 3.9, 3.9)                                # head
    cv.poly([(x + 1.8, y + 3.2), (x - 1.2, y + 4.8), (x + 1.8, y + 6.2)])  # beak
    cv.ellipse(x + 4.4, y + 3.8, 0.9, 0.9, on=False)                      # eye
    cv.poly([(x + 13.5, y + 7.5), (x + 16.2, y + 6), (x + 15, y + 10)])  # tail
    cv.line(bezier((x + 6.8, y + 9.5), (x + 9.5, y + 12.8), (x + 13, y + 10)), 0.9, on=False)  # wing
    legs = [
        [((x + 7, y + 15), (x + 5, y + 18.2), (x + 2.6, y + 18.2)), ((x + 10, y + 15), (x + 12.5, y + 17.8))],
        [((x + 7.5, y + 15), (x + 7.5, y + 18.3), (x + 5, y + 18.3)), ((x + 10, y + 15), (x + 10.5, y + 18.3), (x + 8.4, y + 18.3))],
    ][frame % 2]
    for leg in legs:
        cv.line(list(leg), 1.1)


def hatchling(cv, x, y):
    """First frame of the running chick: it jumps out of the broken egg."""
    cv.ellipse(x + 9, y + 9, 6.8, 6.0)
    cv.ellipse(x + 5.5, y + 3.8, 3.8, 3.6)
    cv.poly([(x + 2, y + 2.6), (x - 0.8, y + 4.2), (x + 2, y + 5.6)])
    cv.ellipse(x + 4.7, y + 3.2, 0.9, 0.9, on=False)
    cv.poly([(x + 12, y + 6), (x + 16.8, y + 2.4), (x + 15.4, y + 8.4)])  # wing flapping up
    cv.line(bezier((x + 7, y + 9), (x + 10, y + 12.5), (x + 14, y + 10)), 0.9, on=False)
    cv.line([(x + 8, y + 14.5), (x + 6.5, y + 17.6)], 1.1)
    cv.line([(x + 11, y + 14.5), (x + 13.8, y + 17.4), (x + 16.6, y + 18.7), (x + 19, y + 19.4)], 1.1)


def splat(cv, x, y, w, h):
    """A broken egg on the ground: a lobed, spattered blot."""
    cx, cy = x + w / 2, y + h - 6
    pts = []
    n = 40
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1 + 0.3 * math.sin(5 * a + 0.4) + 0.12 * math.sin(3 * a + 1.3)
        spike = 0.45 if i % 8 == 3 else 0.0
        pts.append((cx + (w / 2 - 3.0) * (r + spike) * math.cos(a) * 0.8, cy + 4.6 * (r + spike) * math.sin(a)))
    cv.poly(pts)
    cv.ellipse(cx + 1.5, cy - 0.6, 2.3, 1.8, on=False)                     # yolk
    cv.ellipse(cx + 1.5, cy - 0.6, 1.0, 0.8)
    cv.line([(cx - 6.5, cy + 0.5), (cx - 3.5, cy)], 0.8, on=False)
    for dx, dy, r in ((-7.0, -10.0, 1.5), (6.5, -10.5, 1.4), (-0.5, -13.5, 1.3), (9.5, -6.0, 1.0), (-10.0, -5.0, 0.9)):
        cv.ellipse(cx + dx, cy + dy, r, r)                                 # flying drops


def shell(cv, x, y, w, h, flip=False):
    """Half an egg shell with a jagged break, open side up."""
    top = y + h * 0.3
    rim = [(x, top), (x + w * 0.2, top - 2.8), (x + w * 0.42, top + 0.4), (x + w * 0.68, top - 2.9), (x + w, top)]
    cup = bezier((x + w, top), (x + w + 0.2, y + h + 0.9), (x - 0.2, y + h + 0.9), (x, top), n=14)
    pts = rim + cup[1:]
    inner = bezier((x + w - 2, top + 0.6), (x + w - 2, y + h - 1.6), (x + 2, y + h - 1.6), (x + 2, top + 0.6), n=10)
    if flip:
        pts = [(2 * x + w - px, py) for px, py in pts]
        inner = [(2 * x + w - px, py) for px, py in inner]
    cv.poly(pts)
    cv.poly(inner, on=False)


def text_label(cv, x, y, w, h, string):
    """Block capitals fitted to the box, as the labels printed in segment ink."""
    size = 40
    while size > 4:
        f = font("DejaVuSans-Bold.ttf", size * cv.ss // 4)
        l, t, r, b = f.getbbox(string)
        if (r - l) <= w * cv.ss - 1 and (b - t) <= h * cv.ss - 1:
            break
        size -= 1
    tw, th = (r - l) / cv.ss, (b - t) / cv.ss
    cv.text(x + (w - tw) / 2 - l / cv.ss, y + (h - th) / 2 - t / cv.ss, string, f)


def bell(cv, x, y):
    """The alarm bell, in the 14 x 18 box at (x, y)."""
    cv.ellipse(x + 7, y + 2, 1.9, 1.9)                                    # knob
    dome = bezier((x + 1, y + 14), (x + 2.2, y + 2.5), (x + 7, y + 3.2), (x + 12.2, y + 2.5), n=8)
    dome += bezier((x + 12.2, y + 2.5), (x + 11.8, y + 3), (x + 13, y + 14), n=4)[1:]
    cv.poly(dome + [(x + 14, y + 15.2), (x + 0, y + 15.2)])
    cv.line([(x + 3.2, y + 11), (x + 10.8, y + 11)], 0.8, on=False)
    cv.ellipse(x + 7, y + 16.6, 1.6, 1.4)                                 # clapper
    cv.line(bezier((x + 4.2, y + 6), (x + 3.2, y + 8), (x + 3.4, y + 9.5)), 0.8, on=False)


# ---------------------------------------------------------------- the hare

def hare(cv):
    """The hare sitting left of the clock, facing right."""
    cv.poly(bezier((70, 23), (64, 10), (64.5, 2.8), (69.5, 3.6), n=10) + bezier((69.5, 3.6), (74, 5), (75.5, 13), (75, 22), n=8))  # back ear
    cv.poly(bezier((77, 22), (76, 9), (79, 2.8), (83, 3.8), n=10) + bezier((83, 3.8), (86.5, 5.5), (85, 14), (82, 23), n=8))  # front ear
    cv.line(bezier((79.8, 8), (79.2, 13), (79.8, 19)), 0.9, on=False)
    cv.line(bezier((69, 8), (69.5, 13), (71, 18)), 0.9, on=False)
    cv.ellipse(81, 27.5, 9.6, 7.6)                                        # head
    cv.ellipse(90.5, 29.5, 6.6, 5.2)                                      # muzzle
    cv.ellipse(96.6, 28.2, 1.9, 1.6)                                      # nose
    cv.ellipse(84.6, 25.2, 2.1, 2.6, on=False)                            # eye
    cv.ellipse(85.3, 25.5, 1.0, 1.3)
    cv.line([(91.5, 32.6), (94, 31.4), (96.5, 32.2)], 0.8, on=False)      # mouth
    cv.line(bezier((73, 34.5), (80, 37.5), (89, 35.2)), 1.0, on=False)    # chin
    cv.ellipse(66, 48, 13.2, 12.4)                                        # haunch
    cv.ellipse(81, 45, 7.6, 10.2)                                         # chest
    cv.line(bezier((77, 40), (73, 47), (76, 56)), 1.0, on=False)          # the haunch's edge
    cv.poly([(83, 44), (89, 44), (90, 59.4), (93, 60), (93, 61.8), (83, 61.8)])  # front legs
    cv.line([(86, 49), (86.6, 60)], 0.9, on=False)
    cv.poly([(54, 56), (76, 55.5), (80, 58.5), (80, 61.8), (54, 61.8)])  # hind foot
    cv.ellipse(54.6, 45, 3.0, 3.6)                                        # tail
    cv.line([(86, 37.5), (94, 33), (100.6, 30.6)], 3.0)                   # the free arm, paw forward


def hare_arm_up(cv):
    cv.line([(99, 22.5), (104, 17.5), (110, 14.5), (115.5, 14)], 4.4)
    cv.ellipse(117.4, 14.8, 3.2, 3.2)                                     # paw raising the bell
    cv.line([(113, 16.2), (114.5, 14)], 0.7, on=False)


def hare_arm_down(cv):
    cv.line([(99, 41), (104, 48), (108, 54)], 4.2)
    cv.ellipse(109.5, 55.5, 3.0, 3.0)
    # the swung bell, tilted
    bx, by = 111.5, 58.5
    dome = [(bx - 1, by), (bx + 6, by - 1.5), (bx + 9.5, by + 3), (bx + 10.6, by + 11.5), (bx + 8.8, by + 14.4),
            (bx - 2.8, by + 14.2), (bx - 3.8, by + 12.4), (bx - 1.8, by + 4)]
    cv.poly(dome)
    cv.line([(bx - 1.2, by + 10.6), (bx + 8.2, by + 10.6)], 0.8, on=False)
    cv.ellipse(bx + 3.8, by + 15.6, 1.5, 1.3)


# ---------------------------------------------------------------- the wolf

def _wolf_head(cv):
    """Head of the wolf facing left (the right-hand wolf draws it mirrored)."""
    cv.ellipse(143.5, 95.5, 13.6, 12.6)                                   # skull
    cv.poly([(133, 88), (138.5, 77.2), (145, 86)])                        # ears
    cv.poly([(145, 84.5), (153.5, 77.2), (157.5, 92)])
    cv.poly([(139, 83.2), (139.2, 80), (142, 84.8)], on=False)
    cv.poly([(149.8, 84), (153, 80.5), (154.6, 87)], on=False)
    cv.poly([(134, 89), (124, 97), (118.2, 101), (117.4, 104.8), (121, 107), (131, 108), (142, 105)])  # snout
    cv.ellipse(119.6, 102.6, 2.6, 2.2)                                    # nose
    cv.line([(122.5, 106.6), (133, 104.2), (136, 101)], 0.9, on=False)    # mouth
    cv.poly([(122, 107), (131.5, 107.6), (126, 111.4), (121.5, 114.6), (120.6, 112)])  # jaw
    cv.poly([(125, 107.3), (126.5, 109.5), (128, 107.5)], on=False)       # fang
    cv.ellipse(137.6, 93.6, 2.6, 2.0, on=False)                           # eye
    cv.ellipse(136.8, 94.0, 1.1, 1.1)
    cv.line([(133.5, 90), (140.5, 89.8)], 1.0, on=False)                  # brow
    cv.poly([(150, 104), (158.4, 100), (155.6, 106), (159, 108), (152, 111)])  # cheek fur
    cv.line(bezier((146, 97), (149, 101), (147, 106)), 0.9, on=False)


def _wolf_body_left(cv):
    cv.poly([(121.2, 116.5), (127, 113), (149, 113), (151, 121), (124, 122.5)])  # neck and collar
    cv.poly([(127, 121), (151, 119), (157.6, 128), (157.6, 150), (152, 161), (131, 161), (121, 150),
             (118.6, 141.6), (118.4, 131), (123.4, 130.4), (126, 125)])  # striped shirt
    for y in (129, 137, 145):
        cv.line([(119.8 if y > 133 else 126, y), (157.2, y - 0.6)], 1.3, on=False)
    cv.ellipse(128.5, 124, 4.2, 4.2)                                      # shoulders the arms turn about
    cv.poly([(131, 152), (143, 156), (128, 163.5), (123, 166.5), (117, 163)])  # front leg
    cv.poly([(141, 152), (156, 152), (156.6, 164), (144, 164)])           # back leg
    cv.poly([(108.8, 164.2), (124, 163), (126, 170), (109, 170)])         # boots
    cv.poly([(142, 163.4), (158.6, 163.4), (158.8, 170), (140, 170)])
    cv.line([(110, 165.6), (124, 164.6)], 0.9, on=False)
    cv.poly([(153, 150), (160, 155), (164.8, 157), (164, 163.6), (158.8, 161.5), (155, 158)])  # tail
    cv.line([(158, 157.5), (162, 160)], 0.8, on=False)


def _basket(cv, x0, y0, x1, y1):
    """A woven basket with its rim at y0 between x0 and x1, bottom at y1."""
    cv.rect(x0, y0, x1, y0 + 2.6)
    inset = (x1 - x0) * 0.1
    body = [(x0 + 1, y0 + 3.6), (x1 - 1, y0 + 3.6), (x1 - inset, y1), (x0 + inset, y1)]
    cv.poly(body)
    # a lattice of gaps reads as wicker at this size
    step = 6.0
    x = x0 - (y1 - y0)
    while x < x1 + 2:
        cv.line([(x, y0 + 3.6), (x + (y1 - y0 - 3.6) * 0.8, y1)], 0.9, on=False)
        cv.line([(x + step / 2 + (y1 - y0 - 3.6) * 0.8, y0 + 3.6), (x + step / 2, y1)], 0.9, on=False)
        x += step
    cv.line([(x0 + inset, y1 - 1.4), (x1 - inset, y1 - 1.4)], 1.4)


def wolf_lower_left(cv):
    _basket(cv, 75.5, 141, 104, 158.6)
    _wolf_head(cv)
    _wolf_body_left(cv)
    cv.line([(127, 125), (114, 130), (104, 139)], 5.4)                    # arms down to the left
    cv.line([(119, 133), (111, 137), (101.5, 143)], 4.0)
    cv.ellipse(101, 141.6, 3.3, 3.0)


def wolf_upper_left(cv):
    _basket(cv, 78.6, 98, 107, 115.4)
    _wolf_head(cv)
    _wolf_body_left(cv)
    cv.line([(125.5, 122), (117, 116.5), (110, 107)], 5.6)                # arms raised to the left
    cv.line([(122, 120), (113, 113), (106, 110)], 3.6)
    cv.ellipse(108.5, 105.6, 3.3, 3.0)


def _wolf_body_right(cv):
    cv.poly([(179, 113), (199, 113), (200, 121), (178, 121)])             # neck
    cv.poly([(166, 121), (196.5, 119.6), (196.8, 144), (201.6, 147.5), (200, 155.6), (167, 155.6),
             (161.5, 149), (159.5, 138), (161.5, 127)])                                     # striped shirt
    for y in (129, 137, 145):
        cv.line([(160, y), (196.4 if y < 143 else 202, y - 0.5)], 1.3, on=False)
    cv.ellipse(197, 124, 4.5, 4.5)                                        # shoulders the arms turn about
    cv.poly([(158.2, 140), (165, 134), (167.5, 150), (163, 155.6), (158.2, 155.6)])  # tail
    cv.line([(160, 146), (164, 142)], 0.8, on=False)
    cv.poly([(175.6, 152), (189, 152), (187.6, 165), (177.4, 165)])       # trouser legs
    cv.poly([(190.4, 152), (201, 152), (199.6, 165), (190.6, 165)])
    cv.line([(167, 150.6), (200.6, 150.6)], 1.0, on=False)                # belt line
    cv.poly([(175.4, 164.4), (186.6, 164.4), (189, 166.6), (189, 170.8), (175.4, 170.8)])  # boots, toes right
    cv.poly([(190, 164.4), (199.4, 164.4), (203.9, 167), (203.9, 170.8), (190, 170.8)])
    cv.line([(176.6, 166.4), (187, 166.4)], 0.9, on=False)
    cv.line([(191, 166.4), (200.4, 166.4)], 0.9, on=False)


def wolf_lower_right(cv):
    _basket(cv, 209, 142.5, 241.6, 160.5)
    _mirrored_head(cv)
    _wolf_body_right(cv)
    cv.line([(196, 126), (206, 133), (217, 141)], 5.2)                    # arms down to the right
    cv.line([(197.5, 134), (208, 140), (219.5, 144.5)], 4.0)
    cv.ellipse(219.5, 142.6, 3.3, 3.0)


def wolf_upper_right(cv):
    _basket(cv, 213, 99.2, 246.6, 118.5)
    _mirrored_head(cv)
    _wolf_body_right(cv)
    cv.line([(197, 123), (207, 121), (214, 112), (216, 106)], 5.2)        # arms raised to the right
    cv.line([(199, 124), (210, 122.5), (218.5, 113)], 3.6)
    cv.ellipse(216, 105.4, 3.3, 3.0)


def _mirrored_head(cv):
    """The right-hand wolf looks the other way."""
    _wolf_head(Mirror(cv, 163.5))


# ---------------------------------------------------------------- clock figures

SEGMENTS = {  # which of a..g each digit lights
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def seven_segment(cv, x, y, w, h, segs, t=3.6):
    """Bevelled seven-segment figure in the box (x, y, w, h)."""
    g = 0.7          # gap between segments
    l, r = x + 1.2, x + w - 1.2
    top, bot = y + 1.2, y + h - 1.2
    mid = (top + bot) / 2

    def hseg(yc, x0, x1):
        ht = t / 2
        cv.poly([(x0 + g, yc), (x0 + g + ht, yc - ht), (x1 - g - ht, yc - ht), (x1 - g, yc), (x1 - g - ht, yc + ht), (x0 + g + ht, yc + ht)])

    def vseg(xc, y0, y1):
        ht = t / 2
        cv.poly([(xc, y0 + g), (xc + ht, y0 + g + ht), (xc + ht, y1 - g - ht), (xc, y1 - g), (xc - ht, y1 - g - ht), (xc - ht, y0 + g + ht)])

    lx, rx = l + t / 2, r - t / 2
    ty, by = top + t / 2, bot - t / 2
    if "a" in segs:
        hseg(ty, lx, rx)
    if "g" in segs:
        hseg(mid, lx, rx)
    if "d" in segs:
        hseg(by, lx, rx)
    if "f" in segs:
        vseg(lx, ty, mid)
    if "b" in segs:
        vseg(rx, ty, mid)
    if "e" in segs:
        vseg(lx, mid, by)
    if "c" in segs:
        vseg(rx, mid, by)


def digit(cv, x, y, d):
    seven_segment(cv, x, y, 17, 32, SEGMENTS[d])


def narrow_one(cv, x, y):
    """The hour tens figure: only a one fits its 7-pixel column."""
    seven_segment(cv, x - 10, y - 1, 17, 32, "bc")


def colon(cv, x, y):
    cv.rect(x + 2, y + 3, x + 6, y + 7)
    cv.rect(x + 2, y + 12, x + 6, y + 16)
