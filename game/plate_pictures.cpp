// The exchange of the plate's picture and the plate's slow wobble behind the menu's pages.
#include "game/menu.h"

#include "game/game.h"

#include "game/plate_pictures.h"

#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kWobbleStep = 0.001f;
constexpr float kWobbleMax = 0.3f;

// The upper plate drifts on two slow sines of the tick counter, as far as the wobble amplitude allows.
QuadCorners WobbledPlate(float amplitude, int32_t tick)
{
    const float n = static_cast<float>(tick);
    const float sx = amplitude * std::sin(n * 0.7f * kDegree);
    const float sz = amplitude * std::cos(n * kDegree);
    QuadCorners corners = kUpperPlate;
    for (Corner &corner : corners) {
        corner.x += sx;
        corner.z += sz;
    }
    return corners;
}

} // namespace

void CGame::ShowPlatePicture(const char *picture)
{
    platePicture = picture;
    ++platePictures;
}

void CMenu::PlateWobbleUp(CGame &game)
{
    plateWobble = std::fmin(plateWobble + kWobbleStep, kWobbleMax);
    game.plateCorners = WobbledPlate(plateWobble, game.tickCounter);
}

void CMenu::PlateWobbleDown(CGame &game)
{
    plateWobble = std::fmax(plateWobble - kWobbleStep, 0.0f);
    game.plateCorners = WobbledPlate(plateWobble, game.tickCounter);
}
