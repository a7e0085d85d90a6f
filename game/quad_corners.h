// The four corners of a flat picture in the scene, in vertex order (bottom-left, top-left, bottom-right, top-right
// as the camera sees them); every picture lies in a plane of constant y that the render pass stands upright.
#pragma once

#include <array>

struct Corner {
    float x, y, z;
};
using QuadCorners = std::array<Corner, 4>;
