// The OpenGL the backend speaks on each target: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser. The shaders' bodies keep to what both accept, so only their first line and the context asked for
// differ.
#pragma once

// Sets SDL's context attributes before a context is made.
void AskForGlContext();
// The line every shader source starts with.
extern const char ShaderVersionLine[];
