// VehicleDescription: every figure that makes one vehicle drive the way it does, read from the
// vehicle file (data/vehicles.json) and checked field by field when it is loaded.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/content_error.h"

namespace engine::content {
class JsonValue;
}

namespace engine::vehicle {

struct TorquePoint {
    float rpm = 0.0f;
    float torque = 0.0f;  // N m at full throttle
};

struct Axle {
    float z = 0.0f;          // along the vehicle, from its origin (+ forward)
    bool steered = false;
    bool driven = false;
    bool handbrake = false;  // the handbrake holds this axle
};

struct VehicleDescription {
    std::string id;
    std::string name;
    // Body: a box above the road, the origin on the road under the middle of the vehicle.
    float mass = 12000.0f;                        // kg
    glm::vec3 size{2.5f, 3.0f, 12.0f};            // width, height, length of the body box
    float groundClearance = 0.4f;                 // road to the underside of the body
    glm::vec3 centreOfMass{0.0f, 0.8f, 0.0f};     // from the origin
    float dragArea = 7.0f;                        // drag coefficient times frontal area, m^2
    float rollingResistance = 0.009f;

    // Wheels and springs.
    float wheelRadius = 0.5f;
    float track = 2.1f;                           // distance between the left and right wheels
    float connectionHeight = 0.85f;               // suspension mounts above the road
    std::vector<Axle> axles;
    float suspensionRestLength = 0.4f;
    float suspensionTravel = 0.25f;
    float suspensionStiffness = 30.0f;            // per unit of mass
    float dampingCompression = 4.0f;
    float dampingRelaxation = 5.5f;
    float maxSuspensionForce = 200000.0f;         // N per wheel
    float frictionSlip = 1.2f;
    float rollInfluence = 0.05f;

    // Engine and automatic gearbox.
    float idleRpm = 600.0f;
    float maxRpm = 2600.0f;
    std::vector<TorquePoint> torqueCurve;         // rising rpm
    std::vector<float> gearRatios;                // first gear first
    float reverseRatio = 5.0f;
    float finalDrive = 5.0f;
    float efficiency = 0.85f;
    float upshiftRpm = 2100.0f;
    float downshiftRpm = 1100.0f;
    float shiftTime = 0.3f;                       // s without drive while a gear changes
    float topSpeedKmh = 80.0f;
    float reverseTopSpeedKmh = 15.0f;

    // Brakes: torque per wheel at full pedal.
    float brakeTorque = 8000.0f;
    float handbrakeTorque = 12000.0f;

    // Steering: the wheels turn less the faster the vehicle goes.
    float maxSteerDegrees = 35.0f;
    float highSpeedSteerDegrees = 8.0f;
    float steerFadeKmh = 70.0f;                   // the narrowest angle from this speed on
    float steerRateDegrees = 60.0f;               // how fast the wheels turn, degrees per second

    // Engine torque at an rpm, interpolated along the curve (flat beyond its ends).
    float torqueAt(float rpm) const;
};

inline constexpr const char* kVehicleFile = "vehicles.json";

// An entry may carry a "game" object: fields of the game that drives the vehicle rather than of its
// physics (a price beside the springs), kept in the same entry so that a vehicle is one edit. The
// physics never reads it; a reader given here is handed it once per entry, in order, and checks it
// as strictly as the rest (a missing "game" object is then a fault too).
using OwnFields = std::function<void(content::JsonValue& game, std::size_t index)>;

// Reads and checks a vehicle file (a list of at least one vehicle); any fault throws
// engine::content::ContentError naming the file, the place in it and what is wrong.
std::vector<VehicleDescription> loadVehicleFile(const std::filesystem::path& path, const OwnFields& own = {});
// The same from text; `fileName` only names the source in messages.
std::vector<VehicleDescription> parseVehicleFile(std::string_view text, std::string fileName, const OwnFields& own = {});

}  // namespace engine::vehicle
