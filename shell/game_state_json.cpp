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
    json["introStep"] = game.intro.introStep;
    json["menuStep"] = game.menu.menuStep;
    json["menuCursor"] = game.menu.menuCursor;
    json["playPhase"] = game.eggGame.playPhase;
    json["tickCounter"] = game.tickCounter;
    json["frameCounter"] = game.frameCounter;
    json["wolfPos"] = game.eggGame.wolfPos;
    json["gameKind"] = game.eggGame.gameKind;
    json["stepTicks"] = game.eggGame.stepTicks;
    json["score"] = game.eggGame.score;
    json["eggsInPlay"] = game.eggGame.eggsInPlay;
    json["misses"] = game.eggGame.misses;
    json["maxEggs"] = game.eggGame.maxEggs;
    json["chuteCursor"] = game.eggGame.chuteCursor;
    json["hareTimer"] = game.eggGame.hareTimer;
    json["bonusPlays"] = game.eggGame.bonusPlays;
    json["bonusBlinkTicks"] = game.eggGame.bonusBlinkTicks;
    json["goodPending"] = game.eggGame.goodPending;
    json["spawnPending"] = game.eggGame.spawnPending;
    json["halfMiss"] = game.eggGame.halfMiss;
    json["level"] = game.level;
    json["detail"] = game.detail;
    json["language"] = game.language;
    json["sendScoreSetting"] = game.mailOff;
    json["playerName"] = ByteValuesAsUtf8(game.nameEntry.playerName);
    json["playerNameLength"] = game.nameEntry.playerNameLength;
    json["nameKeyLatch"] = game.nameEntry.nameKeyLatch;
    json["alarmKeyLatch"] = game.clockAlarm.alarmKeyLatch;
    json["alarmRepeat"] = game.clockAlarm.alarmRepeat;
    json["menuLatch"] = game.menu.menuLatch;
    json["groupLatch"] = game.pose.groupLatch;
    json["tiltUpDown"] = game.pose.tiltUpDown;
    json["tiltLeftRight"] = game.pose.tiltLeftRight;
    json["viewDistance"] = game.pose.viewDistance;
    json["turnAngle"] = game.pose.turnAngle;
    json["turnVariant"] = game.pose.turnVariant;
    json["buttonDepth"] = game.pose.buttonDepth;
    json["zoomMode"] = game.pose.zoomMode;
    json["vertDir"] = game.pose.vertDir;
    json["horzDir"] = game.pose.horzDir;
    json["plateWobble"] = game.menu.plateWobble;
    json["wobble"] = game.pose.wobble;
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
