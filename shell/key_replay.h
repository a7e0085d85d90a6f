// Replaying a key script in the window: the keyboard reads the script's next tick instead of the real keys,
// and stays in the foreground, so a replay runs the same whatever window has the focus.
#pragma once

#include "platform/dinput8/dinput8.h"
#include "shell/key_script.h"

class CScriptKeyboard final : public IKeyboardSource {
public:
    explicit CScriptKeyboard(KeyScript script) : script(std::move(script)), player(this->script) {}
    CScriptKeyboard(const CScriptKeyboard &) = delete;
    CScriptKeyboard &operator=(const CScriptKeyboard &) = delete;
    bool IsForeground(HWND) override { return true; }
    // One call per tick; after the script's end every key is up.
    void ReadKeys(BYTE state[256]) override;

private:
    KeyScript script;
    CKeyScriptPlayer player;
    bool finished = false;
};
