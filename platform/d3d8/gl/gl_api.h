// The OpenGL entry points the GL backend calls. Each target brings them in its own way, and the build puts that
// target's gl_loader.h on the include path: libepoxy on the Linux desktop, our own loader over SDL on Windows.
#pragma once

#include <gl_loader.h>

// Makes the entry points usable in the context just made current; false, with the reason in SDL_GetError, when
// the driver lacks one of them.
bool LoadGlEntryPoints();
