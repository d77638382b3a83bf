// Written into the follow camera every frame while it follows the chase anchor, before the follow
// step (the camera eases its height, so the lift comes in smoothly).
#include "stops/BayView.h"

#include <algorithm>

#include "core/level_links.h"
#include "presentation/CameraController.h"
#include "presentation/SmoothFollow1.h"
#include "stops/stop_state.h"
#include "engine/wiring.h"

namespace game {

BayView::View BayView::viewAt(float metresToBay) {
    const float lift = std::clamp((kLiftFrom - metresToBay) / (kLiftFrom - kLiftedWithin), 0.0f, 1.0f);
    return {kDistance + (kLiftedDistance - kDistance) * lift, kHeight + (kLiftedHeight - kHeight) * lift};
}

void BayView::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(vehicles), BUSGAME_WIRED(cameras)});
}

void BayView::update() {
    if (!cameras->smooth || !cameras->campositions || cameras->rotatecam) return;
    SmoothFollow1& follow = *cameras->smooth;
    if (cameras->campositions->childCount() == 0 || follow.target != &cameras->campositions->child(0)) return;
    engine::SceneObject* bus = vehicles->selectedVehicle;
    if (!bus) return;
    const StopZone* bay = nearestOpenStop(stops, finalStop, bus->position());
    const View v = viewAt(bay ? glm::length(bay->object().position() - bus->position()) : 1e9f);
    follow.distance = v.distance;
    follow.height = v.height;
}

}  // namespace game
