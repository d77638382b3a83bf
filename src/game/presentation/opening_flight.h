// The opening camera move: a flight over the town that comes down behind the bus and ends exactly
// where the follow camera stands in the default view, so the hand-over shows no jump.
#pragma once

#include <glm/glm.hpp>

#include "cutscene/camera_timeline.h"
#include "engine/scene_object.h"

namespace game {

// The town's ground plan: x and z from `min` to `max`, in world units.
struct TownArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct OpeningFlight {
    static constexpr float kSeconds = 7.0f;
    // The default view it ends in (the camera controller's anchor 0 view).
    static constexpr float kEndDistance = 8.0f;
    static constexpr float kEndHeight = 3.0f;
};

// The flight for a bus whose anchor 0 stands at `anchorPosition` with heading `anchorHeading`
// (degrees about the vertical, 0 along +z). It starts high over the corner of the town farthest
// from the bus, crosses the town and comes down behind the bus.
engine::cutscene::CameraTimeline openingFlight(const glm::vec3& anchorPosition, float anchorHeading,
                                               const TownArea& town);
// The same for a bus already placed: `busRoot` is the vehicle, whose "campos" child's first anchor
// the follow camera will take.
engine::cutscene::CameraTimeline openingFlight(const engine::SceneObject& busRoot, const TownArea& town);

}  // namespace game
