// Loading the vehicle file: every field is required and checked against its range, and a fault
// names the file, the JSON path and what is wrong, so a typo in the data never becomes a strange
// handling bug.
#include "vehicle/vehicle_description.h"

#include <cmath>

#include "engine/content/json_value.h"

namespace engine::vehicle {
namespace {
using content::JsonValue;

// Reads one entry group by group; the order matters, since later ranges lean on figures already
// read: axle positions on the body length, shift points on the engine's rpm limits. Each group
// ends by refusing fields nobody asked for, but the entry itself is left open for the caller,
// which still has "game" to deal with.
VehicleDescription readVehicle(JsonValue& v) {
    VehicleDescription d;
    d.id = v.text("id");
    d.name = v.text("name");

    JsonValue body = v.object("body");
    d.mass = body.number("mass", 500, 60000);
    d.size = body.vec3("size", 0.5, 30);
    d.groundClearance = body.number("groundClearance", 0.05, 2);
    d.centreOfMass = body.vec3("centreOfMass", -15, 15);
    d.dragArea = body.number("dragArea", 0, 30);
    d.rollingResistance = body.number("rollingResistance", 0, 0.1);
    // The origin lies under the middle of the body, so half the size is the limit either way: a
    // width of 2.5 allows x from -1.25 to 1.25. Height is held only by the range above.
    if (std::fabs(d.centreOfMass.x) > d.size.x / 2 || std::fabs(d.centreOfMass.z) > d.size.z / 2)
        body.at("centreOfMass").fail("must lie within the body's footprint");
    body.rejectUnknown();

    JsonValue wheels = v.object("wheels");
    // The controller divides by the radius to get wheel rpm and forces, so the lower bound must
    // stay above zero.
    d.wheelRadius = wheels.number("radius", 0.1, 1.5);
    d.track = wheels.number("track", 0.5, 4);
    d.connectionHeight = wheels.number("connectionHeight", 0.1, 3);
    bool anySteered = false, anyDriven = false;
    for (JsonValue& axle : wheels.list("axles", 2)) {
        Axle a;
        a.z = axle.number("z", -d.size.z / 2, d.size.z / 2);
        a.steered = axle.boolean("steered");
        a.driven = axle.boolean("driven");
        a.handbrake = axle.boolean("handbrake");
        // Strictly falling z also refuses two axles at the same place.
        if (!d.axles.empty() && a.z >= d.axles.back().z) axle.at("z").fail("axles must run from front to back");
        axle.rejectUnknown();
        anySteered |= a.steered;
        anyDriven |= a.driven;
        d.axles.push_back(a);
    }
    if (!anySteered) wheels.at("axles").fail("needs a steered axle");
    if (!anyDriven) wheels.at("axles").fail("needs a driven axle");

    JsonValue s = wheels.object("suspension");
    d.suspensionRestLength = s.number("restLength", 0.05, 1.5);
    d.suspensionTravel = s.number("travel", 0.02, 1);
    d.suspensionStiffness = s.number("stiffness", 1, 500);
    d.dampingCompression = s.number("compression", 0, 100);
    d.dampingRelaxation = s.number("relaxation", 0, 100);
    d.maxSuspensionForce = s.number("maxForce", 1000, 5e6);
    s.rejectUnknown();
    d.frictionSlip = wheels.number("frictionSlip", 0.1, 10);
    d.rollInfluence = wheels.number("rollInfluence", 0, 1);
    // Mount height less spring and radius is where the tyre's underside hangs at rest length. With
    // 0.85, 0.4 and 0.5 that is -0.05, just below the road, so the spring is pressed in when
    // standing; a result above the body's underside is refused.
    if (d.connectionHeight - d.suspensionRestLength - d.wheelRadius > d.groundClearance)
        wheels.at("connectionHeight").fail("leaves the wheels hanging above the road");
    wheels.rejectUnknown();

    JsonValue e = v.object("engine");
    d.idleRpm = e.number("idleRpm", 200, 3000);
    d.maxRpm = e.number("maxRpm", 1000, 12000);
    if (d.maxRpm <= d.idleRpm) e.at("maxRpm").fail("must be above idleRpm");
    for (const JsonValue& point : e.list("torqueCurve", 2)) {
        // Must come before the pair is indexed below.
        if (!point.isList() || point.size() != 2) point.fail("must be a pair [rpm, torque]");
        const std::vector<JsonValue> pair = point.asList();
        const TorquePoint t{static_cast<float>(pair[0].asNumber(0, 20000)), static_cast<float>(pair[1].asNumber(0, 10000))};
        // Compared after rounding to float, so neighbouring points never share an rpm and torqueAt
        // never divides by zero.
        if (!d.torqueCurve.empty() && t.rpm <= d.torqueCurve.back().rpm) pair[0].fail("rpm must rise from point to point");
        d.torqueCurve.push_back(t);
    }
    e.rejectUnknown();

    JsonValue g = v.object("gearbox");
    for (const JsonValue& entry : g.list("ratios", 1)) {
        const float ratio = entry.asNumber(0.2, 20);
        // A smaller ratio makes an upshift lower the engine speed: going from 3.0 to 2.0 at 2100
        // rpm gives 1400.
        if (!d.gearRatios.empty() && ratio >= d.gearRatios.back())
            entry.fail("each gear must be taller (a smaller ratio) than the last");
        d.gearRatios.push_back(ratio);
    }
    d.reverseRatio = g.number("reverse", 0.2, 20);
    d.finalDrive = g.number("finalDrive", 0.5, 20);
    d.efficiency = g.number("efficiency", 0.3, 1);
    d.upshiftRpm = g.number("upshiftRpm", d.idleRpm, d.maxRpm);
    d.downshiftRpm = g.number("downshiftRpm", d.idleRpm, d.maxRpm);
    // The gap keeps one engine speed from asking for both an upshift and a downshift.
    if (d.downshiftRpm >= d.upshiftRpm) g.at("downshiftRpm").fail("must be below upshiftRpm");
    d.shiftTime = g.number("shiftTime", 0, 2);
    g.rejectUnknown();
    d.topSpeedKmh = v.number("topSpeedKmh", 5, 300);
    d.reverseTopSpeedKmh = v.number("reverseTopSpeedKmh", 1, 60);

    JsonValue b = v.object("brakes");
    d.brakeTorque = b.number("torque", 100, 100000);
    d.handbrakeTorque = b.number("handbrakeTorque", 100, 100000);
    b.rejectUnknown();

    JsonValue st = v.object("steering");
    d.maxSteerDegrees = st.number("maxDegrees", 1, 60);
    d.highSpeedSteerDegrees = st.number("highSpeedDegrees", 0.5, 60);
    if (d.highSpeedSteerDegrees > d.maxSteerDegrees) st.at("highSpeedDegrees").fail("must not exceed maxDegrees");
    // The controller divides speed by this figure, so zero must stay out of range.
    d.steerFadeKmh = st.number("fadeKmh", 1, 300);
    d.steerRateDegrees = st.number("rateDegrees", 1, 1000);
    st.rejectUnknown();
    return d;
}

std::vector<VehicleDescription> readVehicles(JsonValue root, const OwnFields& own) {
    std::vector<VehicleDescription> vehicles;
    for (JsonValue& v : root.list("vehicles", 1)) {
        vehicles.push_back(readVehicle(v));
        // The newest entry is compared with those before it, not with itself: for the third, j
        // runs over 0 and 1.
        for (size_t j = 0; j + 1 < vehicles.size(); ++j)
            if (vehicles[j].id == vehicles.back().id)
                v.at("id").fail("repeats the id of vehicles[" + std::to_string(j) + "]");
        // The entry is already in the list, so its index is size - 1. The reader runs before the
        // check for unknown fields below, so what it leaves unread in the entry can still be
        // refused.
        if (own) {
            JsonValue game = v.object("game");
            own(game, vehicles.size() - 1);
        } else if (v.has("game")) {
            v.at("game");  // the game's, left alone
        }
        v.rejectUnknown();
    }
    root.rejectUnknown();
    return vehicles;
}
}  // namespace

float VehicleDescription::torqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0.0f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    // Finds the first point at or above rpm; the front was handled above, so a point before it
    // exists. Between (600, 400) and (1400, 800), 1000 rpm gives 400 + 400 * 400 / 800 = 600.
    for (size_t i = 1; i < torqueCurve.size(); ++i)
        if (rpm <= torqueCurve[i].rpm) {
            const TorquePoint& a = torqueCurve[i - 1];
            const TorquePoint& b = torqueCurve[i];
            return a.torque + (b.torque - a.torque) * (rpm - a.rpm) / (b.rpm - a.rpm);
        }
    return torqueCurve.back().torque;
}

std::vector<VehicleDescription> parseVehicleFile(std::string_view text, std::string fileName, const OwnFields& own) {
    return readVehicles(content::parseJson(text, std::move(fileName)), own);
}

std::vector<VehicleDescription> loadVehicleFile(const std::filesystem::path& path, const OwnFields& own) {
    return readVehicles(content::readJsonFile(path), own);
}

}  // namespace engine::vehicle
