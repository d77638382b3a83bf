// The backdrop shown when the splash goes; the component then switches itself off.
#include "frontend/RevealAfterSplash.h"

#include "engine/scene_object.h"
#include "engine/wiring.h"

namespace game {

void RevealAfterSplash::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(splash), BUSGAME_WIRED(hidden)});
}

void RevealAfterSplash::lateUpdate() {
    if (splash->activeInHierarchy()) return;
    hidden->setActive(true);
    setEnabled(false);
}

}  // namespace game
