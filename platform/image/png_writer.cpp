// PNG encoding of surface pixels through stb_image_write, written via CAtomicFile.
#include "platform/image/png_writer.h"

#include "platform/d3d8/memory_surface.h"
#include "platform/d3d8/pixel_format.h"
#include "platform/stdio/atomic_file.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Callback for stb_image_write: it may hand over the encoded PNG in pieces, so each is appended to
// the vector passed as context.
void AppendBytes(void *context, void *data, int size)
{
    auto *out = static_cast<std::vector<unsigned char> *>(context);
    const auto *bytes = static_cast<const unsigned char *>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool WriteSurfacePng(IDirect3DSurface8 *surface, const RECT *rect, const char *path)
{
    // The cast gives null for a null surface as well as for one of another class, so a single test
    // covers both.
    const auto *memory = dynamic_cast<CMemorySurface *>(surface);
    if (!memory || !path || memory->IsLocked() || !D3DIsColorFormat(memory->Format()))
        return false;
    const RECT whole = {0, 0, static_cast<LONG>(memory->Width()), static_cast<LONG>(memory->Height())};
    const RECT area = rect ? *rect : whole;
    if (!memory->Contains(area) || area.right == area.left || area.bottom == area.top)
        return false;

    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // This count sets the buffer size, the bytes written per pixel and the row stride given to the
    // encoder, so the three must stay in step.
    const int channels = D3DFormatHasAlpha(memory->Format()) ? 4 : 3;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    unsigned char *out = pixels.data();
    for (int y = 0; y < height; ++y) {
        // With top 2, left 10, a pitch of 256 and 2 bytes per pixel, the first row starts at byte
        // 2 * 256 + 10 * 2 = 532.
        const BYTE *row = memory->Bits() + static_cast<size_t>(area.top + y) * memory->Pitch() +
                          static_cast<size_t>(area.left) * memory->BytesPerPixel();
        for (int x = 0; x < width; ++x, row += memory->BytesPerPixel()) {
            // PNG wants the bytes in R, G, B, A order: 0x80112233 is stored as 11 22 33 80.
            const DWORD argb = D3DReadPixel(row, memory->Format());
            *out++ = (argb >> 16) & 0xff;
            *out++ = (argb >> 8) & 0xff;
            *out++ = argb & 0xff;
            if (channels == 4)
                *out++ = (argb >> 24) & 0xff;
        }
    }

    std::vector<unsigned char> png;
    // The picture is encoded in memory first, so a failure here happens before any file is
    // created.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, pixels.data(), width * channels))
        return false;
    CAtomicFile file(path);
    // Commit runs only after a complete write; otherwise the destructor of CAtomicFile removes the
    // temporary and the target stays as it was.
    return file.Stream() && std::fwrite(png.data(), 1, png.size(), file.Stream()) == png.size() && file.Commit();
}
