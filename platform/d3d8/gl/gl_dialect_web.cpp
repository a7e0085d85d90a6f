// OpenGL ES 3.0, which the browser offers as WebGL 2.
#include "platform/d3d8/gl/gl_dialect.h"

#include <SDL2/SDL.h>

const char ShaderVersionLine[] = "#version 300 es\n";

void AskForGlContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}
