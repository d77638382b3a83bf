// The vehicle file: the shipped one is sound, and each kind of fault names file, path and fault.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/json_value.h"
#include "vehicle/vehicle_description.h"

using namespace engine::vehicle;

namespace {

// The tests start from the real data file in the source tree, parsed into a JSON tree they can
// edit. A fault case takes its own copy, spoils one place, and failure() writes it back to text
// and parses it as a vehicle file. What comes back is the error message, which is compared with
// the expected path and wording. The shipped file is also loaded directly, to check its entries
// and the torque curve lookup.
nlohmann::json shipped() {
    std::ifstream in(std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json");
    return nlohmann::json::parse(in);
}

// The message a spoilt file fails with ("" when it loads).
std::string failure(const nlohmann::json& j) {
    // Only ContentError becomes a message; an exception of another type escapes and fails the
    // test.
    try {
        parseVehicleFile(j.dump(), "vehicles.json");
    } catch (const engine::content::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(VehicleFile, TheShippedFileHasFiveBusesAndTheirGameObjectsAreHandedToTheGame) {
    const std::string file = std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json";
    std::vector<size_t> seen;
    // The reader is handed each vehicle's "game" object with the vehicle's index. Recording the
    // indices shows that it ran once per vehicle and in file order.
    const std::vector<VehicleDescription> v = loadVehicleFile(file, [&seen](engine::content::JsonValue& game, size_t i) {
        EXPECT_EQ(game.place(), "vehicles[" + std::to_string(i) + "].game");
        game.at("price");
        game.at("bars");
        seen.push_back(i);
    });
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(loadVehicleFile(file).size(), 5u) << "without a reader the game's fields are left alone";
    // With one, an entry without them is a fault.
    nlohmann::json j = shipped();
    // The reader passed below reads nothing, so the error has to come from the absent "game"
    // object itself and not from a field lookup inside the reader.
    j["vehicles"][2].erase("game");
    EXPECT_THROW(parseVehicleFile(j.dump(), "v.json", [](engine::content::JsonValue&, size_t) {}), engine::content::ContentError);
    // At 0 rpm the lookup gives the first point's torque. Between two points it is linear: with
    // points (1000, 400) and (1400, 600), 1200 rpm would give 500.
    EXPECT_FLOAT_EQ(v[0].torqueAt(0), v[0].torqueCurve.front().torque);
    const auto& c = v[0].torqueCurve;
    EXPECT_FLOAT_EQ(v[0].torqueAt((c[0].rpm + c[1].rpm) / 2), (c[0].torque + c[1].torque) / 2);
}

TEST(VehicleFile, EachFaultNamesTheFileThePathAndWhatIsWrong) {
    struct Case {
        const char* what;
        void (*spoil)(nlohmann::json&);
        const char* message;
    };
    // Several cases lean on the shipped values: "repeated id" needs vehicles[0] to be "city", "no
    // drive" needs axle 1 to be the only driven axle of vehicles[4], and "shift points" needs an
    // upshiftRpm of at most 2200. Editing the data file can therefore mean editing this table.
    const Case cases[] = {
        {"missing", [](nlohmann::json& j) { j["vehicles"][1]["body"].erase("mass"); }, "vehicles[1].body.mass: is missing"},
        {"wrong type", [](nlohmann::json& j) { j["vehicles"][0]["wheels"]["radius"] = "big"; },
         "vehicles[0].wheels.radius: must be a number, not \"big\""},
        {"out of range", [](nlohmann::json& j) { j["vehicles"][2]["body"]["mass"] = 100; },
         "vehicles[2].body.mass: must lie between 500 and 60000, not 100"},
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
        {"no list", [](nlohmann::json& j) { j = nlohmann::json::object(); }, "vehicles: is missing"},
        {"unknown field", [](nlohmann::json& j) { j["vehicles"][1]["steering"]["maxDegree"] = 30; },
         "vehicles[1].steering.maxDegree: is not a known field"},
        {"curve point", [](nlohmann::json& j) { j["vehicles"][0]["engine"]["torqueCurve"][1] = {1000}; },
         "vehicles[0].engine.torqueCurve[1]: must be a pair [rpm, torque]"},
        {"no number", [](nlohmann::json& j) { j["vehicles"][0]["body"]["size"][2] = nullptr; },
         "vehicles[0].body.size[2]: must be a number, not null"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage can't reach the next.
        nlohmann::json j = shipped();
        c.spoil(j);
        const std::string message = failure(j);
        // Position 0 makes rfind a prefix test. A spoilt file that loads gives an empty message
        // and fails here too.
        EXPECT_EQ(message.rfind("vehicles.json: ", 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    // Broken JSON text and a file that can't be opened have to surface as the same ContentError as
    // a bad field, so a caller needs only one catch.
    EXPECT_THROW(parseVehicleFile("{ nope", "v.json"), engine::content::ContentError);
    EXPECT_THROW(loadVehicleFile("no/such/file.json"), engine::content::ContentError);
}

}  // namespace
