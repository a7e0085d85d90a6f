#!/usr/bin/env python3
"""Writes the starting corpora of the fuzz targets into fuzz/corpus/<target>/: small valid files of every kind the
readers accept, plus near misses. Run from anywhere; the output is committed."""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode("latin-1") if isinstance(data, str) else data)


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def wave(channels, rate, bits, samples, tag=1, extra=b"", fmt_size=None):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    if fmt_size is None and extra:
        fmt += struct.pack("<H", len(extra)) + extra
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"LIST", b"INFOjunk") + chunk(b"data", samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def waves():
    seeds = {
        "mono8.wav": wave(1, 11025, 8, bytes(range(0, 256, 8))),
        "stereo16.wav": wave(2, 22050, 16, struct.pack("<8h", 0, 1000, -1000, 32767, -32768, 5, 6, 7)),
        "extra.wav": wave(1, 8000, 16, b"\1\0\2\0", tag=2, extra=b"\xAA\xBB\xCC\xDD"),
        "empty_data.wav": wave(1, 8000, 8, b""),
        "short.wav": wave(1, 8000, 8, b"abcdef")[:30],
    }
    for name in ("V3", "V4"):
        path = os.path.join(RESOURCES, "sounds", name + ".wav")
        if os.path.exists(path):
            seeds[name + ".wav"] = open(path, "rb").read()
    for name, data in seeds.items():
        put("wave_file_fuzzer", name, data)
        put("wave_resource_fuzzer", name, data)


def bmp(width, height, bits, pixels, palette=b"", top_down=False, compression=0, file_header=True):
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, compression,
                       len(pixels), 2835, 2835, len(palette) // 4, 0)
    dib = info + palette + pixels
    if not file_header:
        return dib
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + len(palette)) + dib


def rows(width, height, bits, value):
    stride = ((width * bits + 31) // 32) * 4
    return bytes((value + i) & 0xFF for i in range(stride * height))


def bitmaps():
    gray = b"".join(struct.pack("<BBBB", i, i, i, 0) for i in range(256))
    seeds = {
        "rgb24.bmp": bmp(3, 2, 24, rows(3, 2, 24, 10)),
        "rgb32_topdown.bmp": bmp(2, 2, 32, rows(2, 2, 32, 50), top_down=True),
        "pal8.bmp": bmp(5, 3, 8, rows(5, 3, 8, 0), gray),
        "pal4.bmp": bmp(7, 2, 4, rows(7, 2, 4, 3), gray[:64]),
        "pal1.bmp": bmp(9, 2, 1, rows(9, 2, 1, 0x55), gray[:8]),
        "dib24.bmp": bmp(2, 2, 24, rows(2, 2, 24, 1), file_header=False),
        "rle8.bmp": bmp(4, 1, 8, b"\x04\x01\x00\x01", gray, compression=1),
    }
    path = os.path.join(RESOURCES, "bitmaps", "STOJANEK.bmp")
    if os.path.exists(path):
        seeds["STOJANEK.bmp"] = open(path, "rb").read()
    for name, data in seeds.items():
        put("bmp_texture_fuzzer", name, data)


def xfiles():
    triangle = """xof 0303txt 0032
Mesh Tri {
  4;
  0.0;0.0;0.0;,
  1.0;0.0;0.0;,
  0.0;1.0;0.0;,
  1.0;1.0;0.0;;
  2;
  3;0,1,2;,
  3;1,3,2;;
  MeshNormals {
    1;
    0.0;0.0;1.0;;
    2;
    3;0,0,0;,
    3;0,0,0;;
  }
  MeshTextureCoords {
    4;
    0.0;0.0;,
    1.0;0.0;,
    0.0;1.0;,
    1.0;1.0;;
  }
  MeshMaterialList {
    2;
    2;
    0,
    1;
    Material Red {
      1.0;0.0;0.0;1.0;;
      12.0;
      0.25;0.25;0.25;;
      0.0;0.0;0.0;;
      TextureFilename { "pal8.bmp"; }
    }
    Material Blue {
      0.0;0.0;1.0;0.5;;
      4.0;
      0.0;0.0;0.0;;
      0.0;0.0;0.0;;
    }
  }
}
"""
    put("x_mesh_fuzzer", "triangles.x", triangle)
    put("x_mesh_fuzzer", "bad_index.x", triangle.replace("3;1,3,2;;", "3;1,9,2;;"))
    put("x_mesh_fuzzer", "no_materials.x", triangle.split("  MeshMaterialList")[0] + "}\n")
    put("x_mesh_fuzzer", "frame.x", "xof 0303txt 0032\nFrame Root {\n  FrameTransformMatrix {\n"
        "    1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n  }\n"
        + triangle.split("\n", 1)[1] + "}\n")
    put("x_mesh_fuzzer", "binary_header.x", b"xof 0303bin 0032")
    put("x_mesh_fuzzer", "references_and_fans.x", """xof 0302txt 0064
template Header { <3D82AB43-62DA-11cf-AB39-0020AF71E433> WORD major; WORD minor; DWORD flags; }
Header { 1; 0; 1; }
# a top-level material the list below refers to
Material Shared { 0.0;0.5;1.0;1.0;; 7.0; 0.1;0.2;0.3;; 0.0;0.0;0.25;; }
Frame Outer {
  FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,2,0, 5,0,0,1;; }
  Frame Inner {
    Mesh Fans {
      6;
      0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;1.0;0.0;, 1.0;0.0;0.0;, 2.0;0.5;0.0;, 2.0;1.5;-1.5e-1;;
      2;
      4;0,1,2,3;, 5;3,2,1,4,5;;
      MeshNormals { 2; 0.0;0.0;-1.0;, 0.0;1.0;0.0;; 2; 4;0,0,0,0;, 5;1,1,1,1,1;; }
      MeshVertexColors { 2; 0;1.0;0.0;0.0;1.0;;, 4;0.0;0.0;1.0;0.5;;; }
      MeshMaterialList { 2; 1; 1;; { Shared } Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }
    }
  }
}
""")
    put("x_mesh_fuzzer", "binary_triangles.x", binary_mesh(4))
    put("x_mesh_fuzzer", "binary_doubles.x", binary_mesh(8))


def binary_mesh(float_bytes):
    """The two-triangle mesh of triangles.x in the binary form, inside a frame, after a template declaration."""
    def word(w):
        return struct.pack("<H", w)

    def name(s):
        return word(1) + struct.pack("<I", len(s)) + s.encode()

    def string(s):
        return word(2) + struct.pack("<I", len(s)) + s.encode() + word(20)

    def ints(*v):
        return word(6) + struct.pack("<I", len(v)) + b"".join(struct.pack("<I", x) for x in v)

    def floats(*v):
        return word(7) + struct.pack("<I", len(v)) + b"".join(
            struct.pack("<d" if float_bytes == 8 else "<f", x) for x in v)

    opn, close, guid = word(10), word(11), word(5) + bytes(range(16))
    header = b"xof 0303bin " + (b"0064" if float_bytes == 8 else b"0032")
    template = word(31) + name("Vector") + opn + guid + word(42) + name("x") + word(20) + close
    material = (name("Material") + name("Red") + opn + floats(1, 0, 0, 1, 12, 0.25, 0.25, 0.25, 0, 0, 0)
                + name("TextureFilename") + opn + string("pal8.bmp") + close + close)
    mesh = (name("Mesh") + name("Tri") + opn + ints(4) + floats(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0)
            + ints(2, 3, 0, 1, 2, 3, 1, 3, 2)
            + name("MeshNormals") + opn + ints(1) + floats(0, 0, 1) + ints(2, 3, 0, 0, 0, 3, 0, 0, 0) + close
            + name("MeshTextureCoords") + opn + ints(4) + floats(0, 0, 1, 0, 0, 1, 1, 1) + close
            + name("MeshMaterialList") + opn + ints(2, 2, 0, 1) + material
            + name("Material") + opn + floats(0, 0, 1, 0.5, 4, 0, 0, 0, 0, 0, 0) + close + close + close)
    matrix = name("FrameTransformMatrix") + opn + floats(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) + close
    return header + template + name("Frame") + name("Root") + opn + matrix + mesh + close


def score_tables():
    # The first byte is the table length; a real five-entry table is made by the game, these are near misses.
    put("score_table_fuzzer", "empty5", b"\x05")
    put("score_table_fuzzer", "names", b"\x05" + b"".join(b"<EMPTY>\t0\n" for _ in range(5)) + b"1 2 3 4 5 ")
    put("score_table_fuzzer", "crlf", b"\x02" + b"AB\t12\r\nC\t-5\r\n6566 67 ")
    put("score_table_fuzzer", "long_name", b"\x01" + b"N" * 300 + b"\t99999999999\n")


def small_texts():
    for name, text in {"default": "0 0 1", "set": "7 5 0", "last": "23 59 1", "hour24": "24 0 1",
                       "negative": "-1 -1 -1", "short": "7", "letters": "a b c", "huge": "99999999999999999999 1 1",
                       "spaces": "  \n 12\t30\n1\n"}.items():
        put("alarm_settings_fuzzer", name, text)
    for name, data in {"default": b"0 1", "extreme": b"2 0", "out_of_range": b"5 7", "short": b"2", "empty": b"",
                       "negative": b"-3 1", "menu_keys": b"0 1\0\x03\x03\x00\x01\x06\x01\x02\x04",
                       "detail_keys": b"1 0\0\x03\x03\x03\x00\x06\x01\x06\x05"}.items():
        put("game_settings_fuzzer", name, data)
    for name, text in {"full": "0 0 3 1 0 0", "czech": "0 1 12 0 1 1", "four": "0 0 2 1", "two": "1 2",
                       "beyond": "9 9 999 5 7 -1", "words": "x y z w 1 0", "huge": "0 0 0 1 4294967296 1"}.items():
        put("setup_file_fuzzer", name, text)
    for name, text in {"start": "# start a game A\n10\n5 RETURN\n20 LEFT\n3 RIGHT UP\n\n100\n",
                       "names": "1 ESCAPE F1 numpad0 lshift\n2 a b c\n",
                       "bad_key": "4 NOSUCHKEY\n", "bad_count": "-1 LEFT\n", "huge": "999999999999999999999 A\n",
                       "crlf": "5 LEFT\r\n5 RIGHT\r\n"}.items():
        put("key_script_fuzzer", name, text)


if __name__ == "__main__":
    waves()
    bitmaps()
    xfiles()
    score_tables()
    small_texts()
