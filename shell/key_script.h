// Key scripts for headless runs: one entry per line, "COUNT [KEY ...]", holding exactly these keys (all others up)
// for COUNT ticks; KEY is a DirectInput key name without its DIK_ prefix. Blank lines and # comments are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct KeyScriptEntry {
    int line;                  // 1-based line in the script
    long ticks;                // how long the keys are held
    std::vector<uint8_t> keys; // DirectInput codes
};

struct KeyScript {
    std::vector<KeyScriptEntry> entries;
};

// The DirectInput code of a key name without its DIK_ prefix (any letter case); -1 when there is none.
int KeyCodeOf(const std::string &name);
// The name of a DirectInput code as scripts write it (without DIK_); null for a code without a name.
const char *KeyNameOf(int code);

// Reads a whole script; on the first bad line returns false with `error` naming the source and the line.
bool ParseKeyScript(std::istream &in, const std::string &sourceName, KeyScript &script, std::string &error);
bool LoadKeyScript(const std::string &path, KeyScript &script, std::string &error);

// A script of `ticks` ticks of random key levels from `seed`: one to three of the keys the game reads (or none)
// held for 1 to 20 ticks at a time. Escape is never among them, since in the menu it ends the game.
KeyScript RandomKeyScript(long ticks, unsigned seed);

// Plays a script tick by tick as 256 key levels.
class CKeyScriptPlayer {
public:
    explicit CKeyScriptPlayer(const KeyScript &script) : script(script) {}
    // The key levels of the next tick; false when the script has run out.
    bool Next(int32_t levels[256]);

private:
    const KeyScript &script;
    size_t entry = 0;
    long tickInEntry = 0;
};
