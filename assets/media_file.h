// The media-file lookup the mesh and texture loaders find their files with.
#pragma once

#include "platform/win32/win32_types.h"

// Finds a media file: the name as a full path, then its name part in the working directory, then the name part in
// the game's media folder. `result` holds `resultSize` characters; a path that does not fit is not found.
HRESULT FindMediaFile(char *result, const char *name, size_t resultSize = MAX_PATH);

// The game's media folder with a trailing '/': $EGGCATCH_MEDIA, `media/` beside the executable (or one level up,
// for the test and benchmark programs of the build tree), or the installed data folder. Empty when none exists.
const char *MediaFolder();
