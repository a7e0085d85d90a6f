// Pictures of surfaces as PNG files: the headless driver's LCD pictures and screenshots.
#pragma once

#include "platform/d3d8/d3d8.h"

// Writes the rectangle (null: the whole surface) of a memory surface as a PNG, RGB or, for formats with
// alpha, RGBA. The file is replaced crash-safely. False, with nothing written, when the surface cannot be
// read (not a memory surface, locked, a format that is not a colour format), the rectangle does not lie
// inside it or is empty, or the file cannot be written.
bool WriteSurfacePng(IDirect3DSurface8 *surface, const RECT *rect, const char *path);
