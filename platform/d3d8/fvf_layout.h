// Where each element of a flexible-vertex-format vertex lies: shared by the meshes and the drawing backends.
#pragma once

#include "platform/d3d8/d3d8_types.h"

struct FvfLayout {
    UINT size = 0;     // bytes per vertex
    int position = -1; // byte offsets, -1 when absent
    int rhw = -1;      // transformed position's 1/w
    int normal = -1;
    int diffuse = -1;
    int specular = -1;
    int texCoord[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    UINT texCount = 0;
};

// The layout of a format with positions, normals, colours and 2D texture coordinates; size 0 for formats we
// cannot draw (no position, or point sizes and blend weights).
FvfLayout DescribeFvf(DWORD fvf);
