// Fills the entry-point pointers from the current context's driver. Windows may hand out entry points per
// context; every context we make is of one kind on one driver, so the newest context's pointers serve them all.
#include "platform/d3d8/gl/gl_api.h"

#include <SDL2/SDL.h>

#define EGGCATCH_DEFINE_GL_ENTRY_POINT(type, name) type name = nullptr;
EGGCATCH_GL_ENTRY_POINTS(EGGCATCH_DEFINE_GL_ENTRY_POINT)
#undef EGGCATCH_DEFINE_GL_ENTRY_POINT

bool LoadGlEntryPoints()
{
    bool complete = true;
#define EGGCATCH_LOAD_GL_ENTRY_POINT(type, name) \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name && complete) { \
        SDL_SetError("the OpenGL driver has no %s", #name); \
        complete = false; \
    }
    EGGCATCH_GL_ENTRY_POINTS(EGGCATCH_LOAD_GL_ENTRY_POINT)
#undef EGGCATCH_LOAD_GL_ENTRY_POINT
    return complete;
}
