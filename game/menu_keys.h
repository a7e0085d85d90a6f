// The key groups of the intro, menus and name entry, by DirectInput code.
#pragma once

#include "platform/dinput8/dinput8_keys.h"

#include <cstdint>

// The keys whose release clears the menu latch.
constexpr uint8_t kMenuKeys[] = {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_ESCAPE, DIK_SPACE, DIK_RETURN};
constexpr int kMenuKeyCount = sizeof kMenuKeys;
// The keys that skip a picture sequence or close a page.
constexpr uint8_t kSkipKeys[] = {DIK_ESCAPE, DIK_SPACE, DIK_RETURN};
constexpr int kSkipKeyCount = sizeof kSkipKeys;
