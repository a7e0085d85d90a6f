// Windows draws with the system's own Direct3D 8 where it can make a device, and with OpenGL otherwise.
#include "platform/d3d8/backends/d3d8_backend_list.h"

std::vector<const D3DBackend *> WindowBackendOrder() { return {&kNativeBackend, &kOpenGLBackend}; }
