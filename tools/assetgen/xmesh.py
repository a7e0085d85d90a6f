"""The console model: the body with its LCD window and button holes, and the seven buttons, as text X files."""
import math

import console_layout as cl
import textures as tx


class Material:
    def __init__(self, name, colour, texture=None, power=12.0, specular=(0.25, 0.25, 0.25)):
        self.name, self.colour, self.texture, self.power, self.specular = name, colour, texture, power, specular


class MeshBuilder:
    """Triangles with one normal and one texture coordinate per vertex, and a material per face."""

    def __init__(self, name, materials):
        self.name, self.materials = name, materials
        self.pos, self.nrm, self.uv, self.faces = [], [], [], []

    def vertex(self, p, n, uv):
        self.pos.append(tuple(p))
        ln = math.sqrt(sum(c * c for c in n)) or 1.0
        self.nrm.append(tuple(c / ln for c in n))
        self.uv.append(tuple(uv))
        return len(self.pos) - 1

    def tri(self, a, b, c, material):
        """Adds a triangle wound so that its front faces along the vertex normals (clockwise seen from the front)."""
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        n = [self.nrm[a][i] + self.nrm[b][i] + self.nrm[c][i] for i in range(3)]
        area2 = sum(c * c for c in cross)
        if area2 < 1e-18:
            return
        if sum(cross[i] * n[i] for i in range(3)) < 0:
            b, c = c, b
        self.faces.append((a, b, c, material))

    def quad(self, a, b, c, d, material):
        """a-b-c-d in order round the quad."""
        self.tri(a, b, c, material)
        self.tri(a, c, d, material)

    def to_x(self):
        f = lambda v: f"{v:.6f}"
        out = ["xof 0303txt 0032", "", f"Mesh {self.name} {{", f"  {len(self.pos)};"]
        out += [f"  {f(x)};{f(y)};{f(z)};{',' if i < len(self.pos) - 1 else ';'}" for i, (x, y, z) in enumerate(self.pos)]
        out.append(f"  {len(self.faces)};")
        out += [f"  3;{a},{b},{c};{',' if i < len(self.faces) - 1 else ';'}" for i, (a, b, c, _) in enumerate(self.faces)]
        out += ["", "  MeshNormals {", f"    {len(self.nrm)};"]
        out += [f"    {f(x)};{f(y)};{f(z)};{',' if i < len(self.nrm) - 1 else ';'}" for i, (x, y, z) in enumerate(self.nrm)]
        out.append(f"    {len(self.faces)};")
        out += [f"    3;{a},{b},{c};{',' if i < len(self.faces) - 1 else ';'}" for i, (a, b, c, _) in enumerate(self.faces)]
        out += ["  }", "", "  MeshTextureCoords {", f"    {len(self.uv)};"]
        out += [f"    {f(u)};{f(v)};{',' if i < len(self.uv) - 1 else ';'}" for i, (u, v) in enumerate(self.uv)]
        out += ["  }", "", "  MeshMaterialList {", f"    {len(self.materials)};", f"    {len(self.faces)};"]
        out += [f"    {m}{',' if i < len(self.faces) - 1 else ';'}" for i, (_, _, _, m) in enumerate(self.faces)]
        for m in self.materials:
            r, g, b = m.colour
            sr, sg, sb = m.specular
            out += [f"    Material {m.name} {{", f"      {f(r)};{f(g)};{f(b)};{f(1.0)};;", f"      {f(m.power)};",
                    f"      {f(sr)};{f(sg)};{f(sb)};;", f"      {f(0.0)};{f(0.0)};{f(0.0)};;"]
            if m.texture:
                out.append(f'      TextureFilename {{ "{m.texture}"; }}')
            out.append("    }")
        out += ["  }", "}", ""]
        return "\n".join(out)


# ---------------------------------------------------------------- geometry helpers

def rounded_rect(hw, hh, r, per_corner=12):
    """Outline of a rounded rectangle, counter-clockwise seen from the front (+y), as (x, z) points."""
    pts = []
    for cx, cz, a0 in ((hw - r, hh - r, 0), (-hw + r, hh - r, 90), (-hw + r, -hh + r, 180), (hw - r, -hh + r, 270)):
        for i in range(per_corner + 1):
            a = math.radians(a0 + 90 * i / per_corner)
            pts.append((cx + r * math.cos(a), cz + r * math.sin(a)))
    return pts


def clip_convex(poly, clip):
    """Sutherland-Hodgman: the part of polygon `poly` inside the convex counter-clockwise polygon `clip`."""
    out = poly
    n = len(clip)
    for i in range(n):
        (ax, az), (bx, bz) = clip[i], clip[(i + 1) % n]
        inside = lambda p: (bx - ax) * (p[1] - az) - (bz - az) * (p[0] - ax) >= -1e-12
        src, out = out, []
        if not src:
            break
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            pin, qin = inside(p), inside(q)
            if pin:
                out.append(p)
            if pin != qin:
                dx, dz = q[0] - p[0], q[1] - p[1]
                den = (bx - ax) * dz - (bz - az) * dx
                t = -((bx - ax) * (p[1] - az) - (bz - az) * (p[0] - ax)) / den
                out.append((p[0] + t * dx, p[1] + t * dz))
    dedup = []
    for p in out:
        if not dedup or abs(p[0] - dedup[-1][0]) > 1e-9 or abs(p[1] - dedup[-1][1]) > 1e-9:
            dedup.append(p)
    if len(dedup) > 1 and abs(dedup[0][0] - dedup[-1][0]) < 1e-9 and abs(dedup[0][1] - dedup[-1][1]) < 1e-9:
        dedup.pop()
    return dedup


def refine_outline(outline, xs, zs):
    """Inserts the points where grid lines cross the outline, so face cells and the rim share vertices."""
    out = []
    n = len(outline)
    for i in range(n):
        p, q = outline[i], outline[(i + 1) % n]
        out.append(p)
        cuts = []
        for x in xs:
            if (p[0] - x) * (q[0] - x) < 0:
                cuts.append((x - p[0]) / (q[0] - p[0]))
        for z in zs:
            if (p[1] - z) * (q[1] - z) < 0:
                cuts.append((z - p[1]) / (q[1] - p[1]))
        for t in sorted(cuts):
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def outline_normal(x, z):
    hw, hh, r = cl.FACE_HALF_W, cl.FACE_HALF_H, cl.FACE_CORNER
    cx = max(-(hw - r), min(hw - r, x))
    cz = max(-(hh - r), min(hh - r, z))
    dx, dz = x - cx, z - cz
    ln = math.hypot(dx, dz)
    return (dx / ln, dz / ln)


# ---------------------------------------------------------------- the body

BODY_MATERIALS = [
    Material("Faceplate", (1.0, 1.0, 1.0), "FACEPLATE.BMP", power=20.0, specular=(0.35, 0.35, 0.35)),
    Material("Screen", (1.0, 1.0, 1.0), "DISPLAY1.BMP", power=40.0, specular=(0.15, 0.15, 0.15)),
    Material("Shell", (1.0, 1.0, 1.0), "STOJANEK.BMP", power=16.0, specular=(0.3, 0.3, 0.3)),
    Material("Recess", (0.13, 0.13, 0.15), None, power=4.0, specular=(0.05, 0.05, 0.05)),
]
FACE, SCREEN, SHELL, RECESS = range(4)


def _hole_squares():
    """Each button hole sits in a square of the face that is meshed as a ring."""
    out = []
    for _, _, (cx, cz), _, hole in cl.BUTTONS:
        s = 0.45 if hole > 0.2 else 0.17
        out.append((cx, cz, hole, s))
    return out


def _grid():
    xs = {-cl.FACE_HALF_W, cl.FACE_HALF_W, cl.LCD_X0, cl.LCD_X1, -(cl.FACE_HALF_W - cl.FACE_CORNER), cl.FACE_HALF_W - cl.FACE_CORNER}
    zs = {-cl.FACE_HALF_H, cl.FACE_HALF_H, cl.LCD_Z0, cl.LCD_Z1, -(cl.FACE_HALF_H - cl.FACE_CORNER), cl.FACE_HALF_H - cl.FACE_CORNER}
    for cx, cz, _, s in _hole_squares():
        xs |= {cx - s, cx + s}
        zs |= {cz - s, cz + s}
    return sorted(xs), sorted(zs)


def _face_vertex(mb, x, z):
    return mb.vertex((x, cl.FRONT_Y, z), (0, 1, 0), cl.face_uv(x, z))


def _front_face(mb, xs, zs, outline):
    squares = _hole_squares()
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            x0, x1, z0, z1 = xs[i], xs[i + 1], zs[j], zs[j + 1]
            mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
            if cl.LCD_X0 < mx < cl.LCD_X1 and cl.LCD_Z0 < mz < cl.LCD_Z1:
                continue
            if any(abs(mx - cx) < s and abs(mz - cz) < s for cx, cz, _, s in squares):
                continue
            poly = clip_convex([(x0, z0), (x1, z0), (x1, z1), (x0, z1)], outline)
            if len(poly) < 3:
                continue
            idx = [_face_vertex(mb, x, z) for x, z in poly]
            for k in range(1, len(idx) - 1):
                mb.tri(idx[0], idx[k], idx[k + 1], FACE)


def _square_point(cx, cz, s, a):
    dx, dz = math.cos(a), math.sin(a)
    t = s / max(abs(dx), abs(dz))
    return (cx + dx * t, cz + dz * t)


def hole_angles(cx, cz, s, xs, zs, n=48):
    """Angles of the ring vertices of a hole: an even spread plus every grid point on its square."""
    angles = {2 * math.pi * k / n for k in range(n)}
    pts = [(cx + sx * s, cz + sz * s) for sx in (-1, 1) for sz in (-1, 1)]
    pts += [(x, cz + sz * s) for x in xs if cx - s < x < cx + s for sz in (-1, 1)]
    pts += [(cx + sx * s, z) for z in zs if cz - s < z < cz + s for sx in (-1, 1)]
    for x, z in pts:
        angles.add(math.atan2(z - cz, x - cx) % (2 * math.pi))
    ordered = []
    for a in sorted(angles):
        if not ordered or a - ordered[-1] > 1e-9:
            ordered.append(a)
    return ordered


def _holes(mb, xs, zs):
    for cx, cz, r, s in _hole_squares():
        angles = hole_angles(cx, cz, s, xs, zs)
        n = len(angles)
        outer = [_face_vertex(mb, *_square_point(cx, cz, s, a)) for a in angles]
        ring = [(cx + r * math.cos(a), cz + r * math.sin(a)) for a in angles]
        inner = [_face_vertex(mb, x, z) for x, z in ring]
        for k in range(n):
            k2 = (k + 1) % n
            mb.quad(outer[k], outer[k2], inner[k2], inner[k], FACE)
        # the hole's wall and floor
        y_top, y_bot = cl.FRONT_Y, cl.FRONT_Y - cl.HOLE_DEPTH
        top = [mb.vertex((x, y_top, z), (cx - x, 0, cz - z), (0, 0)) for x, z in ring]
        bot = [mb.vertex((x, y_bot, z), (cx - x, 0, cz - z), (0, 0)) for x, z in ring]
        for k in range(n):
            k2 = (k + 1) % n
            mb.quad(top[k], top[k2], bot[k2], bot[k], RECESS)
        centre = mb.vertex((cx, y_bot, cz), (0, 1, 0), (0, 0))
        floor = [mb.vertex((x, y_bot, z), (0, 1, 0), (0, 0)) for x, z in ring]
        for k in range(n):
            mb.tri(centre, floor[k], floor[(k + 1) % n], RECESS)


def _lcd(mb, xs, zs):
    x0, x1, z0, z1 = cl.LCD_X0, cl.LCD_X1, cl.LCD_Z0, cl.LCD_Z1
    y_face, y_glass = cl.FRONT_Y, cl.FRONT_Y - cl.LCD_DEPTH
    u0, v0, u1, v1 = cl.LCD_UV
    a = mb.vertex((x0, y_glass, z1), (0, 1, 0), (u0, v0))
    b = mb.vertex((x1, y_glass, z1), (0, 1, 0), (u1, v0))
    c = mb.vertex((x1, y_glass, z0), (0, 1, 0), (u1, v1))
    d = mb.vertex((x0, y_glass, z0), (0, 1, 0), (u0, v1))
    mb.quad(a, b, c, d, SCREEN)
    inner_x = [x for x in xs if x0 < x < x1]
    inner_z = [z for z in zs if z0 < z < z1]
    edges = [  # the wall's points along each window edge, with the wall's inward normal
        ([(x, z1) for x in [x0] + inner_x + [x1]], (0, 0, -1)),
        ([(x, z0) for x in [x0] + inner_x + [x1]], (0, 0, 1)),
        ([(x0, z) for z in [z0] + inner_z + [z1]], (1, 0, 0)),
        ([(x1, z) for z in [z0] + inner_z + [z1]], (-1, 0, 0)),
    ]
    for pts, n in edges:
        for k in range(len(pts) - 1):
            (xa, za), (xb, zb) = pts[k], pts[k + 1]
            p = mb.vertex((xa, y_face, za), n, (0, 0))
            q = mb.vertex((xb, y_face, zb), n, (0, 0))
            r = mb.vertex((xb, y_glass, zb), n, (0, 0))
            s = mb.vertex((xa, y_glass, za), n, (0, 0))
            mb.quad(p, q, r, s, RECESS)


def _shell(mb, outline):
    """Rounded rim from the face round to the back, and the flat back."""
    e = cl.EDGE
    steps = 4
    profile = []   # (outward offset, y, normal outward part, normal y part)
    for i in range(steps + 1):
        t = math.pi / 2 * i / steps
        profile.append((e * math.sin(t), cl.FRONT_Y - e + e * math.cos(t), math.sin(t), math.cos(t)))
    for i in range(steps, -1, -1):
        t = math.pi / 2 * i / steps
        profile.append((e * math.sin(t), cl.BACK_Y + e - e * math.cos(t), math.sin(t), -math.cos(t)))
    n = len(outline)
    lengths = [0.0]
    for k in range(n):
        (xa, za), (xb, zb) = outline[k], outline[(k + 1) % n]
        lengths.append(lengths[-1] + math.hypot(xb - xa, zb - za))
    total = lengths[-1]
    rings = []
    for k in range(n + 1):
        x, z = outline[k % n]
        nx, nz = outline_normal(x, z)
        u = lengths[k] / total
        ring = []
        for j, (off, y, sn, cn) in enumerate(profile):
            v = (tx.BACK_ROWS + (tx.SHELL_H - tx.BACK_ROWS) * j / (len(profile) - 1)) / tx.SHELL_H
            ring.append(mb.vertex((x + nx * off, y, z + nz * off), (nx * sn, cn, nz * sn), (u, v)))
        rings.append(ring)
    for k in range(n):
        for j in range(len(profile) - 1):
            mb.quad(rings[k][j], rings[k + 1][j], rings[k + 1][j + 1], rings[k][j + 1], SHELL)
    def back_uv(x, z):
        u, v = tx.back_to_texel(x, z)
        return u / tx.SHELL_W, v / tx.SHELL_H
    centre = mb.vertex((0, cl.BACK_Y, 0), (0, -1, 0), back_uv(0, 0))
    back = [mb.vertex((x, cl.BACK_Y, z), (0, -1, 0), back_uv(x, z)) for x, z in outline]
    for k in range(n):
        mb.tri(centre, back[k], back[(k + 1) % n], SHELL)


def body():
    mb = MeshBuilder("Console", BODY_MATERIALS)
    xs, zs = _grid()
    outline = refine_outline(rounded_rect(cl.FACE_HALF_W, cl.FACE_HALF_H, cl.FACE_CORNER), xs, zs)
    _front_face(mb, xs, zs, outline)
    _holes(mb, xs, zs)
    _lcd(mb, xs, zs)
    _shell(mb, outline)
    _feet(mb)
    return mb


FOOT_R, FOOT_HEIGHT = 0.2, 0.06


def _feet(mb):
    """Four rubber feet standing off the back, so the console lies on them and not on its shell."""
    n = 16
    angles = [2 * math.pi * k / n for k in range(n)]
    for fx, fz in tx.FEET:
        y0, y1 = cl.BACK_Y + 0.01, cl.BACK_Y - FOOT_HEIGHT
        top = mb.vertex((fx, y1, fz), (0, -1, 0), (0, 0))
        rim = [mb.vertex((fx + FOOT_R * 0.85 * math.cos(a), y1, fz + FOOT_R * 0.85 * math.sin(a)), (0, -1, 0), (0, 0))
               for a in angles]
        for k in range(n):
            mb.tri(top, rim[(k + 1) % n], rim[k], RECESS)
        side_top = [mb.vertex((fx + FOOT_R * 0.85 * math.cos(a), y1, fz + FOOT_R * 0.85 * math.sin(a)),
                              (math.cos(a), -0.5, math.sin(a)), (0, 0)) for a in angles]
        side_bottom = [mb.vertex((fx + FOOT_R * math.cos(a), y0, fz + FOOT_R * math.sin(a)),
                                 (math.cos(a), -0.5, math.sin(a)), (0, 0)) for a in angles]
        for k in range(n):
            mb.quad(side_bottom[k], side_bottom[(k + 1) % n], side_top[(k + 1) % n], side_top[k], RECESS)


# ---------------------------------------------------------------- the buttons

def button(name, cx, cz, radius, small):
    mb = MeshBuilder(name, [Material("Button", (1.0, 1.0, 1.0), "TLACITKA.BMP", power=24.0, specular=(0.4, 0.4, 0.4))])
    centre_uv = tx.SMALL_CAP_CENTRE if small else tx.WOLF_CAP_CENTRE
    side_uv = tx.SMALL_SIDE_UV if small else tx.WOLF_SIDE_UV
    ru, rv = tx.CAP_UV_RADIUS
    bevel = 0.02 if small else 0.035
    y_top = cl.FRONT_Y + cl.BUTTON_TOP
    y_bot = cl.FRONT_Y - cl.BUTTON_BOTTOM
    n = 40
    angles = [2 * math.pi * k / n for k in range(n)]
    cap_uv = lambda x, z: (centre_uv[0] + (x - cx) / radius * ru, centre_uv[1] - (z - cz) / radius * rv)
    # profile from the cap's edge over the bevel down the side: (radius, y, normal radial part, normal y part)
    profile = []
    for i in range(4):
        t = math.pi / 2 * i / 3
        profile.append((radius - bevel + bevel * math.sin(t), y_top - bevel + bevel * math.cos(t), math.sin(t), math.cos(t)))
    profile.append((radius, y_bot, 1.0, 0.0))
    top_centre = mb.vertex((cx, y_top, cz), (0, 1, 0), cap_uv(cx, cz))
    cap = []
    for a in angles:
        x, z = cx + (radius - bevel) * math.cos(a), cz + (radius - bevel) * math.sin(a)
        cap.append(mb.vertex((x, y_top, z), (0, 1, 0), cap_uv(x, z)))
    for k in range(n):
        mb.tri(top_centre, cap[k], cap[(k + 1) % n], 0)
    rings = []
    for j, (r, y, sn, cn) in enumerate(profile):
        ring = []
        for a in angles:
            x, z = cx + r * math.cos(a), cz + r * math.sin(a)
            uv = cap_uv(x, z) if j == 0 else side_uv
            ring.append(mb.vertex((x, y, z), (math.cos(a) * sn, cn, math.sin(a) * sn), uv))
        rings.append(ring)
    for j in range(len(profile) - 1):
        for k in range(n):
            k2 = (k + 1) % n
            mb.quad(rings[j][k], rings[j][k2], rings[j + 1][k2], rings[j + 1][k], 0)
    bottom_centre = mb.vertex((cx, y_bot, cz), (0, -1, 0), side_uv)
    bottom = [mb.vertex((cx + radius * math.cos(a), y_bot, cz + radius * math.sin(a)), (0, -1, 0), side_uv) for a in angles]
    for k in range(n):
        mb.tri(bottom_centre, bottom[k], bottom[(k + 1) % n], 0)
    return mb


def buttons():
    """(file name, mesh) for the seven buttons."""
    out = []
    for fname, label, (cx, cz), radius, _ in cl.BUTTONS:
        name = "Button" + "".join(w.capitalize() for w in label.split())
        out.append((fname, button(name, cx, cz, radius, small=radius < 0.2)))
    return out
