// Help for the driver on the HUD: an arrow towards the nearest open stop (the final stop once it
// shows) and the distance to it. It only shows the way; the stops' rules are checkparking's.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Text;
}

namespace game {

class PlayerVehicle;
class StopZone;

class StopGuide : public engine::Component {
public:
    PlayerVehicle* vehicles = nullptr;          // whose shown bus the way is shown from
    std::vector<StopZone*> stops;               // the pool's zones
    StopZone* finalStop = nullptr;
    engine::SceneObject* arrow = nullptr;       // turned to point the way, up meaning straight ahead
    engine::ui::Text* distance = nullptr;
    engine::SceneObject* panel = nullptr;       // shown while there is somewhere to go

    // The nearest open stop from `from`, or null.
    StopZone* nearestOpenStop(const glm::vec3& from) const;

    // Where `target` lies seen from a bus at `from` heading along `forward`, in degrees from
    // straight ahead: + to its right, - to its left, +-180 behind. The arrow turns by minus this
    // about the screen's z, clockwise for a stop on the right.
    static float bearingDegrees(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target);
    // "STOP 12 m", "SCHOOL 96 m".
    static std::string label(bool finalStop, float metres);

protected:
    void start() override;
    void update() override;
};

}  // namespace game
