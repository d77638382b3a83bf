// spawnBus: the player's bus, placed wherever a scene needs one (the sandbox, the play scene's
// garage, the benches), with every child the game's components look for.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "vehicle/vehicle_description.h"

namespace engine::vehicle {
class VehicleAudio;
class VehicleController;
}  // namespace engine::vehicle
namespace game::content {
class WheelAnimator;
struct BusLook;
}

namespace game {

class checkSignalForPlayer;

struct BusSpec {
    engine::vehicle::VehicleDescription vehicle;  // handling and size, from vehicles.json
    std::string name = "Bus";
    std::string tag;                    // "Player" for the driven bus
    glm::vec3 position{0.0f};           // on the ground under the bus's centre
    float headingDegrees = 0.0f;        // about y: 0 faces +Z
    glm::vec4 paint{0.96f, 0.66f, 0.12f, 1.0f};
};

// The camera anchors under "campos", in the order the camera button steps through them.
enum class CameraAnchor : std::size_t { Chase, Near, Far, Side, Top, Count };

struct BusParts {
    engine::SceneObject* root = nullptr;  // the bus: rigid body, controller, vehicle audio
    engine::vehicle::VehicleController* controller = nullptr;
    engine::vehicle::VehicleAudio* audio = nullptr;
    content::WheelAnimator* wheels = nullptr;
    engine::SceneObject* body = nullptr;        // "body", the bus's look
    engine::SceneObject* extraAudio = nullptr;  // "Audio": further sound sources, shown with the sounds
    engine::SceneObject* campos = nullptr;      // "campos": the camera anchors
    std::array<engine::SceneObject*, static_cast<std::size_t>(CameraAnchor::Count)> cameraAnchors{};
    engine::SceneObject* backlights = nullptr;  // "backlights": hidden until the brake is held
    engine::SceneObject* carsignals = nullptr;  // "carsignals": child 0 the right lamps, child 1 the left
    engine::SceneObject* door = nullptr;        // "door", tagged "door": on the kerb (right) side
    engine::SceneObject* passengers = nullptr;  // "Passenger": where riders sit while they ride
    checkSignalForPlayer* signalProbe = nullptr;  // on "SignalProbe" at the front: the red-light probe

    engine::SceneObject& anchor(CameraAnchor a) const { return *cameraAnchors[static_cast<std::size_t>(a)]; }
};

// The look of a bus of this size and paint: the bus spawnBus builds, and the garage's models.
content::BusLook busLook(const engine::vehicle::VehicleDescription& vehicle, glm::vec4 paint);

// Builds the bus as a child of `parent`.
BusParts spawnBus(engine::SceneObject& parent, const BusSpec& spec);

}  // namespace game
