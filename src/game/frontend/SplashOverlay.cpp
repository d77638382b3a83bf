// The splash card starts the menu's timed hide when it first shows.
#include "frontend/SplashOverlay.h"

#include "frontend/MainMenuScipt.h"

namespace game {

void SplashOverlay::start() { menu->startSplashdisable(); }

}  // namespace game
