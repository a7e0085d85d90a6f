// Bitmaps through our own decoder; PNG and JPEG through stb_image, limited to those two formats.
#include "platform/image/image_decoder.h"

#include "platform/image/bmp_decoder.h"
#include "platform/image/jpeg_check.h"

#include "platform/image/stb_image_parts.h"

#include <climits>

bool DecodeImage(const BYTE *data, size_t size, DecodedImage *image)
{
    if (!data || !image)
        return false;
    if (DecodeBmp(data, size, image))
        return true;
    // A PNG passes the table check because it does not start with a JPEG marker. The size limit
    // keeps the cast to int below from changing the length.
    if (size > INT_MAX || !JpegHuffmanTablesFit(data, size))
        return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char *pixels = StbDecodeImage(data, static_cast<int>(size), &width, &height, &channels);
    if (!pixels)
        return false;
    DecodedImage decoded;
    decoded.width = static_cast<UINT>(width);
    decoded.height = static_cast<UINT>(height);
    // Counts the picture's own channels, not the four delivered: 2 is grey with alpha, 4 is RGBA.
    decoded.hasAlpha = channels == 2 || channels == 4;
    decoded.sourceFormat = decoded.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    decoded.argb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < decoded.argb.size(); ++i) {
        const unsigned char *p = pixels + 4 * i;
        // Bytes 10 20 30 FF (hex) become 0xFF102030. Alpha is widened first, since shifting 0x80
        // or more by 24 would overflow an int.
        decoded.argb[i] = (static_cast<DWORD>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
    }
    StbFreeImage(pixels);
    *image = std::move(decoded);
    return true;
}
