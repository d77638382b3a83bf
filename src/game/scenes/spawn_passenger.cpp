// The figure's limbs are children of the passenger, so lowering them by the origin's height keeps
// its feet on the ground while the origin stays where the caller put it.
#include "scenes/spawn_passenger.h"

#include <glm/gtc/quaternion.hpp>

#include "content/animations.h"
#include "engine/animation/animator.h"

namespace game {

PassengerSpawn spawnPassenger(engine::SceneObject& parent, const PassengerSpec& spec) {
    PassengerSpawn parts;
    engine::SceneObject& person = parent.createChild(spec.name);
    parts.root = &person;
    person.setLocalPosition(spec.position);
    person.setLocalRotation(glm::angleAxis(glm::radians(spec.headingDegrees), glm::vec3(0, 1, 0)));
    parts.figure = content::buildPassenger(person, spec.seed);
    if (spec.originHeight != 0.0f)
        for (size_t c = 0; c < person.childCount(); ++c)
            person.child(c).setLocalPosition(person.child(c).localPosition() - glm::vec3(0, spec.originHeight, 0));
    parts.animator = &person.addComponent<engine::animation::Animator>(content::passengerController());
    return parts;
}

}  // namespace game
