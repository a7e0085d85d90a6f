// The plate, the large picture behind the console in the intro and menus: its corner sets.
#pragma once

#include "game/quad_corners.h"

// The upper plate fills the upper half of the view behind the menu, the full plate the whole view.
constexpr QuadCorners kUpperPlate = {{{-9.4f, -10, 0}, {-9.4f, -10, 7.1f}, {9.4f, -10, 0}, {9.4f, -10, 7.1f}}};
constexpr QuadCorners kFullPlate = {{{-9.4f, -10, -7.1f}, {-9.4f, -10, 7.1f}, {9.4f, -10, -7.1f}, {9.4f, -10, 7.1f}}};
constexpr QuadCorners kHelpPlate = {{{-9.2f, -10, -4.3f}, {-9.2f, -10, 4.3f}, {9.2f, -10, -4.3f}, {9.2f, -10, 4.3f}}};
