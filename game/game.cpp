// The game object's tick: key levels in, console animation, the handler of the current state, the LCD picture,
// the tick counters and the quit result; also its construction, the x05.dat settings and small services the
// handlers share.
#include "game/game.h"

#include "game/menu_stages.h"
#include "game/plate_pictures.h"
#include "game/score_table.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/stdio/player_file.h"
#include "platform/stdio/read_decimal.h"
#include "sound/sound_set.h"

#include <cstdio>
#include <cstring>

namespace {

// Counters wrap here; every 36000 ticks (18 minutes) one beat of the egg game comes early.
constexpr int32_t kCounterWrap = 36000;
const char kSettingsFile[] = "x05.dat";
// In the order of scoreTables: Game A ORIGINAL, HARD, EXTREME, then Game B.
const char *const kScoreFiles[CGame::ScoreTableCount] = {"x1a.dat", "x2a.dat", "x3a.dat",
                                                         "x1b.dat", "x2b.dat", "x3b.dat"};
// Where the pictures stand before any stage places them.
constexpr QuadCorners kFirstScreen = {
    {{-7.5f, -9.9f, -6.5f}, {-7.5f, -9.9f, 0.5f}, {6.5f, -9.9f, -6.5f}, {6.5f, -9.9f, 0.5f}}};
constexpr QuadCorners kFirstScore = {{{-3, -9.5f, -0.2f}, {-3, -9.5f, 2.8f}, {3, -9.5f, -0.2f}, {3, -9.5f, 2.8f}}};
constexpr QuadCorners kFirstShadow = {
    {{-4.56f, -9.9f, -5.8f}, {-4.56f, -9.9f, 1.92f}, {8.56f, -9.9f, -5.8f}, {8.56f, -9.9f, 1.92f}}};
// The logo written on the text screen before the intro's first line.
const RECT kLogo = {0, 434, 96, 467};
const POINT kLogoAt = {230, 0};

void AdvanceCounter(int32_t &counter)
{
    counter += 1;
    if (counter >= kCounterWrap)
        counter = 0;
}

} // namespace

CGame::CGame(CSoundSet *soundSet)
    : sounds(soundSet), lcd(std::make_unique<CLcdPanel>()), plateCorners(kFullPlate), screenCorners(kFirstScreen),
      scoreCorners(kFirstScore), shadowCorners(kFirstShadow)
{
    pose.turnVariant = crt::rand() % 4;
    SwitchOn(LcdWolfSlot(eggGame.wolfPos));
    ReadSettings();
    for (int i = 0; i < ScoreTableCount; ++i)
        scoreTables[i] = std::make_unique<CScoreTable>(kScoreFiles[i], 5);
    textScreen.Clear(Display2);
    textScreen.Copy(Display1, kLogo, kLogoAt);
}

CGame::~CGame() = default;

void CGame::ReadSettings()
{
    const PlayerFile file = ReadPlayerSettings(kSettingsFile, "the level and detail");
    if (file.kind == PlayerFile::Read) {
        // Taken as written: the menu shows no value picture for an out-of-range value and clamps on the next change.
        // Only what is read as a number is stored, so a short or malformed file keeps the defaults for what it
        // lacks; a number too large for an int counts as malformed.
        size_t at = 0;
        int value = 0;
        if (ReadDecimalInt(file.bytes, at, &value)) {
            level = value;
            if (ReadDecimalInt(file.bytes, at, &value))
                detail = value;
        }
        return;
    }
    level = LevelOriginal;
    detail = 1;
    // A file that cannot be read is left as it is.
    if (file.kind == PlayerFile::Missing)
        WriteSettings();
}

void CGame::WriteSettings() const
{
    SavePlayerFile(kSettingsFile, std::to_string(level) + " " + std::to_string(detail),
                   "the level and detail cannot be saved");
}

CScoreTable *CGame::ScoreTableOf(int32_t ofLevel, int32_t ofKind) const
{
    if (ofLevel < LevelOriginal || ofLevel > LevelExtreme)
        return nullptr;
    return scoreTables[(ofKind == GameA ? 0 : 3) + ofLevel].get();
}

void CGame::PlaySound(int index)
{
    if (sounds)
        sounds->PlayEffect(index);
}

bool CGame::SoundPlaying(int index) const { return sounds && sounds->IsEffectPlaying(index); }

bool CGame::AnyKeyHeld(const uint8_t *codes, int count) const
{
    for (int i = 0; i < count; ++i)
        if (keys[codes[i]])
            return true;
    return false;
}

void CGame::SetKeys(const INT levels[KeyCount]) { memcpy(keys, levels, sizeof keys); }

bool CGame::Step()
{
    // The animation turns the wolf keys into vertDir/horzDir, which the handlers read in this same tick.
    pose.Animate(*this);

    switch (gameState) {
    case Intro:
        intro.Run(*this);
        break;
    case Clock:
        clockAlarm.RunClock(*this);
        break;
    case Play:
        eggGame.RunPlay(*this);
        break;
    case GameOver:
        eggGame.RunGameOver(*this);
        break;
    case AlarmSet:
        clockAlarm.RunAlarmSet(*this);
        break;
    case Menu:
        menu.Run(*this);
        break;
    case NameEntry:
        // After the name is confirmed the wolf keys and F1/F2/F3 act in the same tick.
        nameEntry.Run(*this);
        eggGame.RunGameOver(*this);
        break;
    default:
        break;
    }

    if (gameState != Intro && (gameState != Menu || menu.menuStep == StartUncovering))
        ComposeLcd();

    AdvanceCounter(tickCounter);
    AdvanceCounter(frameCounter);

    if (gameState == Intro)
        return false;
    // No latch on Esc: held through the menu's return to its top level it goes on into the quit sequence.
    if (gameState != Menu && KeyHeld(DIK_ESCAPE))
        menu.Enter(*this);
    if (KeyHeld(DIK_ESCAPE) && gameState == Menu && menu.menuStep == MenuTop)
        menu.BeginQuit();
    return menu.menuStep == QuitDone;
}

void CGame::ComposeLcd()
{
    lcd->TakePicture();
    if (gameState == Play || gameState == GameOver || gameState == NameEntry)
        lcd->ShowNumber(eggGame.score);
    if (gameState == AlarmSet)
        lcd->ShowAlarmTime();
    if (gameState == Clock || (gameState == Menu && menu.menuStep == StartUncovering)) {
        if (KeyHeld(DIK_F3)) {
            lcd->ShowAlarmTime();
        } else {
            if (eggGame.hareTimer == 0)
                SwitchOff(LcdSlot::Hare);
            lcd->ShowClock();
        }
    }
}
