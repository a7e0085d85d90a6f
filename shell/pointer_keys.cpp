// The pointers' keys and the key each console button stands for.
#include "shell/pointer_keys.h"

#include "platform/dinput8/dinput8_keys.h"

#include <cstring>

namespace {

// In buttonDepth order: lower left, lower right, upper left, upper right, Game A, Game B, Time.
const BYTE kButtonKeys[] = {DIK_LCONTROL, DIK_RCONTROL, DIK_LSHIFT, DIK_RSHIFT, DIK_F1, DIK_F2, DIK_F3};

} // namespace

BYTE CPointerKeys::KeyOfButton(int button)
{
    return button >= 0 && button < static_cast<int>(sizeof(kButtonKeys)) ? kButtonKeys[button] : 0;
}

void CPointerKeys::Release(int pointer)
{
    const auto found = held.find(pointer);
    if (found == held.end())
        return;
    if (!found->second.seen)
        Pulse(found->second.key);
    held.erase(found);
}

void CPointerKeys::AddTo(INT levels[256])
{
    for (auto &pointerKey : held) {
        levels[pointerKey.second.key] = 1;
        pointerKey.second.seen = true;
    }
    for (int key = 0; key < 256; ++key)
        if (pulsed[key])
            levels[key] = 1;
    std::memset(pulsed, 0, sizeof(pulsed));
}
