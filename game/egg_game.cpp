// The egg game: starting a game, the Play handler (beats, catches, misses, hare, speed, bonus), the GameOver
// handler and the self-running demo the clock shows.
#include "game/egg_game.h"

#include "game/game.h"
#include "game/score_table.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"
#include "sound/sound_set.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kChutes = kLcdChutes;
// An egg on this step is caught or missed at the next beat of its chute.
constexpr int kLastStep = kLcdChuteSteps - 1;

// Ticks per beat at the start of a game, by level.
constexpr int32_t kStartStepTicks[3] = {17, 13, 11};
// Hundreds added to the score before the speed rule, by level.
constexpr int32_t kSpeedOffset[3] = {0, 400, 700};

// Speed rule: at these remainders of the (offset) score by 100, stepTicks becomes base - hundreds.
struct SpeedStep {
    int32_t remainder;
    int32_t base;
    int32_t maxEggs; // 0: unchanged
};
const SpeedStep kSpeedGameA[] = {{0, 17, 0}, {23, 16, 0}, {45, 15, 0}, {67, 14, 0}, {89, 13, 0}};
// Game B keeps three eggs from each full hundred on (not at the very first) and four from its 50th point.
const SpeedStep kSpeedGameB[] = {{0, 17, 3}, {15, 16, 0}, {32, 15, 0}, {50, 14, 4}, {68, 13, 0}, {86, 12, 0}};

constexpr int32_t kBonusScores[] = {200, 500, 1000};
// A beat at these scores re-arms the bonus of the threshold two points below.
constexpr int32_t kBonusRearmScores[] = {202, 502, 1002};

constexpr int32_t kHareTicks = 150;
// Five frames of kChickFrameTicks: 5 * 17 = 85. The two must change together, or the chick run
// would be cut short or index past its last frame.
constexpr int32_t kMissSequenceEnd = 85;
constexpr int32_t kChickFrameTicks = 17;
constexpr int kBonusPlays = 6;
constexpr int32_t kBonusMarkTicks = 10;

const uint8_t kHalfMissMarks[] = {LcdSlot::MissMark1, LcdSlot::MissMark2, LcdSlot::MissMark3};

enum class Outcome { None, Moved, Caught, Missed };

// Any level other than the first two yields 2, so a level outside the range still indexes the
// three-entry tables within bounds.
int32_t LevelIndex(int32_t level) { return level == LevelOriginal ? 0 : level == LevelHard ? 1 : 2; }

bool ChuteHasEgg(const CGame &game, int chute)
{
    for (int step = 0; step <= kLastStep; ++step)
        if (game.IsLit(LcdEggSlot(chute, step)))
            return true;
    return false;
}

// Every egg of the chute one step down; true when any moved.
bool MoveEggs(CGame &game, int chute)
{
    bool moved = false;
    // Runs from the bottom up so that an egg moves once per call. From the top down, the same egg
    // would be found again on each following step and fall the whole chute in one beat.
    for (int step = kLastStep - 1; step >= 0; --step) {
        if (game.IsLit(LcdEggSlot(chute, step))) {
            game.SwitchOff(LcdEggSlot(chute, step));
            game.SwitchOn(LcdEggSlot(chute, step + 1));
            moved = true;
        }
    }
    return moved;
}

// A waiting egg appears only when the top two steps of its chute are free; true when it did.
bool BringInEgg(CGame &game, int chute)
{
    if (!game.eggGame.spawnPending[chute] || game.IsLit(LcdEggSlot(chute, 0)) || game.IsLit(LcdEggSlot(chute, 1)))
        return false;
    // The egg was already counted in eggsInPlay when it was marked as waiting, so the count stays
    // as it is here.
    game.eggGame.spawnPending[chute] = 0;
    game.SwitchOn(LcdEggSlot(chute, 0));
    return true;
}

// On to the next chute that has something to do, looking at most three chutes ahead.
void AdvanceCursor(CGame &game, int chute)
{
    for (int i = 0; i < 3; ++i) {
        chute = (chute + 1) % kChutes;
        if (ChuteHasEgg(game, chute) || game.eggGame.spawnPending[chute] || game.eggGame.eggsInPlay < 1)
            break;
    }
    game.eggGame.chuteCursor = chute;
}

// Leaves eggsInPlay alone; callers must zero it as well, or the count would include eggs that are
// gone and hold back new ones.
void ClearBoard(CGame &game)
{
    for (int chute = 0; chute < kChutes; ++chute) {
        for (int step = 0; step <= kLastStep; ++step)
            game.SwitchOff(LcdEggSlot(chute, step));
        game.eggGame.spawnPending[chute] = 0;
    }
}

// The marks showing the current misses during the bonus: one per two half points, rounded up.
int BonusMarkCount(int32_t misses) { return misses <= 0 ? 0 : std::min(3, (misses + 1) / 2); }

void SwitchBonusMarks(CGame &game, bool on)
{
    for (int i = 0; i < BonusMarkCount(game.eggGame.misses); ++i)
        on ? game.SwitchOn(kHalfMissMarks[i]) : game.SwitchOff(kHalfMissMarks[i]);
}

// Misses are counted in half points. Without the hare 2 becomes 4; with it 2 becomes 3 and
// halfMiss stays set, which selects the other sound and the running chick. From 5 either kind
// gives 6, treated as a full miss.
void Miss(CGame &game, int chute)
{
    // A miss while the hare is shown costs one half point, otherwise two; the sixth is reached, never passed.
    game.eggGame.halfMiss = 1;
    if (game.eggGame.misses < 6) {
        game.eggGame.misses += 1;
        if (game.eggGame.misses < 6 && game.eggGame.hareTimer == 0) {
            game.eggGame.misses += 1;
            game.eggGame.halfMiss = 0;
        }
    }
    if (game.eggGame.misses > 5)
        game.eggGame.halfMiss = 0;
    game.PlaySound(game.eggGame.halfMiss ? CSoundSet::BadChic : CSoundSet::Bad);
    game.eggGame.playPhase = 1;
    ClearBoard(game);
    game.eggGame.eggsInPlay = 0;
    // RunMissSequence reads tickCounter as the time since the miss, so it has to start from zero
    // here.
    game.tickCounter = 0;
    const bool left = chute == 0 || chute == 3;
    game.SwitchOn(left ? LcdSlot::SplatLeft : LcdSlot::SplatRight);
    game.SwitchOn(left ? LcdSlot::ShellsLeft : LcdSlot::ShellsRight);
}

// One beat for the chute under the cursor: settle the egg on the last step, move the others,
// choose a new egg, then let a waiting one in. The other chutes stand still, so more busy chutes
// mean a longer wait between moves on each.
void EggStep(CGame &game)
{
    const int c = game.eggGame.chuteCursor;
    Outcome outcome = Outcome::None;
    if (game.IsLit(LcdEggSlot(c, kLastStep))) {
        game.SwitchOff(LcdEggSlot(c, kLastStep));
        game.eggGame.eggsInPlay -= 1;
        // Wolf positions and chutes share their numbering: 0 upper left, 1 upper right, 2 lower
        // right, 3 lower left.
        if (game.eggGame.wolfPos == c) {
            game.eggGame.score += 1;
            outcome = Outcome::Caught;
        } else {
            outcome = Outcome::Missed;
        }
    }
    // MoveEggs stands first in the condition because it must run even after a catch; only the
    // outcome is protected from being overwritten.
    if (MoveEggs(game, c) && outcome == Outcome::None)
        outcome = Outcome::Moved;
    if (game.eggGame.eggsInPlay < game.eggGame.maxEggs) {
        if (game.eggGame.maxEggs == 1) {
            // With one egg at a time the next one always comes on another chute.
            int r;
            // This branch is reached only with no egg in play, and waiting eggs count as in play.
            // So no chute is pending, and the loop only has to avoid c.
            do {
                r = crt::rand() % kChutes;
            } while (game.eggGame.spawnPending[r] || r == c);
            game.eggGame.spawnPending[r] = 1;
            game.eggGame.eggsInPlay += 1;
        } else {
            // A single draw: if the chosen chute already has a waiting egg, no egg is added this
            // beat.
            const int r = crt::rand() % kChutes;
            if (!game.eggGame.spawnPending[r]) {
                game.eggGame.spawnPending[r] = 1;
                game.eggGame.eggsInPlay += 1;
            }
        }
    }
    if (BringInEgg(game, c) && outcome == Outcome::None)
        outcome = Outcome::Moved;
    // After a miss the cursor stays put, because RunMissSequence uses it to tell on which side the
    // egg broke.
    if (outcome != Outcome::Missed)
        AdvanceCursor(game, c);

    switch (outcome) {
    case Outcome::Moved:
        // The four chute sounds must stay consecutive and in chute order for this sum to pick the
        // right one.
        game.PlaySound(CSoundSet::V1 + c);
        break;
    case Outcome::Caught:
        game.eggGame.goodPending = 1;
        game.PlaySound(CSoundSet::V1 + c);
        break;
    case Outcome::Missed:
        Miss(game, c);
        break;
    case Outcome::None:
        break;
    }
}

void ApplySpeed(CGame &game)
{
    // A zero score would match the remainder 0 entry and replace the starting speed: on the third
    // level 700 gives 17 - 7 = 10 ticks instead of 11.
    if (game.eggGame.score <= 0)
        return;
    // Example for Game A on LevelHard: score 23 gives v = 423, so n = 4 and r = 23, and the beat
    // becomes 16 - 4 = 12 ticks.
    const int32_t v = game.eggGame.score + kSpeedOffset[LevelIndex(game.level)];
    const int32_t n = v / 100, r = v % 100;
    const bool gameA = game.eggGame.gameKind == GameA;
    const SpeedStep *steps = gameA ? kSpeedGameA : kSpeedGameB;
    const size_t count = gameA ? std::size(kSpeedGameA) : std::size(kSpeedGameB);
    for (size_t i = 0; i < count; ++i) {
        if (steps[i].remainder != r)
            continue;
        // At very high scores the rule goes below one tick per beat; a beat needs at least one.
        game.eggGame.stepTicks = std::max(1, steps[i].base - n);
        if (steps[i].maxEggs == 3 && n > 0)
            game.eggGame.maxEggs = 3;
        if (steps[i].maxEggs == 4)
            game.eggGame.maxEggs = 4;
        // Counts the new beat from now; the old count taken by the new length would make the next
        // beat come at an uneven time.
        game.tickCounter = 0;
    }

    // The bonus clears misses, so it needs at least one. The score may stay at 200 for many beats,
    // and the nonzero bonusPlays left behind by RunBonus stops the bonus from starting again until
    // it is re-armed.
    if (game.eggGame.misses >= 1) {
        for (int32_t s : kBonusScores)
            if (game.eggGame.score == s && game.eggGame.bonusPlays == 0)
                game.eggGame.playPhase = 3;
        for (int32_t s : kBonusRearmScores)
            if (game.eggGame.score == s)
                game.eggGame.bonusPlays = 0;
    }
}

void RunEggsRolling(CGame &game)
{
    // An odd count means a half point, shown by a mark blinking 20 ticks on and 20 off. With 3
    // misses, 3 / 2 = 1 selects the second mark.
    if (game.eggGame.misses == 1 || game.eggGame.misses == 3 || game.eggGame.misses == 5) {
        const int mark = kHalfMissMarks[game.eggGame.misses / 2];
        (game.tickCounter / 20) % 2 == 0 ? game.SwitchOn(mark) : game.SwitchOff(mark);
    }
    game.eggGame.RunHare(game);
    // The catch sound waits until the chute sounds have ended, so the two are heard one after the
    // other.
    if (game.eggGame.goodPending && !game.SoundPlaying(CSoundSet::V1) && !game.SoundPlaying(CSoundSet::V2) &&
        !game.SoundPlaying(CSoundSet::V3) && !game.SoundPlaying(CSoundSet::V4)) {
        game.PlaySound(CSoundSet::Good);
        game.eggGame.goodPending = 0;
    }
    if (game.tickCounter % game.eggGame.stepTicks != 0)
        return;
    EggStep(game);
    if (game.eggGame.score == 5)
        game.eggGame.maxEggs = 2;
    if (game.eggGame.score == 10)
        game.eggGame.maxEggs = 3;
    ApplySpeed(game);
}

void RunMissSequence(CGame &game)
{
    static const int kLeftRun[] = {LcdSlot::SplatLeft, LcdSlot::ChickLeft1, LcdSlot::ChickLeft2, LcdSlot::ChickLeft3,
                                   LcdSlot::ChickLeft4};
    static const int kRightRun[] = {LcdSlot::SplatRight, LcdSlot::ChickRight1, LcdSlot::ChickRight2,
                                    LcdSlot::ChickRight3, LcdSlot::ChickRight4};
    // Frames change at ticks 17, 34, 51 and 68, giving indexes 1 to 4. Tick 0 is left out because
    // there is no earlier frame to switch off, and 85 because it would give index 5.
    if (game.eggGame.halfMiss && game.tickCounter % kChickFrameTicks == 0 && game.tickCounter > 0 &&
        game.tickCounter < kMissSequenceEnd) {
        const int *run = game.eggGame.chuteCursor == 0 || game.eggGame.chuteCursor == 3 ? kLeftRun : kRightRun;
        const int frame = game.tickCounter / kChickFrameTicks;
        game.SwitchOff(run[frame - 1]);
        game.SwitchOn(run[frame]);
    }
    if (game.tickCounter != kMissSequenceEnd)
        return;
    // Each chick frame switched off the one before, so only the last can still be lit. Both sides
    // are cleared without asking which one was used.
    for (int slot : {LcdSlot::ChickLeft4, LcdSlot::ChickRight4, LcdSlot::SplatLeft, LcdSlot::ShellsLeft,
                     LcdSlot::SplatRight, LcdSlot::ShellsRight})
        game.SwitchOff(slot);
    game.eggGame.playPhase = 0;
    // Lights the mark for each full point steadily, whatever state its blinking stopped in. A half
    // point above that is left to RunEggsRolling.
    if (game.eggGame.misses == 2 || game.eggGame.misses == 3)
        game.SwitchOn(LcdSlot::MissMark1);
    if (game.eggGame.misses == 4 || game.eggGame.misses == 5)
        game.SwitchOn(LcdSlot::MissMark2);
    if (game.eggGame.misses == 6)
        game.SwitchOn(LcdSlot::MissMark3);

    if (game.eggGame.misses >= 6) {
        game.PlaySound(CSoundSet::Koheu);
        game.nameEntry.Begin();
        // With no table for this level and game the score cannot qualify, and the game goes
        // straight to GameOver.
        const CScoreTable *table = game.ScoreTableOf(game.level, game.eggGame.gameKind);
        game.gameState = table && table->Qualifies(game.eggGame.score) ? NameEntry : GameOver;
        game.SwitchOff(LcdSlot::Hare);
    }
}

void RunBonus(CGame &game)
{
    // The end is tested before the start, so the sixth playing is heard in full before the misses
    // are cleared.
    if (!game.SoundPlaying(CSoundSet::H200) && game.eggGame.bonusPlays >= kBonusPlays) {
        game.eggGame.goodPending = 0;
        for (int mark : {LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
            game.SwitchOff(mark);
        game.eggGame.misses = 0;
        game.eggGame.playPhase = 0;
        game.eggGame.bonusBlinkTicks = 0;
        game.eggGame.bonusPlays = 0;
    }
    // Once the misses are cleared the tune starts a seventh time, leaving bonusPlays at 1 until re-armed.
    if (!game.SoundPlaying(CSoundSet::H200) && game.eggGame.bonusPlays < kBonusPlays) {
        game.PlaySound(CSoundSet::H200);
        game.eggGame.bonusPlays += 1;
        game.eggGame.bonusBlinkTicks = 0;
        SwitchBonusMarks(game, true);
    }
    if (game.eggGame.bonusBlinkTicks > kBonusMarkTicks)
        SwitchBonusMarks(game, false);
    game.eggGame.bonusBlinkTicks += 1;
}

} // namespace

void CEggGame::NewGame(CGame &game, GameKind kind)
{
    // Must be read before gameState is overwritten below; it decides whether miss marks of the
    // finished game need clearing.
    const bool fromGameOver = game.gameState == GameOver || game.gameState == NameEntry;
    ClearBoard(game);
    game.gameState = Play;
    gameKind = kind;
    score = 0;
    eggsInPlay = 0;
    stepTicks = kStartStepTicks[LevelIndex(game.level)];
    maxEggs = 1;
    playPhase = 0;
    hareTimer = 0;
    misses = 0;
    game.tickCounter = 0;
    bonusPlays = 0;
    for (int slot : {LcdSlot::Hare, LcdSlot::HareArmUp, LcdSlot::AlarmBell, LcdSlot::AmMark, LcdSlot::PmMark})
        game.SwitchOff(slot);
    if (fromGameOver)
        for (int mark : kHalfMissMarks)
            game.SwitchOff(mark);
    game.SwitchOn(kind == GameA ? LcdSlot::GameALabel : LcdSlot::GameBLabel);
}

void CEggGame::ShowWolf(CGame &game, int32_t position)
{
    wolfPos = position;
    for (int pos = 0; pos < 4; ++pos)
        if (pos != position)
            game.SwitchOff(LcdWolfSlot(pos));
    game.SwitchOn(LcdWolfSlot(position));
}

void CEggGame::PlaceWolf(CGame &game)
{
    // Both directions are needed to name a corner; with just one, or with the keys released, the
    // wolf stays where it was.
    if (game.pose.vertDir == 0 || game.pose.horzDir == 0)
        return;
    if (game.pose.vertDir > 0)
        ShowWolf(game, game.pose.horzDir > 0 ? 0 : 1);
    else
        ShowWolf(game, game.pose.horzDir < 0 ? 2 : 3);
}

// Shared by play and the clock. A hidden hare appears on average once in 600 ticks, about 18
// seconds, and stays for 150, about 4.5 seconds. Its timer stands still during the miss sequence
// and the bonus, which do not call this.
void CEggGame::RunHare(CGame &game)
{
    if (hareTimer == 0 && crt::rand() % 600 == 0) {
        hareTimer = kHareTicks;
        game.SwitchOn(LcdSlot::Hare);
    }
    if (hareTimer > 0) {
        hareTimer -= 1;
        if (hareTimer == 0)
            game.SwitchOff(LcdSlot::Hare);
    }
}

void CEggGame::RunPlay(CGame &game)
{
    game.lcd->CheckAlarm();
    CClockAlarm::ShowAlarm(game, false);
    if (game.KeyHeld(DIK_F3))
        game.lcd->ringCount = 0;
    PlaceWolf(game);
    // Just one phase runs per tick: eggs roll in 0, a miss plays out in 1 and the bonus in 3. Both
    // 1 and 3 lead back to 0.
    switch (playPhase) {
    case 0:
        RunEggsRolling(game);
        break;
    case 1:
        RunMissSequence(game);
        break;
    case 3:
        RunBonus(game);
        break;
    default:
        break;
    }
}

void CEggGame::RunGameOver(CGame &game)
{
    PlaceWolf(game);
    if (game.KeyHeld(DIK_F1))
        NewGame(game, GameA);
    if (game.KeyHeld(DIK_F2))
        NewGame(game, GameB);
    // Tested last, so with F3 held together with F1 or F2 the clock wins.
    if (game.KeyHeld(DIK_F3)) {
        game.gameState = Clock;
        for (int slot :
             {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
            game.SwitchOff(slot);
    }
}

void CEggGame::DemoWolf(CGame &game)
{
    if (game.tickCounter % 50 != 0)
        return;
    int r;
    // Drawing again until the position differs makes the wolf move every time.
    do {
        r = crt::rand() % 4;
    } while (r == wolfPos);
    ShowWolf(game, r);
}

void CEggGame::DemoStep(CGame &game)
{
    // The demo's eggs simply vanish at the end of their chute: no catch, no miss, no score, no sound.
    const int c = chuteCursor;
    if (game.IsLit(LcdEggSlot(c, kLastStep))) {
        game.SwitchOff(LcdEggSlot(c, kLastStep));
        eggsInPlay -= 1;
    }
    MoveEggs(game, c);
    // The demo has its own limit of four eggs. maxEggs, left from the last game, only decides
    // whether a new egg may come on the chute just moved.
    if (eggsInPlay < 4) {
        const int r = crt::rand() % kChutes;
        if (!spawnPending[r] && (maxEggs > 1 || r != c)) {
            spawnPending[r] = 1;
            eggsInPlay += 1;
        }
    }
    BringInEgg(game, c);
    AdvanceCursor(game, c);
}
