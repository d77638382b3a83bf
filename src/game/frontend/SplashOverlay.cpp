// The splash card starts the menu's timed hide when it first shows.
#include "frontend/SplashOverlay.h"

#include "frontend/MainMenuScipt.h"
#include "engine/wiring.h"

namespace game {

void SplashOverlay::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(menu)});
    menu->startSplashdisable();
}

}  // namespace game
