// The game's state written as JSON: the values and their escaping come from nlohmann-json, the layout is ours.
#include "shell/game_state_json.h"

#include "display/fade_overlay.h"
#include "game/game.h"
#include "game/lcd_panel.h"
#include "sound/sound_set.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace {

// Members keep the order they are added in, and floats stay floats, so each is written with the fewest digits
// that give the same float back.
using StateJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Names are code page 1250 bytes; each byte is given as the code point of its value, which keeps the file plain
// ASCII and lets a reader get the bytes back.
std::string ByteValuesAsUtf8(const char *text)
{
    std::string utf8;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p < 0x80) {
            utf8 += static_cast<char>(*p);
        } else {
            utf8 += static_cast<char>(0xC0 | (*p >> 6));
            utf8 += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}

// One member per line with arrays kept on their member's line: a file that reads and greps line by line, which
// nlohmann-json's own indenting (one array element per line) does not give.
std::string Layout(const StateJson &object)
{
    std::string out = "{";
    const char *separator = "\n  ";
    for (const auto &member : object.items()) {
        out += separator;
        out += StateJson(member.key()).dump();
        out += ": ";
        out += member.value().dump(-1, ' ', true);
        separator = ",\n  ";
    }
    return out + "\n}\n";
}

} // namespace

std::string GameStateJson(const CGame &game, long ticks, bool quit)
{
    StateJson json;
    json["gameState"] = game.gameState;
    json["introStep"] = game.introStep;
    json["menuStep"] = game.menuStep;
    json["menuCursor"] = game.menuCursor;
    json["playPhase"] = game.playPhase;
    json["tickCounter"] = game.tickCounter;
    json["frameCounter"] = game.frameCounter;
    json["wolfPos"] = game.wolfPos;
    json["gameKind"] = game.gameKind;
    json["stepTicks"] = game.stepTicks;
    json["score"] = game.score;
    json["eggsInPlay"] = game.eggsInPlay;
    json["misses"] = game.misses;
    json["maxEggs"] = game.maxEggs;
    json["chuteCursor"] = game.chuteCursor;
    json["hareTimer"] = game.hareTimer;
    json["bonusPlays"] = game.bonusPlays;
    json["bonusBlinkTicks"] = game.bonusBlinkTicks;
    json["goodPending"] = game.goodPending;
    json["spawnPending"] = game.spawnPending;
    json["halfMiss"] = game.halfMiss;
    json["level"] = game.level;
    json["detail"] = game.detail;
    json["language"] = game.language;
    json["sendScoreSetting"] = game.mailOff;
    json["playerName"] = ByteValuesAsUtf8(game.playerName);
    json["playerNameLength"] = game.playerNameLength;
    json["nameKeyLatch"] = game.nameKeyLatch;
    json["alarmKeyLatch"] = game.alarmKeyLatch;
    json["alarmRepeat"] = game.alarmRepeat;
    json["menuLatch"] = game.menuLatch;
    json["groupLatch"] = game.groupLatch;
    json["tiltUpDown"] = game.tiltUpDown;
    json["tiltLeftRight"] = game.tiltLeftRight;
    json["viewDistance"] = game.viewDistance;
    json["turnAngle"] = game.turnAngle;
    json["turnVariant"] = game.turnVariant;
    json["buttonDepth"] = game.buttonDepth;
    json["zoomMode"] = game.zoomMode;
    json["vertDir"] = game.vertDir;
    json["horzDir"] = game.horzDir;
    json["plateWobble"] = game.plateWobble;
    json["wobble"] = game.wobble;
    json["keys"] = game.keys;
    json["alarmHour"] = game.lcd->alarmHour;
    json["alarmMinute"] = game.lcd->alarmMinute;
    json["alarmOn"] = game.lcd->alarmOn;
    json["ringCount"] = game.lcd->ringCount;
    json["fadeLevel"] = game.fade.Level();
    StateJson lit = StateJson::array();
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        if (game.IsLit(slot))
            lit.push_back(kLcdLayout[slot].name);
    json["lit"] = lit;
    StateJson playing = StateJson::array();
    for (int index = 0; game.sounds && index < CSoundSet::Count; ++index)
        if (game.sounds->IsEffectPlaying(index))
            playing.push_back(index);
    json["playing"] = playing;
    json["ticks"] = ticks;
    json["quit"] = quit;
    return Layout(json);
}
