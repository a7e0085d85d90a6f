// The game object's tick: key levels in, console animation, the handler of the current state, the LCD picture,
// the tick counters and the quit result; also the x05.dat settings and small services the handlers share.
#include "game/game.h"

#include "display/lcd_panel.h"
#include "game/score_table.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/stdio/atomic_file.h"
#include "platform/stdio/read_decimal.h"
#include "sound/sound_set.h"

#include <cstdio>
#include <cstring>

namespace {

// Counters wrap here; every 36000 ticks (18 minutes) one beat of the egg game comes early.
constexpr int32_t kCounterWrap = 36000;
const char kSettingsFile[] = "x05.dat";

void AdvanceCounter(int32_t &counter)
{
    counter += 1;
    if (counter >= kCounterWrap)
        counter = 0;
}

} // namespace

void CGame::InitGameState(IDirect3DDevice8 *device)
{
    turnVariant = crt::rand() % 4;
    wolfPos = 0;
    SwitchOn(LcdWolfSlot(wolfPos));
    ReadSettings();
    ApplyTextureFilter(device);
}

void CGame::ReadSettings()
{
    FILE *file = fopen(kSettingsFile, "r");
    if (file) {
        // Taken as written: the menu shows no value picture for an out-of-range value and clamps on the next change.
        // Only what is read as a number is stored, so a short or malformed file keeps the defaults for what it
        // lacks; a number too large for an int counts as malformed.
        int value = 0;
        if (ReadDecimalInt(file, &value)) {
            level = value;
            if (ReadDecimalInt(file, &value))
                detail = value;
        }
        fclose(file);
        return;
    }
    level = LevelOriginal;
    detail = 1;
    WriteSettings();
}

void CGame::WriteSettings() const
{
    CAtomicFile file(kSettingsFile);
    if (!file.Stream())
        return;
    fprintf(file.Stream(), "%d %d", level, detail);
    file.Commit();
}

void CGame::ApplyTextureFilter(IDirect3DDevice8 *device) const
{
    if (!device)
        return;
    const DWORD filter = detail != 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
}

CScoreTable *CGame::ScoreTableOf(int32_t ofLevel, int32_t ofKind) const
{
    if (ofLevel < LevelOriginal || ofLevel > LevelExtreme)
        return nullptr;
    return scoreTables[(ofKind == GameA ? 0 : 3) + ofLevel];
}

void CGame::SwitchOn(int slot) { lcd->Sprite(slot)->SwitchOn(); }
void CGame::SwitchOff(int slot) { lcd->Sprite(slot)->SwitchOff(); }
bool CGame::IsLit(int slot) const { return lcd->Sprite(slot)->IsLit(); }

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

bool CGame::Step(IDirect3DDevice8 *device)
{
    // The animation turns the wolf keys into vertDir/horzDir, which the handlers read in this same tick.
    AnimateConsole();

    switch (gameState) {
    case Intro:
        RunIntro(device);
        break;
    case Clock:
        RunClock();
        break;
    case Play:
        RunPlay();
        break;
    case GameOver:
        RunGameOver();
        break;
    case AlarmSet:
        RunAlarmSet();
        break;
    case Menu:
        RunMenu(device);
        break;
    case NameEntry:
        // After the name is confirmed the wolf keys and F1/F2/F3 act in the same tick.
        RunNameEntry(device);
        RunGameOver();
        break;
    default:
        break;
    }

    if (gameState != Intro && (gameState != Menu || menuStep == 2))
        ComposeLcd(device);

    AdvanceCounter(tickCounter);
    AdvanceCounter(frameCounter);

    if (gameState == Intro)
        return false;
    // No latch on Esc: held through the menu's return to its top level it goes on into the quit sequence.
    if (gameState != Menu && KeyHeld(DIK_ESCAPE))
        EnterMenu(device);
    if (KeyHeld(DIK_ESCAPE) && gameState == Menu && menuStep == 0) {
        menuLatch = 1;
        menuStep = -10;
    }
    return menuStep == -3;
}

void CGame::ComposeLcd(IDirect3DDevice8 *device)
{
    device->CopyRects(sheetSurface[Display1], &lcdBackRect, 1, lcdSurface, &lcdBackPoint);
    lcd->DrawSprites(device);
    if (gameState == Play || gameState == GameOver || gameState == NameEntry)
        lcd->DrawNumber(device, score);
    if (gameState == AlarmSet)
        lcd->DrawAlarmTime(device);
    if (gameState == Clock || (gameState == Menu && menuStep == 2)) {
        if (KeyHeld(DIK_F3)) {
            lcd->DrawAlarmTime(device);
        } else {
            if (hareTimer == 0)
                SwitchOff(LcdSlot::Hare);
            lcd->DrawClock(device);
        }
    }
}
