// The served state is the zone's own flag, set the moment the stop is served; the markers follow
// it before the frame is drawn.
#include "stops/StopZone.h"

#include "engine/wiring.h"
#include "stops/BayCornerLight.h"

namespace game {

void StopZone::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(markers[0]), BUSGAME_WIRED(markers[1]), BUSGAME_WIRED(pads[0]),
                                 BUSGAME_WIRED(pads[1]), BUSGAME_WIRED(pads[2]), BUSGAME_WIRED(pads[3])});
}

bool StopZone::padTouched(size_t i) const { return i < pads.size() && pads[i] && pads[i]->lit(); }

bool StopZone::touchingAllPads() const {
    for (size_t i = 0; i < pads.size(); ++i)
        if (!padTouched(i)) return false;
    return true;
}

void StopZone::close() {
    served_ = true;
    // A hidden zone has no contacts to end; a shown one waits for its late update.
    if (isActiveAndEnabled()) markersDue_ = true;
    else hideMarkers();
}

// A zone hidden before its late update keeps its markers due until it shows again.
void StopZone::lateUpdate() {
    if (markersDue_) hideMarkers();
}

void StopZone::hideMarkers() {
    markersDue_ = false;
    for (engine::SceneObject* m : markers)
        if (m) m->setActive(false);
}

}  // namespace game
