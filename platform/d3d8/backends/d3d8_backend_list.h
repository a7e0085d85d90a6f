// The backends a window of this target tries, in order; one file per target gives the list.
#pragma once

#include "platform/d3d8/backends/d3d8_backends.h"

#include <vector>

std::vector<const D3DBackend *> WindowBackendOrder();
