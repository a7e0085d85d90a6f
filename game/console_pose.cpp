// The console model's reaction to the keys, run first in every tick: zoom, sinking buttons, tilt and the wolf
// direction it yields, the turn on Space, the EXTREME wobble, and the shadow that follows them.
#include "game/console_pose.h"

#include "game/game.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"

#include <cmath>
#include <iterator>

namespace {

struct KeyGroup {
    const uint8_t *keys;
    int count;
};
template <size_t N>
constexpr KeyGroup Group(const uint8_t (&keys)[N])
{
    return {keys, static_cast<int>(N)};
}

// The Game A, Game B and Time buttons sit at the upper right, so F1..F3 count as upper-right wolf keys.
const uint8_t kUpperKeys[] = {DIK_LSHIFT, DIK_RSHIFT, DIK_A, DIK_K, DIK_F1, DIK_F2, DIK_F3};
const uint8_t kLowerKeys[] = {DIK_LCONTROL, DIK_RCONTROL, DIK_Z, DIK_Y, DIK_M};
const uint8_t kLeftKeys[] = {DIK_LCONTROL, DIK_LSHIFT, DIK_Z, DIK_Y, DIK_A};
const uint8_t kRightKeys[] = {DIK_RCONTROL, DIK_RSHIFT, DIK_M, DIK_K, DIK_F1, DIK_F2, DIK_F3};
enum { LatchUpper = 0, LatchLower = 1, LatchLeft = 2, LatchRight = 3 };

// Buttons in buttonDepth order: the four wolf buttons, then Game A, Game B, Time.
const uint8_t kLowerLeftButton[] = {DIK_LCONTROL, DIK_Z, DIK_Y};
const uint8_t kLowerRightButton[] = {DIK_RCONTROL, DIK_M};
const uint8_t kUpperLeftButton[] = {DIK_LSHIFT, DIK_A};
const uint8_t kUpperRightButton[] = {DIK_RSHIFT, DIK_K};
const uint8_t kGameAButton[] = {DIK_F1};
const uint8_t kGameBButton[] = {DIK_F2};
const uint8_t kTimeButton[] = {DIK_F3};
struct Button {
    KeyGroup keys;
    float pressedLimit; // sinks while held until below this
    float restDepth;    // rises back to this when released
};
const Button kButtons[CGame::ButtonCount] = {
    {Group(kLowerLeftButton), -0.01f, 0.02f}, {Group(kLowerRightButton), -0.01f, 0.02f},
    {Group(kUpperLeftButton), -0.01f, 0.02f}, {Group(kUpperRightButton), -0.01f, 0.02f},
    {Group(kGameAButton), -0.03f, 0.0f},      {Group(kGameBButton), -0.03f, 0.0f},
    {Group(kTimeButton), -0.03f, 0.0f},
};

// The shadow on the plate behind the console, corner by corner in vertex order: where the corner lies from the
// console's foot (xOffset, zOffset) and how far it reaches (width, depth) before the light's slant stretches
// that reach by kShadowSlant squared; the console's lean moves each corner by its side of the tilt (the signs of
// u, the up/down lean, and v, the left/right lean, added to the shadow's half-size kShadowHalf).
struct ShadowCorner {
    double width, xOffset, depth, zOffset;
    int uSign, vSign;
};
const ShadowCorner kShadowCorners[4] = {
    {-3.28, -6.48, -1.9, -3.1, +1, -1},
    {-3.28, -6.48, 1.96, 4.66, -1, -1},
    {3.28, 4.98, -1.9, -3.1, +1, +1},
    {3.28, 4.98, 1.96, 4.66, -1, +1},
};
constexpr double kShadowHalf = 0.7, kShadowSlant = 1.43;
// The shadow lies on the plane of the text screen, just before the plate.
constexpr float kShadowY = -9.9f;
// The nearer the eye, the larger the shadow: its scale for the eye's distance factor f is f (f / 6.6 + 0.85).
constexpr double kScaleGrowth = 6.6, kScaleBase = 0.85;

// Shadow corner multipliers by turn variant, corners in vertex order: |cos turn|, 1 + s sin/3, 1 - s sin/3.
enum ShadowFactor { FC = 0, FP = 1, FM = 2 };
const ShadowFactor kShadowMx[4][4] = {{FC, FC, FC, FC}, {FC, FC, FC, FC}, {FP, FM, FP, FM}, {FM, FP, FM, FP}};
const ShadowFactor kShadowMz[4][4] = {{FM, FM, FP, FP}, {FP, FP, FM, FM}, {FC, FC, FC, FC}, {FC, FC, FC, FC}};

constexpr float kNearDistance = 4.0f, kNormalDistance = 7.0f, kFarDistance = 15.0f;
constexpr float kTurnStep = 0.157f, kTurnEnd = 3.14f, kTurnRest = 0.1f;
constexpr float kTiltStep = 0.01f, kTiltLimit = 0.2f, kTiltRest = 0.002f;

bool Held(const CGame &game, KeyGroup group) { return game.AnyKeyHeld(group.keys, group.count); }

void Zoom(CGame &game)
{
    float &d = game.pose.viewDistance;
    const bool farther = game.KeyHeld(DIK_SUBTRACT), nearer = game.KeyHeld(DIK_ADD);
    if (farther && d == kNormalDistance)
        game.pose.zoomMode = 1;
    if (nearer && d == kNormalDistance)
        game.pose.zoomMode = 2;
    if (farther && d < kNormalDistance)
        game.pose.zoomMode = 3;
    if (nearer && d > kNormalDistance)
        game.pose.zoomMode = 4;

    // Modes 3 and 4 stop at the normal distance but stay set; a key still held then carries on.
    if (game.pose.zoomMode == 1 && d < kFarDistance) {
        d += 0.5f;
        if (d == kFarDistance)
            game.pose.zoomMode = 0;
    } else if (game.pose.zoomMode == 2 && d > kNearDistance) {
        d -= 0.25f;
        if (d == kNearDistance)
            game.pose.zoomMode = 0;
    } else if (game.pose.zoomMode == 3 && d < kNormalDistance) {
        d += 0.25f;
    } else if (game.pose.zoomMode == 4 && d > kNormalDistance) {
        d -= 0.5f;
    }
}

void SinkButtons(CGame &game)
{
    for (int i = 0; i < CGame::ButtonCount; ++i) {
        float &depth = game.pose.buttonDepth[i];
        const Button &button = kButtons[i];
        const bool held = Held(game, button.keys);
        if (held && depth > button.pressedLimit)
            depth -= 0.01f;
        if (!held && depth < button.restDepth)
            depth += 0.005f;
    }
}

// One tilt axis: a press sets the direction at once and swings the console to just beyond the limit, where it
// stays while held; after the release it springs back, fast at first and slower near rest.
void Tilt(CGame &game, float &t, int32_t &dir, KeyGroup plusKeys, KeyGroup minusKeys, int plusLatch, int minusLatch)
{
    const float magnitude = std::fabs(t);
    const float speed = magnitude <= 0.01f ? 0.001f : magnitude <= 0.05f ? magnitude / 10 : 0.005f;
    const bool plusHeld = Held(game, plusKeys), minusHeld = Held(game, minusKeys);
    uint8_t *latch = game.pose.groupLatch;

    // Releasing one group frees both latches of the axis, so a key of the other group still held takes over.
    if (!minusHeld) {
        latch[plusLatch] = latch[minusLatch] = 0;
        if (dir == -1)
            dir = 0;
    }
    if (!plusHeld) {
        latch[plusLatch] = latch[minusLatch] = 0;
        if (dir == 1)
            dir = 0;
    }
    if (!latch[minusLatch] && minusHeld) {
        latch[minusLatch] = 1;
        dir = -1;
    }
    if (!latch[plusLatch] && plusHeld) {
        latch[plusLatch] = 1;
        dir = 1;
    }

    if (dir == -1 && t >= -kTiltLimit) {
        t -= kTiltStep;
    } else if (dir == 1 && t <= kTiltLimit) {
        t += kTiltStep;
    } else if (minusHeld || t > 0) {
        if (!plusHeld && t >= 0) {
            t -= speed;
            dir = 0;
        }
    } else {
        t += speed;
        dir = 0;
    }
    if (t > -kTiltRest && t < kTiltRest)
        t = 0;
}

void Turn(CGame &game)
{
    // The console does not turn while a name is typed; a turn under way stays where it is.
    if (game.gameState == NameEntry)
        return;
    const bool space = game.KeyHeld(DIK_SPACE);
    if (space && game.pose.turnAngle < kTurnRest)
        game.pose.turnVariant = crt::rand() % 4;
    if (space && game.pose.turnAngle < kTurnEnd)
        game.pose.turnAngle += kTurnStep;
    else if (!space && game.pose.turnAngle > kTurnRest)
        game.pose.turnAngle -= kTurnStep;
}

void Wobble(CGame &game)
{
    if (game.level != LevelExtreme) {
        game.pose.wobble[0] = game.pose.wobble[1] = game.pose.wobble[2] = 0;
        return;
    }
    // One full circle every 180 ticks.
    const double g = 2.0 * game.frameCounter * (3.14159265358979323846 / 180.0);
    game.pose.wobble[0] = static_cast<float>(0.2 * std::sin(g));
    game.pose.wobble[1] = static_cast<float>(0.2 * std::cos(g));
    game.pose.wobble[2] = static_cast<float>(0.2 * std::sin(g));
}

} // namespace

void CConsolePose::Animate(CGame &game)
{
    Zoom(game);
    SinkButtons(game);
    Tilt(game, tiltUpDown, vertDir, Group(kUpperKeys), Group(kLowerKeys), LatchUpper, LatchLower);
    Tilt(game, tiltLeftRight, horzDir, Group(kLeftKeys), Group(kRightKeys), LatchLeft, LatchRight);
    Turn(game);
    // The shadow follows the wobble of the previous tick.
    PlaceShadow(game);
    Wobble(game);
}

void CConsolePose::PlaceShadow(CGame &game) const
{
    // Computed in double precision and stored as floats.
    const double T = static_cast<double>(tiltUpDown) + wobble[0];
    const double L = static_cast<double>(tiltLeftRight) + wobble[1];
    const double s = turnAngle <= 1.57f ? 1.0 : -1.0;
    const double a = kShadowHalf, c2 = kShadowSlant * kShadowSlant;
    const double C = std::fabs(std::cos(static_cast<double>(turnAngle)));
    const double S = std::sin(static_cast<double>(turnAngle)) / 3;
    double f;
    if (viewDistance == kNearDistance)
        f = kNormalDistance / (static_cast<double>(viewDistance) + turnAngle);
    else if (viewDistance >= kNormalDistance || turnAngle <= kTurnRest)
        f = kNormalDistance / static_cast<double>(viewDistance);
    else
        f = 1;
    const double k = f * (f / kScaleGrowth + kScaleBase);
    const double u = (turnVariant == 0 || turnVariant == 1 ? s * T : T) * k;
    const double v = L * k;

    const double P = 1 + s * S, M = 1 - s * S;
    const double factor[3] = {C, P, M};
    const int variant = turnVariant & 3;
    for (int i = 0; i < 4; ++i) {
        const ShadowCorner &corner = kShadowCorners[i];
        const double leanU = a + corner.uSign * u, leanV = a + corner.vSign * v;
        const double bx = corner.width * c2 * leanV * leanU + corner.xOffset;
        const double bz = corner.depth * c2 * leanU * leanV + corner.zOffset;
        const double mx = factor[kShadowMx[variant][i]], mz = factor[kShadowMz[variant][i]];
        game.shadowCorners[i] = {static_cast<float>(k * (mx * bx + 1)), kShadowY,
                                 static_cast<float>(k * (mz * bz - 1))};
    }
}
