// The scene's texture loading over the asset loaders.
#include "display/scene_textures.h"

#include "assets/d3d_util.h"

// Turns the HRESULT results of the asset loaders and Direct3D calls into plain return values, so
// callers check for null, or get a default format, instead of handling error codes.
IDirect3DSurface8 *LevelZero(IDirect3DTexture8 *texture)
{
    IDirect3DSurface8 *surface = nullptr;
    if (texture && FAILED(texture->GetSurfaceLevel(0, &surface)))
        surface = nullptr;
    return surface;
}

D3DFORMAT FormatOf(IDirect3DSurface8 *surface)
{
    D3DSURFACE_DESC desc = {};
    // A null surface and a failed GetDesc both reach the default, so callers can't tell either
    // from a real X8R8G8B8 surface.
    if (surface && SUCCEEDED(surface->GetDesc(&desc)))
        return desc.Format;
    return D3DFMT_X8R8G8B8;
}

IDirect3DTexture8 *BlankTexture(IDirect3DDevice8 *device, UINT width, UINT height, D3DFORMAT format)
{
    IDirect3DTexture8 *texture = nullptr;
    // One mip level means level 0 is the whole picture; the managed pool lets the texture survive
    // a device reset. The device must not be null.
    if (FAILED(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture)))
        texture = nullptr;
    return texture;
}

IDirect3DTexture8 *ResourceTexture(IDirect3DDevice8 *device, const char *name)
{
    IDirect3DTexture8 *texture = nullptr;
    if (FAILED(LoadTextureFromResource(device, name, &texture, D3DFMT_UNKNOWN)))
        texture = nullptr;
    return texture;
}

IDirect3DTexture8 *FileTexture(IDirect3DDevice8 *device, const char *name)
{
    IDirect3DTexture8 *texture = nullptr;
    // On failure the pointer is cleared again, whatever the loader left in it.
    if (FAILED(LoadTextureFromFile(device, name, &texture, D3DFMT_UNKNOWN)))
        texture = nullptr;
    return texture;
}
