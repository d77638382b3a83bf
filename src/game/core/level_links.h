// What the areas below the level (the stops, the panel, the driving aids, the autopilot) may ask of
// the level's own components, so that they need none of the level's headers: the level sits above them.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The vehicle manager as the areas see it.
class PlayerVehicle {
public:
    engine::SceneObject* selectedVehicle = nullptr;  // the bus being driven; set when the scene starts

    virtual void VehiclePauseSound(bool temp) = 0;
    virtual void EndCutScene() = 0;

protected:
    ~PlayerVehicle() = default;
};

// The level's outcome as the areas see it.
class LevelOutcome {
public:
    bool done = false;  // decided: completed or failed

    virtual void LevelComplete() = 0;

protected:
    ~LevelOutcome() = default;
};

}  // namespace game
