// Help for parking: as the bus nears an open bay the default view rises,
// so the driver looks down on the bus and the bay's outline rather than along the road.
// Only the default view (the chase anchor) is lifted; the camera button's views stay as chosen.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class CameraController;
class PlayerVehicle;
class StopZone;

class BayView : public engine::Component {
public:
    // The default view's distance and height, and the lifted one, reached this near a bay.
    static constexpr float kDistance = 8.0f, kHeight = 3.0f;
    static constexpr float kLiftedDistance = 8.0f, kLiftedHeight = 5.2f;
    static constexpr float kLiftFrom = 35.0f, kLiftedWithin = 15.0f;

    PlayerVehicle* vehicles = nullptr;
    CameraController* cameras = nullptr;
    std::vector<StopZone*> stops;
    StopZone* finalStop = nullptr;

    struct View {
        float distance = kDistance;
        float height = kHeight;
    };
    // The default view for a bus this far (metres, centre to centre) from the nearest open bay.
    static View viewAt(float metresToBay);

protected:
    void start() override;
    void update() override;
};

}  // namespace game
