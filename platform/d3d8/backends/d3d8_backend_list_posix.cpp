// Linux and the browser draw with OpenGL alone.
#include "platform/d3d8/backends/d3d8_backend_list.h"

std::vector<const D3DBackend *> WindowBackendOrder() { return {&kOpenGLBackend}; }
