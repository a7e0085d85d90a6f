// The Direct3D backends this build carries and the one place that makes their Direct3D objects. A backend is a
// folder beside null/ and gl/ that gives one D3DBackend row; the target's list of rows (d3d8_backend_list_*.cpp)
// names them in the order a window tries them.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <cstdint>
#include <string>
#include <vector>

struct D3DBackend {
    // The name --renderer takes, and the backend's name in the player's words.
    const char *name;
    const char *title;
    // The backend's Direct3D object, or null when this machine cannot use the backend; then failureReason says
    // why in words ("" when nothing has failed).
    IDirect3D8 *(*create)();
    const char *(*failureReason)();
    // The SDL window flags a window needs for this backend to draw into it.
    uint32_t windowFlags;
};

extern const D3DBackend kNullBackend;
extern const D3DBackend kOpenGLBackend;
// Windows only: the system's own Direct3D 8.
extern const D3DBackend kNativeBackend;

// Every backend of this build, the null one first.
const std::vector<const D3DBackend *> &D3DBackends();
// The backends that draw into a window, in the order the game tries them.
const std::vector<const D3DBackend *> &D3DWindowBackends();
// Null for a name no backend of this build has.
const D3DBackend *D3DBackendNamed(const std::string &name);
// The names of every backend, joined by `separator`.
std::string D3DBackendNames(const char *separator);

// The Direct3D object of this backend, which windows made from now on are made for; null when it cannot be used
// (Direct3DFailureReason says why).
IDirect3D8 *Direct3DCreate8With(const D3DBackend &backend);
// The backend last made (or tried) by Direct3DCreate8With or Direct3DCreate8, before that the first a window tries.
const D3DBackend &D3DChosenBackend();
// The SDL window flags of the backend the program draws with: the last one made by Direct3DCreate8With or
// Direct3DCreate8, before that the first a window tries.
uint32_t D3DWindowFlags();
