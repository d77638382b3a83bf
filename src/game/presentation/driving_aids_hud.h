// The driving aids' pieces on the HUD, built into the places the HUD keeps for them: the stop
// guide's card (an arrow with a shaft and the distance), the parking aid's card (the bus from
// above with a dot at each corner) and the gear letter beside the speedometer.
#pragma once

#include <array>

#include "engine/scene_object.h"
#include "presentation/hud.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct DrivingAidsHud {
    // The guide's card
    engine::SceneObject* guidePanel = nullptr;
    engine::SceneObject* guideArrow = nullptr;  // turned about z; the arrow points up unturned
    engine::ui::Text* guideText = nullptr;       // one line, shrunk rather than wrapped
    // The parking aid's card
    engine::SceneObject* parkingCard = nullptr;
    engine::ui::Image* busBody = nullptr;
    std::array<engine::ui::Image*, 4> padDots{};  // front left, front right, back left, back right
    engine::ui::Text* padStatus = nullptr;
    // The gear letter
    engine::ui::Image* gearBadge = nullptr;
    engine::ui::Text* gearLetter = nullptr;
};

DrivingAidsHud buildDrivingAidsHud(const HudParts& hud);

}  // namespace game
