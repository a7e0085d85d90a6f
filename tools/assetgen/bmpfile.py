"""24-bit BMP writing and reading: the console's bitmap resources are stored in this format."""
import struct

import numpy as np


def encode_bmp(rgb):
    """Return the bytes of an uncompressed bottom-up 24-bit BMP for an (h, w, 3) uint8 array."""
    rgb = np.asarray(rgb, dtype=np.uint8)
    h, w, _ = rgb.shape
    stride = (w * 3 + 3) & ~3
    rows = np.zeros((h, stride), dtype=np.uint8)
    rows[:, : w * 3] = rgb[::-1, :, ::-1].reshape(h, w * 3)
    pixels = rows.tobytes()
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def write_bmp(path, rgb):
    with open(path, "wb") as f:
        f.write(encode_bmp(rgb))


def read_bmp(path):
    """Read a bottom-up or top-down uncompressed 24-bit BMP into an (h, w, 3) uint8 array."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP")
    offset = struct.unpack_from("<I", data, 10)[0]
    _, w, h, _, bpp, comp = struct.unpack_from("<IiiHHI", data, 14)
    if bpp != 24 or comp != 0:
        raise ValueError(f"{path}: not an uncompressed 24-bit BMP")
    stride = (w * 3 + 3) & ~3
    rows = np.frombuffer(data, dtype=np.uint8, count=stride * abs(h), offset=offset)
    img = rows.reshape(abs(h), stride)[:, : w * 3].reshape(abs(h), w, 3)[:, :, ::-1]
    return img[::-1].copy() if h > 0 else img.copy()
