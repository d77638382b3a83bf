// The opening flight's keys: a high corner of the town, over its middle, a low sweep in behind
// the bus, and the default follow view.
#include "presentation/opening_flight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/scene_names.h"
#include "presentation/follow_view.h"

namespace game {
namespace {

using engine::cutscene::CameraKey;

CameraKey key(float time, const glm::vec3& position, const glm::vec3& lookAt) {
    return {time, position, lookRotation(lookAt - position)};
}

}  // namespace

engine::cutscene::CameraTimeline openingFlight(const glm::vec3& anchorPosition, float anchorHeading,
                                               const TownArea& town) {
    const glm::vec2 lo = glm::min(town.min, town.max), hi = glm::max(town.min, town.max);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 span = hi - lo;
    const float size = std::max({span.x, span.y, 40.0f});
    const glm::vec2 bus(anchorPosition.x, anchorPosition.z);

    // Start over the corner farthest from the bus, pulled a little inside the town so the first
    // picture is of streets, not of the ground beyond them.
    glm::vec2 corner(bus.x < centre.x ? hi.x : lo.x, bus.y < centre.y ? hi.y : lo.y);
    corner = glm::mix(corner, centre, 0.15f);
    const float ground = anchorPosition.y;
    const float high = ground + std::clamp(size * 0.35f, 35.0f, 90.0f);

    const float h = glm::radians(anchorHeading);
    const glm::vec2 behind = bus - glm::vec2(std::sin(h), std::cos(h)) * 30.0f;
    const glm::vec2 over = glm::mix(centre, bus, 0.35f);

    const CameraPlacement end = viewBehind(anchorPosition, anchorHeading, OpeningFlight::kEndDistance,
                                           OpeningFlight::kEndHeight);
    const float t = OpeningFlight::kSeconds;
    std::vector<CameraKey> keys{
        key(0.0f, {corner.x, high, corner.y}, {centre.x, ground, centre.y}),
        key(t * 0.40f, {over.x, high * 0.7f + ground * 0.3f, over.y}, anchorPosition),
        key(t * 0.72f, {behind.x, ground + 11.0f, behind.y}, anchorPosition),
        {t, end.position, end.rotation},
    };
    // A quaternion and its negative are the same turn; keep neighbours on one side so the spline
    // between them turns the short way.
    for (size_t i = 1; i < keys.size(); ++i)
        if (glm::dot(keys[i - 1].rotation, keys[i].rotation) < 0.0f) keys[i].rotation = -keys[i].rotation;
    return engine::cutscene::CameraTimeline(std::move(keys));
}

engine::cutscene::CameraTimeline openingFlight(const engine::SceneObject& busRoot, const TownArea& town) {
    const engine::SceneObject& anchor = busRoot.findChild(names::child::cameraAnchors)->child(0);
    return openingFlight(anchor.position(), headingOf(anchor), town);
}

}  // namespace game
