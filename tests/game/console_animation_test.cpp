// The console model's animation: zoom, turn, sinking buttons, tilt with the wolf direction and its latches,
// the EXTREME wobble and the shadow's corners.
#include "tests/support/game_session.h"

#include "display/quad.h"
#include "platform/dinput8/dinput8_keys.h"

#include <cmath>

using testsupport::GameSession;

namespace {

using ConsoleAnimation = GameSession;

// The stages lie at 4, 7 and 15. From 7 to 15 in 16 ticks works out at 0.5 a tick, and from 7 to 4
// in 12 ticks at 0.25; both are exact in binary, so the distances can be compared without a
// tolerance.
TEST_F(ConsoleAnimation, ZoomStages)
{
    const struct {
        float from;
        int key;
        int ticks;
        float to;
        int32_t zoomMode;
    } cases[] = {
        {7, DIK_SUBTRACT, 16, 15, 0}, {7, DIK_ADD, 12, 4, 0},
        {15, DIK_ADD, 16, 7, 4},      {4, DIK_SUBTRACT, 12, 7, 3}, // back at normal with the key released at once
        {4, DIK_SUBTRACT, 28, 15, 0},                              // held on, it carries through to the far stage
        {15, DIK_ADD, 28, 4, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key << " " << c.ticks << " ticks");
        game->pose.viewDistance = c.from;
        game->pose.zoomMode = 0;
        Ticks(c.ticks, {c.key});
        EXPECT_EQ(game->pose.viewDistance, c.to);
        // Ticks without a key must not move the view off its stage. zoomMode still tells how the
        // normal distance was reached, 4 from the far side and 3 from the near side, and is 0 at
        // both ends.
        Ticks(5);
        EXPECT_EQ(game->pose.viewDistance, c.to);
        EXPECT_EQ(game->pose.zoomMode, c.zoomMode);
    }
}

// Twenty ticks to 3.14 make 0.157 a tick, so after 19 the angle is about 2.98. Holding on does not
// turn it further, and letting go turns it back in the same twenty ticks.
TEST_F(ConsoleAnimation, SpaceTurnsTheConsoleInTwentyTicks)
{
    Ticks(19, {DIK_SPACE});
    EXPECT_LT(game->pose.turnAngle, 3.14f);
    Tick({DIK_SPACE});
    EXPECT_NEAR(game->pose.turnAngle, 3.1400008, 1e-6);
    Ticks(5, {DIK_SPACE});
    EXPECT_NEAR(game->pose.turnAngle, 3.1400008, 1e-6);
    Ticks(19);
    EXPECT_GT(game->pose.turnAngle, 0.1f);
    Tick();
    EXPECT_NEAR(game->pose.turnAngle, 0, 1e-6);
}

TEST_F(ConsoleAnimation, NoTurningDuringNameEntry)
{
    Ticks(5, {DIK_SPACE});
    const float under = game->pose.turnAngle;
    // Once a name is being entered the angle is frozen halfway: holding the key does not carry the
    // turn on, and releasing it does not turn the console back.
    game->gameState = NameEntry;
    Ticks(5, {DIK_SPACE});
    EXPECT_EQ(game->pose.turnAngle, under);
    Ticks(5);
    EXPECT_EQ(game->pose.turnAngle, under);
}

// A button sinks 0.03 in three ticks but needs six to rise, so it goes down twice as fast as it
// comes up. The ten extra ticks in each position check that it stops at its limit.
TEST_F(ConsoleAnimation, ButtonsSinkWhileHeldAndRiseBack)
{
    const struct {
        int key;
        int button;
        float rest;
        float deepest;
        int ticksDown;
        int ticksUp;
    } cases[] = {
        {DIK_LCONTROL, 0, 0.02f, -0.01f, 3, 6}, {DIK_M, 1, 0.02f, -0.01f, 3, 6}, {DIK_A, 2, 0.02f, -0.01f, 3, 6},
        {DIK_RSHIFT, 3, 0.02f, -0.01f, 3, 6},   {DIK_F1, 4, 0, -0.03f, 3, 6},    {DIK_F3, 6, 0, -0.03f, 3, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        Ticks(c.ticksDown, {c.key});
        EXPECT_NEAR(game->pose.buttonDepth[c.button], c.deepest, 1e-5);
        Ticks(10, {c.key});
        EXPECT_NEAR(game->pose.buttonDepth[c.button], c.deepest, 1e-5);
        Ticks(c.ticksUp);
        EXPECT_NEAR(game->pose.buttonDepth[c.button], c.rest, 1e-5);
        Ticks(10);
        EXPECT_NEAR(game->pose.buttonDepth[c.button], c.rest, 1e-5);
    }
}

// vertDir is 1 for the upper keys and -1 for the lower ones, horzDir 1 for left and -1 for right.
// Both fall to 0 on the first tick without a key, while the tilt takes longer to die away.
TEST_F(ConsoleAnimation, WolfKeysSetTheDirectionAndTilt)
{
    const struct {
        int key;
        int32_t vertDir, horzDir;
    } cases[] = {
        {DIK_LSHIFT, 1, 1},     {DIK_A, 1, 1},   {DIK_RSHIFT, 1, -1},   {DIK_K, 1, -1}, {DIK_F2, 1, -1},
        {DIK_RCONTROL, -1, -1}, {DIK_M, -1, -1}, {DIK_LCONTROL, -1, 1}, {DIK_Z, -1, 1}, {DIK_Y, -1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        Tick({c.key});
        EXPECT_EQ(game->pose.vertDir, c.vertDir);
        EXPECT_EQ(game->pose.horzDir, c.horzDir);
        // 0.01 per tick to just beyond 0.2 (single-precision steps), held there.
        Ticks(18, {c.key});
        EXPECT_NEAR(game->pose.tiltUpDown, 0.19f * c.vertDir, 1e-5);
        Ticks(12, {c.key});
        EXPECT_NEAR(game->pose.tiltUpDown, 0.2f * c.vertDir, 1e-5);
        EXPECT_NEAR(game->pose.tiltLeftRight, 0.2f * c.horzDir, 1e-5);
        Tick();
        EXPECT_EQ(game->pose.vertDir, 0);
        EXPECT_EQ(game->pose.horzDir, 0);
        // The tilt has to end at exactly 0, which losing a tenth per tick would not reach in this
        // time. It also lets the next row count its ticks from a level console.
        Ticks(200);
        EXPECT_EQ(game->pose.tiltUpDown, 0);
        EXPECT_EQ(game->pose.tiltLeftRight, 0);
    }
}

TEST_F(ConsoleAnimation, SpringBackIsFastFirstThenSlower)
{
    Ticks(30, {DIK_LSHIFT});
    Tick();
    // Above 0.05 the console springs back by 0.005 per tick.
    EXPECT_NEAR(game->pose.tiltUpDown, 0.195f, 1e-5);
    // The limit of 200 keeps the loop from running forever if the tilt stops falling. At 0.05 the
    // two rates meet, since a tenth of 0.05 is 0.005; below that each step shrinks with the tilt.
    for (int i = 0; i < 200 && game->pose.tiltUpDown > 0.05f; ++i)
        Tick();
    const float t = game->pose.tiltUpDown;
    Tick();
    EXPECT_NEAR(game->pose.tiltUpDown, t - t / 10, 1e-6);
}

// The key pressed last wins while both are held, also on later ticks, and the older key gets the
// wolf back once the newer one is released, without being pressed again.
TEST_F(ConsoleAnimation, ATapOnAnotherGroupTakesOverAndGivesBack)
{
    EnterPlay(GameA);
    Ticks(3, {DIK_LSHIFT});
    EXPECT_EQ(game->eggGame.wolfPos, 0);
    Tick({DIK_LSHIFT, DIK_RCONTROL});
    EXPECT_EQ(game->eggGame.wolfPos, 2);
    EXPECT_TRUE(Lit(LcdSlot::WolfLowerRight));
    Ticks(3, {DIK_LSHIFT, DIK_RCONTROL});
    EXPECT_EQ(game->eggGame.wolfPos, 2);
    Tick({DIK_LSHIFT});
    EXPECT_EQ(game->eggGame.wolfPos, 0);
    EXPECT_TRUE(Lit(LcdSlot::WolfUpperLeft));
    EXPECT_FALSE(Lit(LcdSlot::WolfLowerRight));
}

TEST_F(ConsoleAnimation, WobbleOnlyAtExtreme)
{
    const struct {
        int32_t level;
        int32_t frame;
    } cases[] = {{LevelExtreme, 0}, {LevelExtreme, 45}, {LevelExtreme, 100}, {LevelHard, 45}, {LevelOriginal, 45}};
    for (const auto &c : cases) {
        game->level = c.level;
        game->frameCounter = c.frame;
        Tick();
        // The angle grows two degrees per frame, so frame 45 gives 90 degrees and a wobble of 0.2,
        // 0, 0.2. The expected values use the counter as it stood before the tick.
        const double g = 2.0 * c.frame * M_PI / 180.0;
        const double amplitude = c.level == LevelExtreme ? 0.2 : 0.0;
        EXPECT_NEAR(game->pose.wobble[0], amplitude * std::sin(g), 1e-6);
        EXPECT_NEAR(game->pose.wobble[1], amplitude * std::cos(g), 1e-6);
        EXPECT_NEAR(game->pose.wobble[2], amplitude * std::sin(g), 1e-6);
    }
}

TEST_F(ConsoleAnimation, ShadowCornersAtRest)
{
    Tick();
    // Untilted, unturned, at the normal distance: f = 1, scale k = 1/6.6 + 0.85, u = v = 0, all multipliers 1.
    const double k = 1 / 6.6 + 0.85, c2 = 1.43 * 1.43, a2 = 0.49;
    // Corners 0 and 1 share the low x, 0 and 2 the low z. For corner 0, x is 1.0015 * (-3.287 -
    // 6.48 + 1), about -8.78.
    const double x[4] = {k * (-3.28 * c2 * a2 - 6.48 + 1), k * (-3.28 * c2 * a2 - 6.48 + 1),
                         k * (3.28 * c2 * a2 + 4.98 + 1), k * (3.28 * c2 * a2 + 4.98 + 1)};
    const double z[4] = {k * (-1.9 * c2 * a2 - 3.1 - 1), k * (1.96 * c2 * a2 + 4.66 - 1),
                         k * (-1.9 * c2 * a2 - 3.1 - 1), k * (1.96 * c2 * a2 + 4.66 - 1)};
    for (int i = 0; i < 4; ++i) {
        const Corner &v = game->shadowCorners[i];
        EXPECT_NEAR(v.x, x[i], 1e-5) << "corner " << i + 1;
        EXPECT_FLOAT_EQ(v.y, -9.9f);
        EXPECT_NEAR(v.z, z[i], 1e-5) << "corner " << i + 1;
    }
}

TEST_F(ConsoleAnimation, ShadowScaleDuringATurnBetweenStages)
{
    // Between the near and normal distance during a turn the scale is 1.0015152 and the tilt still counts.
    game->pose.viewDistance = 5;
    game->pose.turnAngle = 1.0f;
    game->pose.turnVariant = 2;
    game->pose.tiltUpDown = 0.1f;
    // Called directly instead of through a tick, which would first animate the pose set above.
    game->pose.PlaceShadow(*game);
    const double k = 1.0015152, c2 = 1.43 * 1.43, u = 0.1 * k, P = 1 + std::sin(1.0) / 3;
    // The tilt widens only one of the two 0.7 factors. The turn stretches x by P, about 1.28, and
    // shrinks z by the cosine of 1, about 0.54; the final shift by 1 is left out of both.
    const double x1 = k * (P * (-3.28 * c2 * 0.7 * (0.7 + u) - 6.48) + 1);
    EXPECT_NEAR(game->shadowCorners[0].x, x1, 1e-4);
    const double z1 = k * (std::fabs(std::cos(1.0)) * (-1.9 * c2 * (0.7 + u) * 0.7 - 3.1) - 1);
    EXPECT_NEAR(game->shadowCorners[0].z, z1, 1e-4);
}

} // namespace
