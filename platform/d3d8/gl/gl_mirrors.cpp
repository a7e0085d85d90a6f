// Texture and buffer mirrors of the GL device and their change-driven uploads.
#include "platform/d3d8/gl/gl_mirrors.h"

#include <cstring>
#include <vector>

namespace {

// Owns one GL name on behalf of a resource, which holds this object as its backend data. The
// constructor generates the name in whichever context is current, so `context` has to be current
// by then. Copying is disabled because two owners would delete the same name twice.
class CGLMirror : public CBackendData {
public:
    enum Kind { Texture, Buffer };
    CGLMirror(std::shared_ptr<CGLContext> context, Kind kind) : context(std::move(context)), kind(kind)
    {
        if (kind == Texture)
            glGenTextures(1, &name);
        else
            glGenBuffers(1, &name);
    }
    ~CGLMirror() override
    {
        // A resource can be released while another context is current, and the name means
        // something only in its own, so the deletion runs inside a scope for that context.
        CGLContextScope scope(*context);
        if (kind == Texture)
            glDeleteTextures(1, &name);
        else
            glDeleteBuffers(1, &name);
    }
    CGLMirror(const CGLMirror &) = delete;
    CGLMirror &operator=(const CGLMirror &) = delete;

    std::shared_ptr<CGLContext> context;
    Kind kind;
    GLuint name = 0;
};

// A mirror belongs to the context that made it; a resource drawn by another device gets a fresh one.
CGLMirror *MirrorOf(CMemoryResource &resource, const std::shared_ptr<CGLContext> &context, CGLMirror::Kind kind,
                    bool &created)
{
    // The cast gives null both for a resource without backend data and for data of another type;
    // either way a new mirror is made. `created` tells the caller that the GL object has no
    // storage yet and needs a full upload whatever the dirty state says.
    auto *mirror = dynamic_cast<CGLMirror *>(resource.BackendData());
    created = !mirror || mirror->context != context;
    if (created) {
        resource.SetBackendData(std::make_unique<CGLMirror>(context, kind));
        mirror = static_cast<CGLMirror *>(resource.BackendData());
    }
    return mirror;
}

// Reads the low `bytes` bytes, 4 at most, and leaves the rest 0: on a little-endian machine 10 20
// 30 (hex) reads as 0x302010. memcpy allows for pixels that are not aligned to a DWORD.
DWORD ReadPixel(const BYTE *p, UINT bytes)
{
    DWORD value = 0;
    std::memcpy(&value, p, bytes);
    return value;
}

// Scales a channel of `bits` bits to 0..255 with rounding, so both ends are exact. For 5 bits, 31
// gives 7920 / 31 = 255 and 16 gives 4095 / 31 = 132. The value has to be masked to its bits
// beforehand.
BYTE Expand(DWORD value, int bits)
{
    return static_cast<BYTE>((value * 255u + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

void UploadRect(CMemorySurface &surface, GLint level, const RECT &rect, bool whole)
{
    const UINT width = static_cast<UINT>(rect.right - rect.left);
    const UINT height = static_cast<UINT>(rect.bottom - rect.top);
    std::vector<BYTE> rgba(static_cast<size_t>(width) * height * 4);
    // Converts row by row because the surface's pitch may exceed its row of pixels, while `rgba`
    // is packed without gaps; hence the unpack alignment of 1 as well.
    for (UINT y = 0; y < height; ++y)
        ConvertToRgba(surface.Format(),
                      surface.Bits() + (rect.top + y) * surface.Pitch() + rect.left * surface.BytesPerPixel(), width,
                      &rgba[static_cast<size_t>(y) * width * 4]);
    // Surface rows run top-down and so do the texture's rows: texture coordinate v = 0 is row 0 in both APIs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A whole upload defines the level's storage, which glTexSubImage2D needs to exist already. An
    // empty partial rectangle uploads nothing but is still marked clean.
    if (whole)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    else if (width > 0 && height > 0)
        glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    surface.ClearDirty();
}

template <class Storage>
void UploadBuffer(GLenum target, Storage &buffer, bool created)
{
    // A new GL buffer gets its storage and full contents here. Later only the changed span goes
    // up, its end exclusive: 64 to 96 uploads 32 bytes at offset 64. Clearing the dirty state
    // after either path keeps the next draw from sending the same bytes again.
    if (created) {
        glBufferData(target, buffer.Length(), buffer.Data(), GL_DYNAMIC_DRAW);
    } else if (buffer.IsDirty()) {
        glBufferSubData(target, buffer.DirtyBegin(), buffer.DirtyEnd() - buffer.DirtyBegin(),
                        buffer.Data() + buffer.DirtyBegin());
    }
    buffer.ClearDirty();
}

} // namespace

bool ConvertToRgba(D3DFORMAT format, const BYTE *source, UINT pixels, BYTE *rgba)
{
    // The 32-bit formats of the sheets and the LCD picture in a loop of their own, which the compiler makes
    // vector code of: the LCD picture goes up in every frame that shows it changed.
    if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) {
        const uint32_t opaque = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
        for (UINT i = 0; i < pixels; ++i) {
            uint32_t v;
            std::memcpy(&v, source + 4 * i, 4);
            // Swaps red and blue and leaves green and alpha in place: 0x80112233 becomes
            // 0x80332211, which a little-endian machine stores as 11 22 33 80, that is R, G, B, A.
            // For X8R8G8B8, `opaque` then sets the undefined top byte to 255.
            const uint32_t abgr = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16) | opaque;
            std::memcpy(rgba + 4 * i, &abgr, 4);
        }
        return true;
    }
    const UINT bytes = D3DFormatBytesPerPixel(format);
    for (UINT i = 0; i < pixels; ++i, source += bytes, rgba += 4) {
        const DWORD v = ReadPixel(source, bytes);
        switch (format) {
        case D3DFMT_R8G8B8:
            rgba[0] = static_cast<BYTE>(v >> 16);
            rgba[1] = static_cast<BYTE>(v >> 8);
            rgba[2] = static_cast<BYTE>(v);
            rgba[3] = 255;
            break;
        case D3DFMT_R5G6B5:
            rgba[0] = Expand((v >> 11) & 31, 5);
            rgba[1] = Expand((v >> 5) & 63, 6);
            rgba[2] = Expand(v & 31, 5);
            rgba[3] = 255;
            break;
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
            rgba[0] = Expand((v >> 10) & 31, 5);
            rgba[1] = Expand((v >> 5) & 31, 5);
            rgba[2] = Expand(v & 31, 5);
            rgba[3] = (format == D3DFMT_X1R5G5B5 || (v & 0x8000)) ? 255 : 0;
            break;
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
            rgba[0] = Expand((v >> 8) & 15, 4);
            rgba[1] = Expand((v >> 4) & 15, 4);
            rgba[2] = Expand(v & 15, 4);
            rgba[3] = format == D3DFMT_A4R4G4B4 ? Expand((v >> 12) & 15, 4) : 255;
            break;
        // Blue has only two bits here, so it expands in steps of 85 (0, 85, 170, 255), while red
        // and green have eight levels each.
        case D3DFMT_R3G3B2:
            rgba[0] = Expand((v >> 5) & 7, 3);
            rgba[1] = Expand((v >> 2) & 7, 3);
            rgba[2] = Expand(v & 3, 2);
            rgba[3] = 255;
            break;
        case D3DFMT_A8:
            rgba[0] = rgba[1] = rgba[2] = 0;
            rgba[3] = static_cast<BYTE>(v);
            break;
        default:
            return false;
        }
    }
    return true;
}

GLuint PrepareTexture(const std::shared_ptr<CGLContext> &context, CMemoryTexture &texture)
{
    bool created = false;
    CGLMirror *mirror = MirrorOf(texture, context, CGLMirror::Texture, created);
    glBindTexture(GL_TEXTURE_2D, mirror->name);
    const UINT levels = texture.GetLevelCount();
    // GL expects mip levels down to 1×1 by default and treats a texture with a shorter chain as
    // incomplete when mipmaps are sampled. Three levels set the maximum to 2.
    if (created)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels ? levels - 1 : 0));
    for (UINT level = 0; level < levels; ++level) {
        CMemorySurface &surface = *texture.Level(level);
        if (created) {
            const RECT whole = {0, 0, static_cast<LONG>(surface.Width()), static_cast<LONG>(surface.Height())};
            UploadRect(surface, static_cast<GLint>(level), whole, true);
        } else if (surface.IsDirty()) {
            UploadRect(surface, static_cast<GLint>(level), surface.DirtyRect(), false);
        }
    }
    return mirror->name;
}

GLuint PrepareVertexBuffer(const std::shared_ptr<CGLContext> &context, CMemoryVertexBuffer &buffer)
{
    bool created = false;
    CGLMirror *mirror = MirrorOf(buffer, context, CGLMirror::Buffer, created);
    // The buffer stays bound on return, which matters because glVertexAttribPointer takes its
    // source from the GL_ARRAY_BUFFER binding of that moment.
    glBindBuffer(GL_ARRAY_BUFFER, mirror->name);
    UploadBuffer(GL_ARRAY_BUFFER, buffer, created);
    return mirror->name;
}

GLuint PrepareIndexBuffer(const std::shared_ptr<CGLContext> &context, CMemoryIndexBuffer &buffer)
{
    bool created = false;
    CGLMirror *mirror = MirrorOf(buffer, context, CGLMirror::Buffer, created);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mirror->name);
    UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer, created);
    return mirror->name;
}
