// OpenGL ES 3 in the browser: Emscripten's GLES3 headers, whose entry points are WebGL 2 calls linked in.
#pragma once

#include <GLES3/gl3.h>
