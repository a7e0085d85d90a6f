// Conversions between 0xAARRGGBB and the packed colour formats.
#include "platform/d3d8/pixel_format.h"

namespace {

// Widens an n-bit channel to 8 bits by repeating its high bits.
DWORD Widen(DWORD value, int bits)
{
    // Drops the bits above the channel, so callers can pass a shifted word unmasked: word >> 5 for
    // the green of R5G6B5 still carries red on top.
    value &= (1u << bits) - 1;
    DWORD out = value << (8 - bits);
    // For the 3-bit value 101, out starts as 10100000, becomes 10110100 after the shift by 3 and
    // 10110110 after the shift by 6.
    for (int filled = bits; filled < 8; filled += bits)
        out |= out >> filled;
    return out & 0xff;
}

// The shift is the channel's place in 0xAARRGGBB, not in the packed word.
DWORD Channel(DWORD argb, int shift, int bits) { return ((argb >> shift) & 0xff) >> (8 - bits); }

// Nothing is masked, so each argument must already lie in 0 to 255 or it spills into the next
// channel.
DWORD Pack(DWORD a, DWORD r, DWORD g, DWORD b) { return (a << 24) | (r << 16) | (g << 8) | b; }

} // namespace

bool D3DIsColorFormat(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
        return true;
    default:
        return false;
    }
}

bool D3DFormatHasAlpha(D3DFORMAT format)
{
    // X formats have no alpha here, in line with D3DReadPixel, which returns 0xff for them.
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4 || format == D3DFMT_A8;
}

DWORD D3DReadPixel(const BYTE *p, D3DFORMAT format)
{
    const DWORD word = p[0] | (p[1] << 8);
    switch (format) {
    case D3DFMT_A8R8G8B8:
        // The cast keeps the shift unsigned; as an int, a top byte of 0x80 or more would not fit.
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
        // Bytes lie in memory as blue, green, red. The fourth byte is not used, which lets the
        // three-byte R8G8B8 share this case.
        return Pack(0xff, p[2], p[1], p[0]);
    case D3DFMT_R5G6B5:
        return Pack(0xff, Widen(word >> 11, 5), Widen(word >> 5, 6), Widen(word, 5));
    case D3DFMT_X1R5G5B5:
        return Pack(0xff, Widen(word >> 10, 5), Widen(word >> 5, 5), Widen(word, 5));
    case D3DFMT_A1R5G5B5:
        return Pack((word & 0x8000) ? 0xff : 0, Widen(word >> 10, 5), Widen(word >> 5, 5), Widen(word, 5));
    case D3DFMT_A4R4G4B4:
        return Pack(Widen(word >> 12, 4), Widen(word >> 8, 4), Widen(word >> 4, 4), Widen(word, 4));
    case D3DFMT_X4R4G4B4:
        return Pack(0xff, Widen(word >> 8, 4), Widen(word >> 4, 4), Widen(word, 4));
    case D3DFMT_R3G3B2:
        // Red is in the top three bits, green in the next three, blue in the low two: 0xE0 reads
        // as 0xffff0000.
        return Pack(0xff, Widen(p[0] >> 5, 3), Widen(p[0] >> 2, 3), Widen(p[0], 2));
    case D3DFMT_A8:
        return static_cast<DWORD>(p[0]) << 24;
    default:
        return 0;
    }
}

void D3DWritePixel(BYTE *p, D3DFORMAT format, DWORD argb)
{
    DWORD word = 0;
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        p[0] = argb & 0xff;
        p[1] = (argb >> 8) & 0xff;
        p[2] = (argb >> 16) & 0xff;
        p[3] = format == D3DFMT_A8R8G8B8 ? (argb >> 24) & 0xff : 0xff;
        return;
    case D3DFMT_R8G8B8:
        p[0] = argb & 0xff;
        p[1] = (argb >> 8) & 0xff;
        p[2] = (argb >> 16) & 0xff;
        return;
    case D3DFMT_R5G6B5:
        // 0xffff8000 gives red 31, green 32 and blue 0, packed as 0xFC00.
        word = (Channel(argb, 16, 5) << 11) | (Channel(argb, 8, 6) << 5) | Channel(argb, 0, 5);
        break;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
        // One bit of alpha keeps only the top bit, so 0x80 and above is stored as 1 and anything
        // lower as 0.
        const DWORD a = format == D3DFMT_X1R5G5B5 ? 1 : Channel(argb, 24, 1);
        word = (a << 15) | (Channel(argb, 16, 5) << 10) | (Channel(argb, 8, 5) << 5) | Channel(argb, 0, 5);
        break;
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
        const DWORD a = format == D3DFMT_X4R4G4B4 ? 0xf : Channel(argb, 24, 4);
        word = (a << 12) | (Channel(argb, 16, 4) << 8) | (Channel(argb, 8, 4) << 4) | Channel(argb, 0, 4);
        break;
    }
    case D3DFMT_R3G3B2:
        p[0] = static_cast<BYTE>((Channel(argb, 16, 3) << 5) | (Channel(argb, 8, 3) << 2) | Channel(argb, 0, 2));
        return;
    case D3DFMT_A8:
        p[0] = (argb >> 24) & 0xff;
        return;
    default:
        return;
    }
    // Only the 16-bit formats get here, the others having returned; the low byte goes first, as
    // D3DReadPixel expects.
    p[0] = word & 0xff;
    p[1] = (word >> 8) & 0xff;
}
