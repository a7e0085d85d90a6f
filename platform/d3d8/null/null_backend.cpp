// The null backend's row: it always opens and needs nothing of a window.
#include "platform/d3d8/backends/d3d8_backends.h"
#include "platform/d3d8/null/null_device.h"

namespace {

const char *NoFailure() { return ""; }

} // namespace

const D3DBackend kNullBackend = {"null", "null", Direct3DCreate8Null, NoFailure, 0};
