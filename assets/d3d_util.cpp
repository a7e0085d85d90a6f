// Materials, lights and textures made with the program's fixed loading options.
#include "assets/d3d_util.h"

#include "assets/media_file.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// Triangle filtering with mirrored edges for both the image and its mip chain.
constexpr DWORD textureFilter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;

} // namespace

void MakeMaterial(D3DMATERIAL8 &material, float r, float g, float b, float a)
{
    std::memset(&material, 0, sizeof(material));
    material.Diffuse = material.Ambient = D3DCOLORVALUE{r, g, b, a};
}

void MakeLight(D3DLIGHT8 &light, D3DLIGHTTYPE type, float x, float y, float z)
{
    std::memset(&light, 0, sizeof(light));
    light.Type = type;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    light.Position = D3DVECTOR{x, y, z};
    const D3DXVECTOR3 toward(x, y, z);
    D3DXVECTOR3 direction;
    D3DXVec3Normalize(&direction, &toward);
    light.Direction = direction;
    light.Range = 1000.0f;
}

HRESULT LoadTextureFromFile(IDirect3DDevice8 *device, const char *name, IDirect3DTexture8 **texture, D3DFORMAT format)
{
    char path[MAX_PATH];
    FindMediaFile(path, name, sizeof(path));
    const HRESULT hr = D3DXCreateTextureFromFileExA(device, path, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, format,
                                                    D3DPOOL_MANAGED, textureFilter, textureFilter, 0, nullptr, nullptr,
                                                    texture);
    if (FAILED(hr))
        ReportMissingFile("texture", name);
    return hr;
}

HRESULT LoadTextureFromResource(IDirect3DDevice8 *device, const char *name, IDirect3DTexture8 **texture,
                                D3DFORMAT format)
{
    // The name goes through the media lookup first, so a file of that name in the working folder or the media
    // folder replaces the built-in picture without a rebuild; without one the resource is loaded.
    char path[MAX_PATH];
    FindMediaFile(path, name, sizeof(path));
    const HRESULT hr = D3DXCreateTextureFromResourceExA(device, nullptr, path, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                                        0, format, D3DPOOL_MANAGED, textureFilter, textureFilter, 0,
                                                        nullptr, nullptr, texture);
    if (FAILED(hr))
        ReportMissingFile("picture resource", name);
    return hr;
}

void ReportMissingFile(const char *what, const char *name)
{
    static std::mutex guard;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(guard);
    if (reported.insert(std::string(what) + '\n' + (name ? name : "")).second)
        std::fprintf(stderr, "eggcatch: cannot load %s \"%s\"; drawing without it\n", what, name ? name : "");
}
