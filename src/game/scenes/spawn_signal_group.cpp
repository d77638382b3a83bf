// Light groups: the lamps face the traffic coming in, the stop line lies across its lanes.
#include "scenes/spawn_signal_group.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/town_meshes.h"
#include "core/scene_names.h"
#include "engine/physics/box_collider.h"

namespace game {

SignalGroupParts spawnSignalGroup(engine::SceneObject& parent, const SignalGroupSpec& spec) {
    SignalGroupParts parts;
    const content::StopLine& line = spec.line;
    engine::SceneObject& group = parent.createChild(spec.name);
    parts.root = &group;
    group.setPosition(line.pole + glm::vec3(0, 0.15f, 0));  // on the pavement
    // The lamps face +z: turn the group to look back down the approach, at the drivers.
    group.setRotation(glm::angleAxis(std::atan2(-line.heading.x, -line.heading.z), glm::vec3(0, 1, 0)));

    const content::SignalLampParts lamps = content::buildSignalLamps(group, spec.headHeight);
    parts.red = lamps.red;
    parts.yellow = lamps.yellow;
    parts.green = lamps.green;

    engine::SceneObject& stop = group.createChild("StopLine");
    stop.setTag(names::tag::stopLine);
    stop.setPosition(line.centre);
    stop.setRotation(glm::angleAxis(std::atan2(line.heading.x, line.heading.z), glm::vec3(0, 1, 0)));
    // Tall enough for a probe at any bus's height, thin along the lane.
    stop.addComponent<engine::BoxCollider>(glm::vec3(line.width, 3.0f, 0.5f), glm::vec3(0, 1.5f, 0), true);
    parts.stopLine = &stop;

    content::addSignalPole(group, spec.headHeight);
    return parts;
}

}  // namespace game
