// Textures from image files and bitmap resources: decoded, scaled if a size is asked for, converted to the
// texture's format, with a box-filtered mip chain.
#include "platform/d3dx8/d3dx8.h"

#include "platform/d3d8/pixel_format.h"
#include "platform/image/image_decoder.h"
#include "platform/win32/resources.h"

#include <cstdio>
#include <vector>

namespace {

// No picture of the program comes near this; a larger file is not read into memory.
constexpr long kMaxImageFileBytes = 64L << 20;

// Succeeds only when the whole file has been read. An empty file also succeeds and leaves *bytes
// empty, so refusing it is left to the decoder.
bool ReadWholeFile(const char *path, std::vector<BYTE> *bytes)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    // The size comes from seeking to the end and asking for the position. Each step runs only if
    // the one before it worked, and the size limit is tested before any memory is taken.
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxImageFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        // A short read counts as failure, so a truncated buffer never reaches the decoder.
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    // Reached on success and failure alike once the file is open, which is why the steps above
    // record their result in ok and do not return early.
    std::fclose(file);
    return ok;
}

// The format a texture gets when the caller leaves it to the picture, or asks for one we cannot store.
D3DFORMAT ChooseFormat(D3DFORMAT asked, const DecodedImage &image)
{
    if (asked != D3DFMT_UNKNOWN && D3DIsColorFormat(asked))
        return asked;
    // A picture without alpha gets the X format, so its top byte is not taken as transparency.
    return image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

// Nearest-pixel scaling to the size the caller asked for.
std::vector<DWORD> Scale(const DecodedImage &image, UINT width, UINT height)
{
    if (width == image.width && height == image.height)
        return image.argb;
    std::vector<DWORD> out(static_cast<size_t>(width) * height);
    for (UINT y = 0; y < height; ++y) {
        // The product is taken in 64 bits so that it cannot overflow before the division. As y
        // stays below height, sy stays below image.height: 3 rows stretched to 8 give 7 * 3 / 8 =
        // 2 for the last row.
        const UINT sy = static_cast<UINT>(static_cast<uint64_t>(y) * image.height / height);
        for (UINT x = 0; x < width; ++x) {
            const UINT sx = static_cast<UINT>(static_cast<uint64_t>(x) * image.width / width);
            out[static_cast<size_t>(y) * width + x] = image.argb[static_cast<size_t>(sy) * image.width + sx];
        }
    }
    return out;
}

// The next level: each pixel the average of the (up to) four pixels it covers.
std::vector<DWORD> HalfSize(const std::vector<DWORD> &pixels, UINT width, UINT height, UINT *halfWidth,
                            UINT *halfHeight)
{
    // Sizes round down but stop at 1, as Direct3D sizes its mip levels: 5 x 1 becomes 2 x 1, and
    // the fifth column then adds nothing to the smaller level.
    const UINT w = width > 1 ? width / 2 : 1;
    const UINT h = height > 1 ? height / 2 : 1;
    std::vector<DWORD> out(static_cast<size_t>(w) * h);
    for (UINT y = 0; y < h; ++y) {
        for (UINT x = 0; x < w; ++x) {
            DWORD sum[4] = {0, 0, 0, 0};
            UINT n = 0;
            for (UINT dy = 0; dy < 2; ++dy)
                for (UINT dx = 0; dx < 2; ++dx) {
                    const UINT sx = x * 2 + dx;
                    const UINT sy = y * 2 + dy;
                    // Only a side that is already 1 runs over the edge here. The first of the four
                    // samples is inside in every case, so n is at least 1 and the division below
                    // is defined.
                    if (sx >= width || sy >= height)
                        continue;
                    const DWORD p = pixels[static_cast<size_t>(sy) * width + sx];
                    // The four bytes are summed apart, so no channel carries into its neighbour.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (p >> (8 * c)) & 0xff;
                    ++n;
                }
            DWORD avg = 0;
            // Adding n / 2 rounds to nearest: channel values 10 and 11 over two pixels give (21 +
            // 1) / 2 = 11.
            for (int c = 0; c < 4; ++c)
                avg |= ((sum[c] + n / 2) / n) << (8 * c);
            out[static_cast<size_t>(y) * w + x] = avg;
        }
    }
    *halfWidth = w;
    *halfHeight = h;
    // The sizes are written only after the loops, and width and height are copies, so a caller may
    // pass the same variables as input and output.
    return out;
}

// Writes one mip level from ARGB pixels, converting each to the texture's format. The pixels must
// hold width * height entries, matching the level's own size.
HRESULT FillLevel(IDirect3DTexture8 *texture, UINT level, D3DFORMAT format, const std::vector<DWORD> &pixels,
                  UINT width, UINT height)
{
    D3DLOCKED_RECT locked = {};
    const HRESULT hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr))
        return hr;
    const UINT bpp = D3DFormatBytesPerPixel(format);
    for (UINT y = 0; y < height; ++y) {
        // Rows are found by the pitch the lock returned, since it may be larger than width * bpp.
        BYTE *row = static_cast<BYTE *>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
        for (UINT x = 0; x < width; ++x)
            D3DWritePixel(row + x * bpp, format, pixels[static_cast<size_t>(y) * width + x]);
    }
    return texture->UnlockRect(level);
}

// The path shared by files and resources: decode, scale, apply the colour key, create the texture,
// then fill its levels from the largest down. *texture stays null until every level is filled, so
// a failure hands out nothing.
HRESULT CreateTextureFromMemory(IDirect3DDevice8 *device, const BYTE *data, size_t size, UINT width, UINT height,
                                UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, D3DCOLOR colorKey,
                                D3DXIMAGE_INFO *srcInfo, IDirect3DTexture8 **texture)
{
    if (!device || !texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    DecodedImage image;
    if (!DecodeImage(data, size, &image))
        return D3DXERR_INVALIDDATA;
    // Describes the picture as stored, before any scaling, and is filled in even if creating the
    // texture fails later.
    if (srcInfo)
        *srcInfo = {image.width, image.height, 1, 1, image.sourceFormat};

    // The default is replaced by the picture's own size before the limit check, because
    // D3DX_DEFAULT is itself a huge number that the check would refuse.
    if (width == 0 || width == D3DX_DEFAULT)
        width = image.width;
    if (height == 0 || height == D3DX_DEFAULT)
        height = image.height;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return D3DERR_INVALIDCALL;
    // Zero asks CreateTexture for the full chain down to 1 x 1.
    if (mipLevels == D3DX_DEFAULT)
        mipLevels = 0;
    const D3DFORMAT textureFormat = ChooseFormat(format, image);

    // The key is applied after scaling and before the mip chain. Nearest-pixel scaling keeps
    // colours exact, so they still match the key, while averaging would blend the key colour into
    // its neighbours. The comparison covers all 32 bits, alpha included.
    std::vector<DWORD> pixels = Scale(image, width, height);
    if (colorKey != 0) {
        // Pixels of the key colour become transparent black, as D3DX does it.
        for (DWORD &p : pixels)
            if (p == colorKey)
                p = 0;
    }

    IDirect3DTexture8 *made = nullptr;
    HRESULT hr = device->CreateTexture(width, height, mipLevels, usage, textureFormat, pool, &made);
    if (FAILED(hr))
        return hr;
    UINT w = width;
    UINT h = height;
    // The level count is asked of the texture, as the request may have been 0. Each level is
    // halved from the one before: 256 x 64, 128 x 32, and so on to 4 x 1, 2 x 1, 1 x 1.
    for (UINT level = 0; level < made->GetLevelCount() && SUCCEEDED(hr); ++level) {
        if (level > 0)
            pixels = HalfSize(pixels, w, h, &w, &h);
        hr = FillLevel(made, level, textureFormat, pixels, w, h);
    }
    if (FAILED(hr)) {
        // The texture is still owned here, so a level that could not be filled must release it.
        made->Release();
        return hr;
    }
    *texture = made;
    return D3D_OK;
}

} // namespace

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8 *device, const char *srcFile, IDirect3DTexture8 **texture)
{
    // The defaults keep the picture's size and give a full mip chain; the 0 before the null
    // pointers means no colour key.
    return D3DXCreateTextureFromFileExA(device, srcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                        D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8 *device, const char *srcFile, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD, DWORD,
                                     D3DCOLOR colorKey, D3DXIMAGE_INFO *srcInfo, void *, IDirect3DTexture8 **texture)
{
    // Cleared before the other checks, so the caller finds null after the early returns too.
    if (texture)
        *texture = nullptr;
    if (!srcFile)
        return D3DERR_INVALIDCALL;
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(srcFile, &bytes))
        return D3DXERR_INVALIDDATA;
    return CreateTextureFromMemory(device, bytes.data(), bytes.size(), width, height, mipLevels, usage, format, pool,
                                   colorKey, srcInfo, texture);
}

HRESULT D3DXCreateTextureFromResourceExA(IDirect3DDevice8 *device, HMODULE srcModule, const char *srcResource,
                                         UINT width, UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                         D3DPOOL pool, DWORD, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO *srcInfo, void *,
                                         IDirect3DTexture8 **texture)
{
    if (texture)
        *texture = nullptr;
    if (!srcResource)
        return D3DERR_INVALIDCALL;
    HRSRC found = FindResourceA(srcModule, srcResource, RT_BITMAP);
    if (!found)
        return D3DXERR_INVALIDDATA;
    // The resource's bytes are decoded in place, without a copy.
    const BYTE *data = static_cast<const BYTE *>(LockResource(LoadResource(srcModule, found)));
    return CreateTextureFromMemory(device, data, SizeofResource(srcModule, found), width, height, mipLevels, usage,
                                   format, pool, colorKey, srcInfo, texture);
}
