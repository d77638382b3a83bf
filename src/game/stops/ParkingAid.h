// Help for the driver near a bay: the pads lie under the bus, hidden from the camera, so the HUD
// shows the bus from above with a dot at each corner that turns green while the pad under that
// corner is touched, and the whole bus green once all four are. It only shows; the rules are
// checkparking's, and the zone's pads (their own lights) are what it reads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PlayerVehicle;
class StopZone;

class ParkingAid : public engine::Component {
public:
    // Shown while the bus's centre is this close to an open bay's centre.
    static constexpr float kShowWithin = 28.0f;

    // The corners of the bus as the HUD draws it, front up.
    enum Corner : size_t { FrontLeft, FrontRight, BackLeft, BackRight };

    PlayerVehicle* vehicles = nullptr;
    std::vector<StopZone*> bays;  // the pool's zones
    StopZone* finalBay = nullptr;
    engine::SceneObject* card = nullptr;       // shown near a bay
    std::array<engine::ui::Image*, 4> dots{};  // by Corner
    engine::ui::Image* body = nullptr;         // the bus from above
    engine::ui::Text* status = nullptr;

    // Which corners of the bus stand over a touched pad, given the pads' places in the bus's own
    // frame (x right, z forward) and whether each is touched. A pad counts for the corner on its
    // side of the pads' middle, so a bus that came in backwards lights the corners it really has
    // over the pads.
    static std::array<bool, 4> cornersLit(const std::array<glm::vec3, 4>& padsInBus, const std::array<bool, 4>& touched);
    // "2 / 4", or what to do once all four are touched.
    static std::string statusText(int touched);

protected:
    void start() override;
    void update() override;
};

}  // namespace game
