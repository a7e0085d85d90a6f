// Fuzz target: Windows bitmaps, decoded directly and made into textures from a bitmap resource and a file.
#include "fuzz/fuzz_support.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/image/bmp_decoder.h"
#include "platform/win32/resource_table.h"
#include "platform/win32/resources.h"

namespace {

// A decoded picture has exactly one value per pixel and stays within the size limit.
void CheckImage(const DecodedImage &image)
{
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
        image.argb.size() != size_t(image.width) * image.height)
        std::abort();
}

void MakeTextures(IDirect3DDevice8 *device)
{
    IDirect3DTexture8 *texture = nullptr;
    if (SUCCEEDED(D3DXCreateTextureFromResourceExA(device, nullptr, "FUZZBMP", D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                                   0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                   D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture)))
        texture->Release();
    texture = nullptr;
    if (SUCCEEDED(D3DXCreateTextureFromFileA(device, "fuzz.bmp", &texture)))
        texture->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    DecodedImage image;
    if (DecodeBmp(data, size, &image))
        CheckImage(image);
    SetResourceOverride(RT_BITMAP, "FUZZBMP", data, static_cast<DWORD>(size));
    fuzzsupport::WriteInput("fuzz.bmp", data, size);
    MakeTextures(fuzzsupport::NullDevice());
    RemoveResourceOverride(RT_BITMAP, "FUZZBMP");
    return 0;
}
