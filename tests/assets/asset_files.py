"""Reading the committed assets for the asset checks: BMP pixels, the layout tables and X files."""
import json
import os
import re
import struct

import numpy as np

ROOT = os.environ.get("EGGCATCH_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = json.load(open(os.path.join(ROOT, "tools", "tables.json"), encoding="utf-8"))


def path(*parts):
    return os.path.join(ROOT, *parts)


def bitmap_path(name):
    return path("resources", "bitmaps", name + ".bmp")


class Bmp:
    """An uncompressed BMP file: header fields and, for 24-bit files, an (h, w, 3) RGB array."""

    def __init__(self, file_name):
        with open(file_name, "rb") as f:
            self.data = f.read()
        d = self.data
        self.magic = d[:2]
        self.file_size, self.offset = struct.unpack_from("<I", d, 2)[0], struct.unpack_from("<I", d, 10)[0]
        self.info_size, self.width, self.height, self.planes, self.bpp, self.compression = struct.unpack_from("<IiiHHI", d, 14)
        if self.bpp == 24 and self.compression == 0:
            w, h = self.width, abs(self.height)
            stride = (w * 3 + 3) & ~3
            rows = np.frombuffer(d, dtype=np.uint8, count=stride * h, offset=self.offset).reshape(h, stride)
            img = rows[:, : w * 3].reshape(h, w, 3)[:, :, ::-1]
            self.rgb = img[::-1] if self.height > 0 else img
            self.pixel_bytes = stride * h


def sheet(n):
    return Bmp(bitmap_path(f"DISPLAY{n}")).rgb.astype(np.int32)


def sprites():
    """(name, [(x, y, w, h), ...]) per slot, in LCD coordinates."""
    return [(s["name"], [(r["x"], r["y"], r["w"], r["h"]) for r in s["rects"]]) for s in TABLES["sprites"]]


def rect_mask(rects, shape=(198, 314)):
    m = np.zeros(shape, dtype=bool)
    for x, y, w, h in rects:
        m[y:y + h, x:x + w] = True
    return m


# ---------------------------------------------------------------- X files (text format)

_TOKEN = re.compile(r'"[^"]*"|[{};,]|[^\s{};,"]+')


class XObject:
    def __init__(self, kind, name):
        self.kind, self.name, self.values, self.children = kind, name, [], []

    def child(self, kind):
        found = [c for c in self.children if c.kind == kind]
        return found[0] if found else None


def _tokens(text):
    text = re.sub(r"(//|#)[^\n]*", "", text)
    return [t for t in _TOKEN.findall(text) if t not in (";", ",")]


def parse_x(text):
    """The data objects of a text X file as a tree; raises ValueError when it is malformed."""
    lines = text.split("\n", 1)
    if lines[0].strip() != "xof 0303txt 0032":
        raise ValueError("not a text X file of version 3.3 with 32-bit floats")
    toks = _tokens(lines[1])
    pos = 0

    def obj():
        nonlocal pos
        kind = toks[pos]
        pos += 1
        name = None
        if toks[pos] != "{":
            name = toks[pos]
            pos += 1
        if toks[pos] != "{":
            raise ValueError(f"expected '{{' after {kind}")
        pos += 1
        o = XObject(kind, name)
        while toks[pos] != "}":
            t = toks[pos]
            if t.startswith('"'):
                o.values.append(t[1:-1])
                pos += 1
            elif re.fullmatch(r"[-+0-9.eE]+", t):
                o.values.append(float(t))
                pos += 1
            else:
                o.children.append(obj())
        pos += 1
        return o

    objects = []
    while pos < len(toks):
        objects.append(obj())
    return objects


class XMesh:
    """The mesh of a file: positions, faces, normals, texture coordinates and materials."""

    def __init__(self, file_name):
        with open(file_name, encoding="ascii") as f:
            objects = parse_x(f.read())
        meshes = [o for o in objects if o.kind == "Mesh"]
        if len(meshes) != 1:
            raise ValueError("expected exactly one mesh")
        m = meshes[0]
        v = m.values
        n = int(v[0])
        self.pos = np.array(v[1:1 + 3 * n]).reshape(n, 3)
        self.faces = _faces(v[1 + 3 * n:])
        nm = m.child("MeshNormals").values
        nn = int(nm[0])
        self.nrm = np.array(nm[1:1 + 3 * nn]).reshape(nn, 3)
        self.normal_faces = _faces(nm[1 + 3 * nn:])
        tc = m.child("MeshTextureCoords").values
        self.uv = np.array(tc[1:1 + 2 * int(tc[0])]).reshape(int(tc[0]), 2)
        ml = m.child("MeshMaterialList")
        self.material_count = int(ml.values[0])
        self.face_materials = [int(x) for x in ml.values[2:2 + int(ml.values[1])]]
        self.declared_material_faces = int(ml.values[1])
        self.materials = []
        for mat in ml.children:
            tex = mat.child("TextureFilename")
            self.materials.append({"name": mat.name, "kind": mat.kind, "values": mat.values,
                                   "texture": tex.values[0] if tex else None})


def _faces(values):
    count = int(values[0])
    faces, i = [], 1
    for _ in range(count):
        k = int(values[i])
        faces.append([int(x) for x in values[i + 1:i + 1 + k]])
        i += 1 + k
    if i != len(values):
        raise ValueError("face list length does not match its count")
    return faces
