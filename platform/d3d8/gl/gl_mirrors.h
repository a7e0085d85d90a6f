// GPU copies of the in-memory textures and buffers: made on first use, then brought up to date before each draw
// by uploading only what the resource reports as changed since the last upload.
#pragma once

#include "platform/d3d8/gl/gl_context.h"
#include "platform/d3d8/memory_buffer.h"
#include "platform/d3d8/memory_texture.h"

#include "platform/d3d8/gl/gl_api.h"

// Each returns the GL name of the resource's up-to-date mirror (made and filled on first use), 0 on failure.
// The mirror keeps `context` alive and is deleted in it when the resource goes.
GLuint PrepareTexture(const std::shared_ptr<CGLContext> &context, CMemoryTexture &texture);
GLuint PrepareVertexBuffer(const std::shared_ptr<CGLContext> &context, CMemoryVertexBuffer &buffer);
// Binds the mirror as GL_ELEMENT_ARRAY_BUFFER of the bound vertex array.
GLuint PrepareIndexBuffer(const std::shared_ptr<CGLContext> &context, CMemoryIndexBuffer &buffer);

// Converts pixels of a Direct3D colour format into RGBA bytes; false for a format we cannot show.
bool ConvertToRgba(D3DFORMAT format, const BYTE *source, UINT pixels, BYTE *rgba);
