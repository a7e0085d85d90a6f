// libepoxy resolves entry points lazily in whatever context is current, so there is nothing to load up front.
#include "platform/d3d8/gl/gl_api.h"

bool LoadGlEntryPoints() { return true; }
