// Emscripten links every GLES3 entry point into the program, so there is nothing to look up.
#include "platform/d3d8/gl/gl_api.h"

bool LoadGlEntryPoints() { return true; }
