// Direct3D set-up helpers: a material and a light with fixed defaults, textures from files and resources.
#pragma once

#include "platform/d3dx8/d3dx8.h"

void MakeMaterial(D3DMATERIAL8 &material, float r, float g, float b, float a);
void MakeLight(D3DLIGHT8 &light, D3DLIGHTTYPE type, float x, float y, float z);
HRESULT LoadTextureFromFile(IDirect3DDevice8 *device, const char *name, IDirect3DTexture8 **texture, D3DFORMAT format);
HRESULT LoadTextureFromResource(IDirect3DDevice8 *device, const char *name, IDirect3DTexture8 **texture,
                                D3DFORMAT format);

// Says on standard error, once per name for the whole run, that a file the picture needs could not be loaded;
// the scene goes on without it.
void ReportMissingFile(const char *what, const char *name);
