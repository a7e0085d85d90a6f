// OpenGL through libepoxy, which finds each entry point on its first call.
#pragma once

#include <epoxy/gl.h>
