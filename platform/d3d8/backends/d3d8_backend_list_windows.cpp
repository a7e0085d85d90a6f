// Windows draws with OpenGL until a backend of its own is added.
#include "platform/d3d8/backends/d3d8_backend_list.h"

std::vector<const D3DBackend *> WindowBackendOrder() { return {&kOpenGLBackend}; }
