// Loading the scene's textures, and the level-0 surfaces ticks write into.
#pragma once

#include "platform/d3d8/d3d8.h"

// The texture of a bitmap resource or a media file, or null when it cannot be loaded.
IDirect3DTexture8 *ResourceTexture(IDirect3DDevice8 *device, const char *name);
IDirect3DTexture8 *FileTexture(IDirect3DDevice8 *device, const char *name);
// A blank texture standing in for a picture the scene cannot do without.
IDirect3DTexture8 *BlankTexture(IDirect3DDevice8 *device, UINT width, UINT height, D3DFORMAT format);
// The texture's level-0 surface (a reference of its own), or null.
IDirect3DSurface8 *LevelZero(IDirect3DTexture8 *texture);
// The surface's format; X8R8G8B8 without one.
D3DFORMAT FormatOf(IDirect3DSurface8 *surface);
