// The backdrop shown when the splash goes; the component then switches itself off.
#include "frontend/RevealAfterSplash.h"

#include "engine/scene_object.h"

namespace game {

void RevealAfterSplash::lateUpdate() {
    if (splash->activeInHierarchy()) return;
    hidden->setActive(true);
    setEnabled(false);
}

}  // namespace game
