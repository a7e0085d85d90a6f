// The console's pose, as a sub-machine of the game: the keys turned into button depths, tilt, turn, zoom and
// wobble, the wolf's direction read from the same keys, and the shadow that follows them; game/console_pose.cpp.
#pragma once

#include <cstdint>

class CGame;

class CConsolePose {
public:
    enum { ButtonCount = 7 };

    // Run first in every tick: the handlers read vertDir and horzDir in the same tick.
    void Animate(CGame &game);
    // The shadow's corners from the pose (and the wobble of the tick before).
    void PlaceShadow(CGame &game) const;

    float tiltUpDown = 0;
    float tiltLeftRight = 0;
    float viewDistance = 7.0f;
    float turnAngle = 0;
    int32_t turnVariant = 0;
    float buttonDepth[ButtonCount] = {0.02f, 0.02f, 0.02f, 0.02f, 0, 0, 0};
    int32_t zoomMode = 0;
    int32_t vertDir = 0;
    int32_t horzDir = 0;
    uint8_t groupLatch[4] = {};
    float wobble[3] = {};
};
