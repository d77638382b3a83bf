// The vehicle file: the shipped one is sound, and each kind of fault names file, path and fault.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "vehicle/vehicle_description.h"

using namespace engine::vehicle;

namespace {

nlohmann::json shipped() {
    std::ifstream in(std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json");
    return nlohmann::json::parse(in);
}

TEST(VehicleFile, TheShippedFileHasFiveBusesTheFirstFreeTheOthersDearer) {
    const VehicleFile f = loadVehicleFile(std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json");
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.vehicles.size(), 5u);
    EXPECT_EQ(f.vehicles[0].price, 0);
    for (size_t i = 1; i < f.vehicles.size(); ++i) EXPECT_GT(f.vehicles[i].price, f.vehicles[i - 1].price);
    EXPECT_FLOAT_EQ(f.vehicles[0].torqueAt(0), f.vehicles[0].torqueCurve.front().torque);
    const auto& c = f.vehicles[0].torqueCurve;
    EXPECT_FLOAT_EQ(f.vehicles[0].torqueAt((c[0].rpm + c[1].rpm) / 2), (c[0].torque + c[1].torque) / 2);
}

TEST(VehicleFile, EachFaultNamesTheFileThePathAndWhatIsWrong) {
    struct Case {
        const char* what;
        void (*spoil)(nlohmann::json&);
        const char* message;
    };
    const Case cases[] = {
        {"missing", [](nlohmann::json& j) { j["vehicles"][1]["body"].erase("mass"); }, "vehicles[1].body.mass: is missing"},
        {"wrong type", [](nlohmann::json& j) { j["vehicles"][0]["wheels"]["radius"] = "big"; },
         "vehicles[0].wheels.radius: must be a number, not \"big\""},
        {"out of range", [](nlohmann::json& j) { j["vehicles"][2]["bars"]["speed"] = 1.5; },
         "vehicles[2].bars.speed: must lie between 0 and 1, not 1.5"},
        {"curve order", [](nlohmann::json& j) { j["vehicles"][3]["engine"]["torqueCurve"][2][0] = 100; },
         "vehicles[3].engine.torqueCurve[2][0]: rpm must rise from point to point"},
        {"axle order", [](nlohmann::json& j) { j["vehicles"][0]["wheels"]["axles"][1]["z"] = 5.0; },
         "vehicles[0].wheels.axles[1].z: axles must run from front to back"},
        {"no drive", [](nlohmann::json& j) { j["vehicles"][4]["wheels"]["axles"][1]["driven"] = false; },
         "vehicles[4].wheels.axles: needs a driven axle"},
        {"gears", [](nlohmann::json& j) { j["vehicles"][0]["gearbox"]["ratios"][2] = 9.0; },
         "vehicles[0].gearbox.ratios[2]: each gear must be taller"},
        {"shift points", [](nlohmann::json& j) { j["vehicles"][0]["gearbox"]["downshiftRpm"] = 2200; },
         "vehicles[0].gearbox.downshiftRpm: must be below upshiftRpm"},
        {"repeated id", [](nlohmann::json& j) { j["vehicles"][3]["id"] = "city"; }, "vehicles[3].id: repeats the id of vehicles[0]"},
        {"first not free", [](nlohmann::json& j) { j["vehicles"][0]["price"] = 10; }, "vehicles[0].price: the first vehicle"},
        {"no list", [](nlohmann::json& j) { j = nlohmann::json::object(); }, "vehicles: is missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = shipped();
        c.spoil(j);
        const VehicleFile f = parseVehicleFile(j.dump(), "vehicles.json");
        EXPECT_FALSE(f.ok()) << c.what;
        EXPECT_TRUE(f.vehicles.empty()) << c.what;
        EXPECT_EQ(f.error.rfind("vehicles.json: ", 0), 0u) << f.error;
        EXPECT_NE(f.error.find(c.message), std::string::npos) << c.what << ": " << f.error;
    }
    EXPECT_NE(parseVehicleFile("{ nope", "v.json").error.find("v.json: not valid JSON"), std::string::npos);
    EXPECT_NE(loadVehicleFile("no/such/file.json").error.find("cannot be read"), std::string::npos);
}

}  // namespace
