// OpenGL 3.3 core, which every desktop driver the game supports offers.
#include "platform/d3d8/gl/gl_dialect.h"

#include <SDL2/SDL.h>

const char ShaderVersionLine[] = "#version 330 core\n";

void AskForGlContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}
