// Direct3D 8 has no scissor rectangle. A draw cut to one is drawn through the viewport's part inside the
// rectangle, with the projection stretched so that every vertex lands on the pixel the whole viewport puts it on.
#pragma once

#include "platform/d3d8/d3d8_types.h"

// The part of the viewport a scissor rectangle leaves (rows from the top); empty when nothing of it is left.
D3DVIEWPORT8 CutViewport(const D3DVIEWPORT8 &viewport, const RECT &scissor);
// The projection that puts every vertex, seen through the cut viewport, on the pixel the whole viewport puts it
// on: clip space is scaled and moved so that the cut part of it spans -1 to 1.
D3DMATRIX StretchedProjection(const D3DMATRIX &projection, const D3DVIEWPORT8 &whole, const D3DVIEWPORT8 &cut);
