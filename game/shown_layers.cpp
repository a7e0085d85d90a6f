// Which layers of the picture the present state shows, from the stage tables.
#include "game/game.h"

#include "game/intro_stages.h"
#include "game/menu_stages.h"

StageLayers CGame::ShownLayers() const
{
    switch (gameState) {
    case Intro:
        return IntroStageLayers(intro.introStep);
    case Menu:
        return MenuStageOf(menu.menuStep).layers;
    case NameEntry:
        return kConsoleLayers | LayerNameScreen;
    default:
        return kConsoleLayers;
    }
}
