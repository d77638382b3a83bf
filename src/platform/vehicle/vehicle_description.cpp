// Loading the vehicle file: every field is required and checked against its range, and a fault
// names the file, the JSON path and what is wrong, so a typo in the data never becomes a strange
// handling bug.
#include "vehicle/vehicle_description.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine::vehicle {
namespace {
using Json = nlohmann::json;

struct Fault {
    std::string path, what;
};

class Reader {
public:
    const Json& field(const Json& obj, const std::string& path, const char* key) const {
        if (!obj.is_object()) throw Fault{path, "must be an object"};
        auto it = obj.find(key);
        if (it == obj.end()) throw Fault{join(path, key), "is missing"};
        return *it;
    }
    float number(const Json& obj, const std::string& path, const char* key, double lo, double hi) const {
        return numberAt(field(obj, path, key), join(path, key), lo, hi);
    }
    float numberAt(const Json& v, const std::string& path, double lo, double hi) const {
        if (!v.is_number()) throw Fault{path, "must be a number, not " + v.dump()};
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream m;
            m << "must lie between " << lo << " and " << hi << ", not " << v.dump();
            throw Fault{path, m.str()};
        }
        return static_cast<float>(d);
    }
    int integer(const Json& obj, const std::string& path, const char* key, long lo, long hi) const {
        const Json& v = field(obj, path, key);
        if (!v.is_number_integer()) throw Fault{join(path, key), "must be a whole number, not " + v.dump()};
        const long n = v.get<long>();
        if (n < lo || n > hi)
            throw Fault{join(path, key), "must lie between " + std::to_string(lo) + " and " + std::to_string(hi) +
                                             ", not " + v.dump()};
        return static_cast<int>(n);
    }
    bool boolean(const Json& obj, const std::string& path, const char* key) const {
        const Json& v = field(obj, path, key);
        if (!v.is_boolean()) throw Fault{join(path, key), "must be true or false, not " + v.dump()};
        return v.get<bool>();
    }
    std::string text(const Json& obj, const std::string& path, const char* key) const {
        const Json& v = field(obj, path, key);
        if (!v.is_string() || v.get<std::string>().empty()) throw Fault{join(path, key), "must be a non-empty text"};
        return v.get<std::string>();
    }
    const Json& array(const Json& obj, const std::string& path, const char* key, size_t minSize) const {
        const Json& v = field(obj, path, key);
        if (!v.is_array()) throw Fault{join(path, key), "must be a list"};
        if (v.size() < minSize) throw Fault{join(path, key), "needs at least " + std::to_string(minSize) + " entries"};
        return v;
    }
    glm::vec3 vec3(const Json& obj, const std::string& path, const char* key, double lo, double hi) const {
        const Json& v = field(obj, path, key);
        const std::string p = join(path, key);
        if (!v.is_array() || v.size() != 3) throw Fault{p, "must be a list of three numbers"};
        return {numberAt(v[0], p + "[0]", lo, hi), numberAt(v[1], p + "[1]", lo, hi), numberAt(v[2], p + "[2]", lo, hi)};
    }
    static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
};

VehicleDescription readVehicle(const Reader& r, const Json& v, const std::string& p) {
    VehicleDescription d;
    d.id = r.text(v, p, "id");
    d.name = r.text(v, p, "name");
    d.price = r.integer(v, p, "price", 0, 100000000);

    const std::string pb = p + ".bars";
    const Json& bars = r.field(v, p, "bars");
    d.bars.power = r.number(bars, pb, "power", 0, 1);
    d.bars.torque = r.number(bars, pb, "torque", 0, 1);
    d.bars.handling = r.number(bars, pb, "handling", 0, 1);
    d.bars.brake = r.number(bars, pb, "brake", 0, 1);
    d.bars.speed = r.number(bars, pb, "speed", 0, 1);
    d.bars.capacity = r.number(bars, pb, "capacity", 0, 1);

    const std::string pbody = p + ".body";
    const Json& body = r.field(v, p, "body");
    d.mass = r.number(body, pbody, "mass", 500, 60000);
    d.size = r.vec3(body, pbody, "size", 0.5, 30);
    d.groundClearance = r.number(body, pbody, "groundClearance", 0.05, 2);
    d.centreOfMass = r.vec3(body, pbody, "centreOfMass", -15, 15);
    d.dragArea = r.number(body, pbody, "dragArea", 0, 30);
    d.rollingResistance = r.number(body, pbody, "rollingResistance", 0, 0.1);
    if (std::fabs(d.centreOfMass.x) > d.size.x / 2 || std::fabs(d.centreOfMass.z) > d.size.z / 2)
        throw Fault{pbody + ".centreOfMass", "must lie within the body's footprint"};

    const std::string pw = p + ".wheels";
    const Json& wheels = r.field(v, p, "wheels");
    d.wheelRadius = r.number(wheels, pw, "radius", 0.1, 1.5);
    d.track = r.number(wheels, pw, "track", 0.5, 4);
    d.connectionHeight = r.number(wheels, pw, "connectionHeight", 0.1, 3);
    const Json& axles = r.array(wheels, pw, "axles", 2);
    bool anySteered = false, anyDriven = false;
    for (size_t i = 0; i < axles.size(); ++i) {
        const std::string pa = Reader::index(pw + ".axles", i);
        Axle a;
        a.z = r.number(axles[i], pa, "z", -d.size.z / 2, d.size.z / 2);
        a.steered = r.boolean(axles[i], pa, "steered");
        a.driven = r.boolean(axles[i], pa, "driven");
        a.handbrake = r.boolean(axles[i], pa, "handbrake");
        if (i > 0 && a.z >= d.axles.back().z) throw Fault{pa + ".z", "axles must run from front to back"};
        anySteered |= a.steered;
        anyDriven |= a.driven;
        d.axles.push_back(a);
    }
    if (!anySteered) throw Fault{pw + ".axles", "needs a steered axle"};
    if (!anyDriven) throw Fault{pw + ".axles", "needs a driven axle"};

    const std::string ps = pw + ".suspension";
    const Json& s = r.field(wheels, pw, "suspension");
    d.suspensionRestLength = r.number(s, ps, "restLength", 0.05, 1.5);
    d.suspensionTravel = r.number(s, ps, "travel", 0.02, 1);
    d.suspensionStiffness = r.number(s, ps, "stiffness", 1, 500);
    d.dampingCompression = r.number(s, ps, "compression", 0, 100);
    d.dampingRelaxation = r.number(s, ps, "relaxation", 0, 100);
    d.maxSuspensionForce = r.number(s, ps, "maxForce", 1000, 5e6);
    d.frictionSlip = r.number(wheels, pw, "frictionSlip", 0.1, 10);
    d.rollInfluence = r.number(wheels, pw, "rollInfluence", 0, 1);
    if (d.connectionHeight - d.suspensionRestLength - d.wheelRadius > d.groundClearance)
        throw Fault{pw + ".connectionHeight", "leaves the wheels hanging above the road"};

    const std::string pe = p + ".engine";
    const Json& e = r.field(v, p, "engine");
    d.idleRpm = r.number(e, pe, "idleRpm", 200, 3000);
    d.maxRpm = r.number(e, pe, "maxRpm", 1000, 12000);
    if (d.maxRpm <= d.idleRpm) throw Fault{pe + ".maxRpm", "must be above idleRpm"};
    const Json& curve = r.array(e, pe, "torqueCurve", 2);
    for (size_t i = 0; i < curve.size(); ++i) {
        const std::string pc = Reader::index(pe + ".torqueCurve", i);
        if (!curve[i].is_array() || curve[i].size() != 2) throw Fault{pc, "must be a pair [rpm, torque]"};
        TorquePoint t{r.numberAt(curve[i][0], pc + "[0]", 0, 20000), r.numberAt(curve[i][1], pc + "[1]", 0, 10000)};
        if (i > 0 && t.rpm <= d.torqueCurve.back().rpm) throw Fault{pc + "[0]", "rpm must rise from point to point"};
        d.torqueCurve.push_back(t);
    }

    const std::string pg = p + ".gearbox";
    const Json& g = r.field(v, p, "gearbox");
    const Json& ratios = r.array(g, pg, "ratios", 1);
    for (size_t i = 0; i < ratios.size(); ++i) {
        const float ratio = r.numberAt(ratios[i], Reader::index(pg + ".ratios", i), 0.2, 20);
        if (i > 0 && ratio >= d.gearRatios.back())
            throw Fault{Reader::index(pg + ".ratios", i), "each gear must be taller (a smaller ratio) than the last"};
        d.gearRatios.push_back(ratio);
    }
    d.reverseRatio = r.number(g, pg, "reverse", 0.2, 20);
    d.finalDrive = r.number(g, pg, "finalDrive", 0.5, 20);
    d.efficiency = r.number(g, pg, "efficiency", 0.3, 1);
    d.upshiftRpm = r.number(g, pg, "upshiftRpm", d.idleRpm, d.maxRpm);
    d.downshiftRpm = r.number(g, pg, "downshiftRpm", d.idleRpm, d.maxRpm);
    if (d.downshiftRpm >= d.upshiftRpm) throw Fault{pg + ".downshiftRpm", "must be below upshiftRpm"};
    d.shiftTime = r.number(g, pg, "shiftTime", 0, 2);
    d.topSpeedKmh = r.number(v, p, "topSpeedKmh", 5, 300);
    d.reverseTopSpeedKmh = r.number(v, p, "reverseTopSpeedKmh", 1, 60);

    const std::string pr = p + ".brakes";
    const Json& b = r.field(v, p, "brakes");
    d.brakeTorque = r.number(b, pr, "torque", 100, 100000);
    d.handbrakeTorque = r.number(b, pr, "handbrakeTorque", 100, 100000);

    const std::string pst = p + ".steering";
    const Json& st = r.field(v, p, "steering");
    d.maxSteerDegrees = r.number(st, pst, "maxDegrees", 1, 60);
    d.highSpeedSteerDegrees = r.number(st, pst, "highSpeedDegrees", 0.5, 60);
    if (d.highSpeedSteerDegrees > d.maxSteerDegrees) throw Fault{pst + ".highSpeedDegrees", "must not exceed maxDegrees"};
    d.steerFadeKmh = r.number(st, pst, "fadeKmh", 1, 300);
    d.steerRateDegrees = r.number(st, pst, "rateDegrees", 1, 1000);
    return d;
}
}  // namespace

float VehicleDescription::torqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0.0f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    for (size_t i = 1; i < torqueCurve.size(); ++i)
        if (rpm <= torqueCurve[i].rpm) {
            const TorquePoint& a = torqueCurve[i - 1];
            const TorquePoint& b = torqueCurve[i];
            return a.torque + (b.torque - a.torque) * (rpm - a.rpm) / (b.rpm - a.rpm);
        }
    return torqueCurve.back().torque;
}

VehicleFile parseVehicleFile(std::string_view text, std::string_view fileName) {
    VehicleFile out;
    const std::string file(fileName);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        out.error = file + ": not valid JSON (" + e.what() + ")";
        return out;
    }
    Reader r;
    try {
        const Json& list = r.array(root, "", "vehicles", 1);
        for (size_t i = 0; i < list.size(); ++i) {
            out.vehicles.push_back(readVehicle(r, list[i], Reader::index("vehicles", i)));
            for (size_t j = 0; j + 1 < out.vehicles.size(); ++j)
                if (out.vehicles[j].id == out.vehicles.back().id)
                    throw Fault{Reader::index("vehicles", i) + ".id", "repeats the id of vehicles[" + std::to_string(j) + "]"};
        }
        if (out.vehicles.front().price != 0) throw Fault{"vehicles[0].price", "the first vehicle is always owned: its price must be 0"};
    } catch (const Fault& f) {
        out.vehicles.clear();
        out.error = file + ": " + f.path + ": " + f.what;
    }
    return out;
}

VehicleFile loadVehicleFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        VehicleFile out;
        out.error = path.string() + ": cannot be read";
        return out;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseVehicleFile(buffer.str(), path.string());
}

std::filesystem::path defaultVehicleFile() {
    if (const char* dir = std::getenv("BUSGAME_CONTENT_DIR"); dir && *dir) return std::filesystem::path(dir) / "vehicles.json";
    return std::filesystem::path(BUSGAME_CONTENT_DIR) / "vehicles.json";
}

}  // namespace engine::vehicle
