// Reading key scripts and playing them back as key levels.
#include "shell/key_script.h"

#include "platform/dinput8/dinput8_keys.h"
#include "platform/stdio/player_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

namespace {

// Far beyond any recording: a day of play at one line per tick.
constexpr size_t kLongestScript = size_t(64) << 20;

// One row serves both directions, name to code and code to name. The spelling stored here is what
// KeyNameOf returns, while KeyCodeOf ignores case.
struct KeyName {
    const char *name;
    int code;
};
// Every DirectInput key the platform layer names, so any key the game could see can be scripted.
const KeyName kKeyNames[] = {
    {"ESCAPE", DIK_ESCAPE},
    {"1", DIK_1},
    {"2", DIK_2},
    {"3", DIK_3},
    {"4", DIK_4},
    {"5", DIK_5},
    {"6", DIK_6},
    {"7", DIK_7},
    {"8", DIK_8},
    {"9", DIK_9},
    {"0", DIK_0},
    {"MINUS", DIK_MINUS},
    {"EQUALS", DIK_EQUALS},
    {"BACK", DIK_BACK},
    {"TAB", DIK_TAB},
    {"Q", DIK_Q},
    {"W", DIK_W},
    {"E", DIK_E},
    {"R", DIK_R},
    {"T", DIK_T},
    {"Y", DIK_Y},
    {"U", DIK_U},
    {"I", DIK_I},
    {"O", DIK_O},
    {"P", DIK_P},
    {"LBRACKET", DIK_LBRACKET},
    {"RBRACKET", DIK_RBRACKET},
    {"RETURN", DIK_RETURN},
    {"LCONTROL", DIK_LCONTROL},
    {"A", DIK_A},
    {"S", DIK_S},
    {"D", DIK_D},
    {"F", DIK_F},
    {"G", DIK_G},
    {"H", DIK_H},
    {"J", DIK_J},
    {"K", DIK_K},
    {"L", DIK_L},
    {"SEMICOLON", DIK_SEMICOLON},
    {"APOSTROPHE", DIK_APOSTROPHE},
    {"GRAVE", DIK_GRAVE},
    {"LSHIFT", DIK_LSHIFT},
    {"BACKSLASH", DIK_BACKSLASH},
    {"Z", DIK_Z},
    {"X", DIK_X},
    {"C", DIK_C},
    {"V", DIK_V},
    {"B", DIK_B},
    {"N", DIK_N},
    {"M", DIK_M},
    {"COMMA", DIK_COMMA},
    {"PERIOD", DIK_PERIOD},
    {"SLASH", DIK_SLASH},
    {"RSHIFT", DIK_RSHIFT},
    {"MULTIPLY", DIK_MULTIPLY},
    {"LMENU", DIK_LMENU},
    {"SPACE", DIK_SPACE},
    {"CAPITAL", DIK_CAPITAL},
    {"F1", DIK_F1},
    {"F2", DIK_F2},
    {"F3", DIK_F3},
    {"F4", DIK_F4},
    {"F5", DIK_F5},
    {"F6", DIK_F6},
    {"F7", DIK_F7},
    {"F8", DIK_F8},
    {"F9", DIK_F9},
    {"F10", DIK_F10},
    {"NUMLOCK", DIK_NUMLOCK},
    {"SCROLL", DIK_SCROLL},
    {"NUMPAD7", DIK_NUMPAD7},
    {"NUMPAD8", DIK_NUMPAD8},
    {"NUMPAD9", DIK_NUMPAD9},
    {"SUBTRACT", DIK_SUBTRACT},
    {"NUMPAD4", DIK_NUMPAD4},
    {"NUMPAD5", DIK_NUMPAD5},
    {"NUMPAD6", DIK_NUMPAD6},
    {"ADD", DIK_ADD},
    {"NUMPAD1", DIK_NUMPAD1},
    {"NUMPAD2", DIK_NUMPAD2},
    {"NUMPAD3", DIK_NUMPAD3},
    {"NUMPAD0", DIK_NUMPAD0},
    {"DECIMAL", DIK_DECIMAL},
    {"OEM_102", DIK_OEM_102},
    {"F11", DIK_F11},
    {"F12", DIK_F12},
    {"NUMPADENTER", DIK_NUMPADENTER},
    {"RCONTROL", DIK_RCONTROL},
    {"DIVIDE", DIK_DIVIDE},
    {"SYSRQ", DIK_SYSRQ},
    {"RMENU", DIK_RMENU},
    {"PAUSE", DIK_PAUSE},
    {"HOME", DIK_HOME},
    {"UP", DIK_UP},
    {"PRIOR", DIK_PRIOR},
    {"LEFT", DIK_LEFT},
    {"RIGHT", DIK_RIGHT},
    {"END", DIK_END},
    {"DOWN", DIK_DOWN},
    {"NEXT", DIK_NEXT},
    {"INSERT", DIK_INSERT},
    {"DELETE", DIK_DELETE},
    {"LWIN", DIK_LWIN},
    {"RWIN", DIK_RWIN},
    {"APPS", DIK_APPS},
};

// Scripts of days of play are fine; beyond this a count is taken for a typing error.
constexpr long kMaxTicks = 1000000000L;

// Accepts plain decimal digits from 0 to kMaxTicks, so 1000000000 passes and 1000000001 does not.
// A number that is too large is still stored in count, so use count only when the result is true.
bool ParseCount(const std::string &word, long &count)
{
    // Ten characters are enough for the limit itself. Leading zeros count too: eleven digits are
    // refused even if their value is small.
    if (word.empty() || word.size() > 10)
        return false;
    // Checking each character keeps out signs, blanks and trailing letters, which strtol would
    // accept or stop at quietly. The cast matters because isdigit is undefined for a negative
    // char.
    for (char c : word)
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
    // Where long has 32 bits, 9999999999 comes back as LONG_MAX, 2147483647, which the limit below
    // still refuses.
    count = strtol(word.c_str(), nullptr, 10);
    return count <= kMaxTicks;
}

} // namespace

// Returns -1 for an unknown name, so callers must test the sign before narrowing the result to a
// byte.
int KeyCodeOf(const std::string &name)
{
    for (const KeyName &key : kKeyNames)
        if (strcasecmp(key.name, name.c_str()) == 0)
            return key.code;
    return -1;
}

// Builds runs of held keys whose ticks add up to exactly the number asked for; zero or less gives
// an empty script. A seed repeats its script with the same standard library, but the distributions
// may draw differently in another one.
KeyScript RandomKeyScript(long ticks, unsigned seed)
{
    // ESCAPE is not in this list: the help gives it as quit from the menu, and a quit ends a
    // headless run before its remaining ticks.
    static const uint8_t kGameKeys[] = {
        DIK_LEFT,   DIK_RIGHT, DIK_UP, DIK_DOWN, DIK_LSHIFT, DIK_RSHIFT, DIK_LCONTROL, DIK_RCONTROL,
        DIK_RETURN, DIK_SPACE, DIK_F1, DIK_F2,   DIK_F3,     DIK_F4,     DIK_ADD,      DIK_SUBTRACT,
        DIK_BACK,   DIK_A,     DIK_K,  DIK_M,    DIK_Y,      DIK_Z,      DIK_1,        DIK_9,
    };
    // The byte size equals the number of keys only while the elements are one byte wide.
    constexpr int kKinds = sizeof kGameKeys;
    std::mt19937 random(seed);
    KeyScript script;
    for (long left = ticks; left > 0;) {
        KeyScriptEntry entry;
        entry.line = static_cast<int>(script.entries.size()) + 1;
        // The last run is cut to what is left: with 5 ticks to go and 12 drawn, the entry gets 5
        // and the loop ends.
        entry.ticks = std::min<long>(left, std::uniform_int_distribution<long>(1, 20)(random));
        // Zero gives a stretch with every key up. The same key can be drawn twice, which only sets
        // its level twice, so fewer different keys may be down.
        const int held = std::uniform_int_distribution<int>(0, 3)(random);
        for (int k = 0; k < held; ++k)
            entry.keys.push_back(kGameKeys[std::uniform_int_distribution<int>(0, kKinds - 1)(random)]);
        left -= entry.ticks;
        script.entries.push_back(std::move(entry));
    }
    return script;
}

// Returns null for a code without a row in the table, so check before printing it.
const char *KeyNameOf(int code)
{
    for (const KeyName &key : kKeyNames)
        if (key.code == code)
            return key.name;
    return nullptr;
}

// Each line is a tick count followed by the keys held for that long: "12 LSHIFT F1 # go" holds two
// keys for 12 ticks. On failure the script keeps the entries read before the bad line and must not
// be played.
bool ParseKeyScript(std::istream &in, const std::string &sourceName, KeyScript &script, std::string &error)
{
    script.entries.clear();
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // The cut is made anywhere, even inside a word, so "3 A#B" holds A.
        const size_t comment = text.find('#');
        if (comment != std::string::npos)
            text.erase(comment);
        std::istringstream words(text);
        std::string word;
        // Blank and comment-only lines make no entry but still advance the line number, so
        // messages match the file.
        if (!(words >> word))
            continue;
        const std::string where = sourceName + ":" + std::to_string(line) + ": ";
        KeyScriptEntry entry{line, 0, {}};
        if (!ParseCount(word, entry.ticks)) {
            error = where + "expected a tick count (0 to " + std::to_string(kMaxTicks) + "), found '" + word + "'";
            return false;
        }
        while (words >> word) {
            const int code = KeyCodeOf(word);
            if (code < 0) {
                error = where + "unknown key '" + word + "'";
                return false;
            }
            entry.keys.push_back(static_cast<uint8_t>(code));
        }
        script.entries.push_back(std::move(entry));
    }
    // The loop ends alike at the end of the input and on a read error; only bad() tells a cut-off
    // script from a complete one.
    if (in.bad()) {
        error = sourceName + ": read error";
        return false;
    }
    return true;
}

// When the file cannot be read, script keeps its old entries; once parsing starts, they are gone.
bool LoadKeyScript(const std::string &path, KeyScript &script, std::string &error)
{
    // Read whole and bounded, never waiting: a pipe or a device (/dev/zero) would otherwise hang the start or
    // fill the memory.
    const PlayerFile file = ReadPlayerFile(path.c_str(), kLongestScript);
    switch (file.kind) {
    case PlayerFile::Missing:
        error = path + ": cannot open the script: " + strerror(ENOENT);
        return false;
    case PlayerFile::Unreadable:
        error = path + ": cannot read the script: " + file.cause;
        return false;
    case PlayerFile::TooLarge:
        error = path + ": the script is larger than " + std::to_string(kLongestScript >> 20) + " MiB";
        return false;
    case PlayerFile::Read:
        break;
    }
    std::istringstream in(file.bytes);
    return ParseKeyScript(in, path, script, error);
}

// Plays one tick per call and keeps its place between calls. The caller's array must have room for
// 256 levels; at the end of the script the result is false and the array is left untouched.
bool CKeyScriptPlayer::Next(int32_t levels[256])
{
    // A loop rather than a single test, so that entries of 0 ticks are passed over. With entries
    // of 2, 0 and 1 ticks, the third call plays the last entry and the fourth returns false.
    while (entry < script.entries.size() && tickInEntry >= script.entries[entry].ticks) {
        ++entry;
        tickInEntry = 0;
    }
    if (entry >= script.entries.size())
        return false;
    // Clearing first releases the keys of the previous entry. The size is spelled out because
    // levels is a pointer here, so sizeof levels would not give the array's size.
    memset(levels, 0, 256 * sizeof levels[0]);
    for (uint8_t code : script.entries[entry].keys)
        levels[code] = 1;
    ++tickInEntry;
    return true;
}
