// Small services of the application shell: the frame timer, the media-file lookup and a bounded text copy.
#pragma once

#include "platform/win32/win32_types.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// The frame timer: seconds since the last query, frozen while stopped.
HRESULT TimerStart();
HRESULT TimerStop();
float TimerElapsed();

// Finds a media file: the name as a full path, then its name part in the working directory, then the name part in
// the game's media folder. `result` holds `resultSize` characters; a path that does not fit is not found.
HRESULT FindMediaFile(char *result, const char *name, size_t resultSize = MAX_PATH);

// The game's media folder with a trailing '/': $EGGCATCH_MEDIA, `media/` beside the executable (or one level up,
// for the test and benchmark programs of the build tree), or the installed data folder. Empty when none exists.
const char *MediaFolder();

// Copies a zero-terminated text; length -1 copies all of it, otherwise the copy is cut to length - 1 characters.
void CopyText(char *target, const char *source, int length);
