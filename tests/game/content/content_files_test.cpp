// The game's own content files and fields: the garage's price and bars beside each bus's physics,
// and the level table. The shipped copies load; each kind of fault names file, place and fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/game_content.h"
#include "engine/content/content_folder.h"
#include "engine/content/json_value.h"

using namespace game::content;

namespace {

// Checks that the shipped content loads, then feeds spoilt copies of the vehicle and level files
// to their parsers and compares the error text. A table pairs an edit of the parsed JSON with the
// message expected for it. The loop reads a fresh copy from disk, edits it, dumps it back to text
// and parses that, while failure() turns the thrown ContentError into a string to search. Nothing
// is written back, so no case depends on the one before it.
nlohmann::json shipped(const char* file) {
    std::ifstream in(std::string(BUSGAME_SOURCE_DIR) + "/data/" + file);
    return nlohmann::json::parse(in);
}

// The message a spoilt copy fails with ("" when it loads).
std::string failure(const std::function<void()>& load) {
    // Only ContentError is caught; an exception of another type escapes and fails the test by
    // itself.
    try {
        load();
    } catch (const engine::content::ContentError& e) {
        return e.what();
    }
    return "";
}

// The edit is a plain function pointer, so the lambdas in the tables can't capture anything. The
// message is searched for as a substring, which lets a case give just the place when the wording
// after it doesn't matter.
struct Spoilt {
    const char* what;
    void (*spoil)(nlohmann::json&);
    const char* message;
};

std::vector<game::garage::GarageBus> garageOf(const nlohmann::json& j) {
    std::vector<game::garage::GarageBus> garage;
    // The callback gets the vehicle's index along with its value, which is how the rule about the
    // first vehicle's price can be applied.
    engine::vehicle::parseVehicleFile(j.dump(), "vehicles.json", [&garage](engine::content::JsonValue& v, size_t i) {
        garage.push_back(game::garage::readGarageFields(v, i));
    });
    return garage;
}

TEST(GameContentFiles, TheShippedContentHasAGarageBesideEveryBusAndThirtyLevels) {
    const GameContent c = loadGameContent(engine::content::contentFolder());
    // Stops the test on a mismatch, because the price checks below index the garage.
    ASSERT_EQ(c.garage.size(), c.vehicles.size());
    EXPECT_EQ(c.garage[0].price, 0);
    // Prices must rise strictly, so two buses at the same price fail too.
    for (size_t i = 1; i < c.garage.size(); ++i) EXPECT_GT(c.garage[i].price, c.garage[i - 1].price);
    EXPECT_EQ(c.levels.count(), 30);
    EXPECT_EQ(c.levels.stopsOf(1), 1);
    EXPECT_EQ(c.levels.stopsOf(15), 6);
    EXPECT_EQ(c.levels.stopsOf(30), 5);
    // Levels count from 1, so 0 and 31 lie just outside the thirty and must give 0 stops instead
    // of an error.
    for (int outside : {0, 31, -1}) EXPECT_EQ(c.levels.stopsOf(outside), 0) << outside;
    EXPECT_EQ(c.levels.mostStops(), 6);
    EXPECT_GE(static_cast<int>(c.town.stopZones.size()), c.levels.mostStops());
}

TEST(GameContentFiles, EachFaultOfTheGarageFieldsNamesThePlace) {
    const Spoilt cases[] = {
        {"first not free", [](nlohmann::json& j) { j["vehicles"][0]["game"]["price"] = 10; },
         "vehicles.json: vehicles[0].game.price: the first vehicle is always owned"},
        {"no price", [](nlohmann::json& j) { j["vehicles"][3]["game"].erase("price"); }, "vehicles.json: vehicles[3].game.price: is missing"},
        {"negative price", [](nlohmann::json& j) { j["vehicles"][1]["game"]["price"] = -5; },
         "vehicles.json: vehicles[1].game.price: must lie between 0 and 100000000, not -5"},
        {"bar out of range", [](nlohmann::json& j) { j["vehicles"][2]["game"]["bars"]["speed"] = 1.5; },
         "vehicles.json: vehicles[2].game.bars.speed: must lie between 0 and 1, not 1.5"},
        {"unknown bar", [](nlohmann::json& j) { j["vehicles"][4]["game"]["bars"]["comfort"] = 0.5; },
         "vehicles.json: vehicles[4].game.bars.comfort: is not a known field"},
    };
    for (const Spoilt& c : cases) {
        nlohmann::json j = shipped("vehicles.json");
        c.spoil(j);
        // A copy that loads despite its fault gives an empty string, in which the message can't be
        // found, so the case fails.
        EXPECT_NE(failure([&] { garageOf(j); }).find(c.message), std::string::npos) << c.what;
    }
    // The unspoilt file must still load, which shows that the edits cause the failures above.
    EXPECT_EQ(garageOf(shipped("vehicles.json")).size(), 5u);
}

TEST(GameContentFiles, EachFaultOfTheLevelFileNamesThePlace) {
    const Spoilt cases[] = {
        {"no list", [](nlohmann::json& j) { j = nlohmann::json::object(); }, "levels.json: levels: is missing"},
        {"empty list", [](nlohmann::json& j) { j["levels"] = nlohmann::json::array(); }, "levels.json: levels: "},
        {"no stops", [](nlohmann::json& j) { j["levels"][4] = nlohmann::json::object(); }, "levels.json: levels[4].stops: is missing"},
        {"no stop at all", [](nlohmann::json& j) { j["levels"][0]["stops"] = 0; },
         "levels.json: levels[0].stops: must lie between 1 and 8, not 0"},
        {"more stops than the town has zones", [](nlohmann::json& j) { j["levels"][29]["stops"] = 9; },
         "levels.json: levels[29].stops: must lie between 1 and 8, not 9"},
        {"a fraction", [](nlohmann::json& j) { j["levels"][2]["stops"] = 2.5; }, "levels.json: levels[2].stops: "},
        {"unknown field", [](nlohmann::json& j) { j["levels"][7]["stop"] = 2; }, "levels.json: levels[7].stop: is not a known field"},
        {"unknown top field", [](nlohmann::json& j) { j["level"] = 1; }, "levels.json: level: is not a known field"},
    };
    for (const Spoilt& c : cases) {
        nlohmann::json j = shipped("levels.json");
        c.spoil(j);
        // The 8 is the upper limit for stops, so 9 is refused and the message names 8.
        const std::string message = failure([&] { parseLevelTable(j.dump(), "levels.json", 8); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    nlohmann::json more = shipped("levels.json");
    // The nested braces make an object with one field, stops = 2, not an array.
    more["levels"].push_back({{"stops", 2}});
    EXPECT_EQ(parseLevelTable(more.dump(), "levels.json", 8).count(), 31) << "a level is one more entry";
    EXPECT_THROW(loadLevelTable("no/such/levels.json", 8), engine::content::ContentError);
}

}  // namespace
