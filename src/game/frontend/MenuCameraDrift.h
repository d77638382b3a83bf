// MenuCameraDrift: swings the menus' camera slowly to and fro round the scene behind the panels,
// keeping one point in view, like a slow hand-held shot of a model town.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace game {

class MenuCameraDrift : public engine::Component {
public:
    glm::vec3 focus{0.0f};          // the point the camera swings round and looks towards
    float distance = 24.0f;         // from the focus, along the ground
    float height = 7.0f;            // above the focus
    float headingDegrees = 0.0f;    // where the camera stands at the middle of its swing: 0 is on +z of the focus
    float swingDegrees = 20.0f;     // either side of that
    float periodSeconds = 40.0f;    // one swing there and back
    float aimDegrees = 0.0f;        // the view turned this far left of the focus, which then stands right of the middle

    // Where the camera stands at `seconds` on the game clock.
    glm::vec3 positionAt(double seconds) const;

protected:
    // Placed the moment it is switched on, so a camera shown late in a frame draws from its place.
    void onEnable() override;
    void lateUpdate() override;

private:
    void place();
};

}  // namespace game
