// The town file: broken towns each fail with the file, the place and what is wrong; the game's own
// town loads and holds what the levels, the stops and the traffic need.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/town_loader.h"
#include "engine/content/content_folder.h"
#include "engine/content/content_error.h"
#include "town_fixture.h"

using nlohmann::json;

// The fixture dumps its JSON to text and parses it again under the name town.json, so the whole
// town takes the same path as the broken ones below. If it stopped loading, the failures below
// would no longer come from the fault each case plants.
TEST(TownLoader, TheSmallTownLoads) {
    const game::content::TownDescription t = townfixture::load(townfixture::smallTown());
    EXPECT_EQ(t.intersections.size(), 6u);
    EXPECT_EQ(t.streets.size(), 9u);
    EXPECT_EQ(t.stopZones.size(), 6u);
    // Ids become positions in the file's own order: street "ab" runs from "a", listed first, to
    // "b", listed second, hence 0 and 1.
    EXPECT_EQ(t.streets[0].from, 0);
    EXPECT_EQ(t.streets[0].to, 1);
    EXPECT_EQ(t.routes[1].intersections, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(t.spawn.travel, game::content::Travel::Forward);
}

// Four more intersections far off, joined among themselves and to nothing of the town: a triangle
// g-h-i with j inside it, each of them three-way.
void addIsland(json& t) {
    // The kind has to hold here too: g, h, i and j each end up with three streets, so the kind
    // check passes and only the missing link to the town is left to complain about.
    auto node = [](const char* id, double x, double z) {
        return json{{"id", id}, {"position", {x, z}}, {"kind", "three-way"},
                    {"lights", {{"greenLightDelay", 10}, {"YellowLightDelay", 2}, {"RedLightDelay", 8}}}};
    };
    for (const json& n : {node("g", 1000, 0), node("h", 1300, 0), node("i", 1150, 260), node("j", 1150, 87)})
        t["intersections"].push_back(n);
    // Each pair is both the street's id and its two ends: "gh" runs from "g" to "h". This works
    // only while these intersection ids are one letter long.
    for (const char* pair : {"gh", "hi", "ig", "gj", "hj", "ij"})
        t["streets"].push_back({{"id", pair}, {"from", std::string(1, pair[0])}, {"to", std::string(1, pair[1])},
                                {"lanes", 1}, {"pavement", 3.0}});
}

TEST(TownLoader, BrokenTownsNameTheFileThePlaceAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        // Compared whole, so a case also fixes which entry is blamed: of two equal ids it is the
        // later one, stopZones[3] and not stopZones[0].
        const char* place;
        const char* problem;  // a part of the message
    };
    // Some edits break more than one rule, and the expected place then fixes the order of the
    // checks. Turning street "de" into e-b leaves d with two streets, yet the doubled pair must be
    // reported and not d's kind.
    const Case cases[] = {
        {"unknown intersection", [](json& t) { t["streets"][0]["from"] = "nowhere"; }, "streets[0].from",
         "names no intersection (\"nowhere\")"},
        {"unknown street", [](json& t) { t["stopZones"][2]["street"] = "elm"; }, "stopZones[2].street", "names no street"},
        {"unknown route stop", [](json& t) { t["trafficRoutes"][1]["intersections"][2] = "z"; },
         "trafficRoutes[1].intersections[2]", "names no intersection"},
        {"id used twice", [](json& t) { t["stopZones"][3]["id"] = "ab-right"; }, "stopZones[3].id", "is used twice"},
        {"bay longer than its street's road", [](json& t) {
             // Moves d close to a: street "ad" shrinks from about 117 m to about 40 m (35 in x, 20
             // in z), and the intersections' mouths take their share of that.
             t["intersections"][3]["position"] = {-115, -70};
             t["stopZones"][0]["street"] = "ad";
             // 22 lies near the middle of those 40 m, so the bay fails for want of road and not
             // for being put at one end.
             t["stopZones"][0]["distance"] = 22;
         },
         "stopZones[0].distance", "does not fit here: the street's road between the intersections' mouths"},
        {"bay past the street's end", [](json& t) { t["stopZones"][0]["distance"] = 280; }, "stopZones[0].distance", "does not fit"},
        {"bays overlapping", [](json& t) { t["stopZones"][1]["side"] = "right"; t["stopZones"][1]["distance"] = 120; },
         "stopZones[1].distance", "overlaps the bay of stop zone \"ab-right\""},
        {"final stop on a stop's bay", [](json& t) { t["finalStop"]["distance"] = 110; }, "finalStop.distance",
         "overlaps the bay of stop zone \"ab-right\""},
        {"bay on a bend", [](json& t) { t["streets"][0]["bends"] = {{0, -120}}; t["stopZones"][0]["distance"] = 150; },
         "stopZones[0].distance", "lies on a bend"},
        {"fewer zones than a level asks for", [](json& t) { t["stopZones"].erase(5); }, "stopZones",
         "holds 5 zones, but a level can ask for 6"},
        {"route leaving the graph", [](json& t) { t["trafficRoutes"][0]["intersections"] = {"a", "b", "f", "c"}; },
         "trafficRoutes[0].intersections[2]", "is not joined by a street to \"b\""},
        {"route turning back", [](json& t) { t["trafficRoutes"][0]["intersections"] = {"a", "b", "a", "c"}; },
         "trafficRoutes[0].intersections[1]", "turns the route back"},
        {"kind against the streets", [](json& t) { t["intersections"][4]["kind"] = "four-way"; }, "intersections[4].kind",
         "is a four-way intersection, but 3 streets meet there"},
        {"unknown kind", [](json& t) { t["intersections"][0]["kind"] = "roundabout"; }, "intersections[0].kind",
         "must be \"three-way\" or \"four-way\""},
        {"street to itself", [](json& t) { t["streets"][3]["to"] = "d"; }, "streets[3].to", "is the street's own start"},
        {"two streets between the same pair", [](json& t) { t["streets"][3]["from"] = "e"; t["streets"][3]["to"] = "b"; },
         "streets[7].to", "joins the same two intersections as street \"de\""},
        {"side", [](json& t) { t["stopZones"][0]["side"] = "middle"; }, "stopZones[0].side", "must be \"right\" or \"left\""},
        {"too many passengers", [](json& t) { t["stopZones"][0]["passengers"] = 5; }, "stopZones[0].passengers", "5"},
        {"hold time", [](json& t) { t["intersections"][1]["lights"]["YellowLightDelay"] = 0; },
         "intersections[1].lights.YellowLightDelay", "0"},
        {"unknown field", [](json& t) { t["streets"][2]["lane"] = 2; }, "streets[2].lane", "is not a known field"},
        {"drop point outside the yard", [](json& t) { t["finalStop"]["dropPoint"] = {0, 0}; }, "finalStop.dropPoint",
         "lies outside the school yard"},
        {"spawn inside an intersection", [](json& t) { t["spawn"]["distance"] = 5; }, "spawn.distance", "lies beyond the street's road"},
        {"spawn direction", [](json& t) { t["spawn"]["direction"] = "north"; }, "spawn.direction", "\"forward\" or \"backward\""},
        {"stop zone on streets joined to nothing else",
         [](json& t) {
             addIsland(t);
             t["stopZones"][4]["street"] = "gh";
             // Half way along the 300 m of "gh", where the bay fits, so that reaching it is the
             // only thing wrong.
             t["stopZones"][4]["distance"] = 150;
         },
         "stopZones[4].street", "stop zone \"ca-right\" cannot be reached: no drive from the spawn point leads to its bay"},
        {"final stop on streets joined to nothing else",
         [](json& t) {
             addIsland(t);
             t["finalStop"]["street"] = "hi";
             t["finalStop"]["distance"] = 150;
             // The yard moves along with the stop, and the drop point with the yard; a drop point
             // left at its old spot would lie outside the yard, which is a fault of its own.
             t["finalStop"]["schoolYard"]["centre"] = {1300, 150};
             t["finalStop"]["dropPoint"] = {1300, 150};
         },
         "finalStop.street", "the final stop cannot be reached: no drive from the spawn point leads to its bay"},
    };
    for (const Case& c : cases) {
        // A new town for each case, so that one case's damage can't carry over into the next.
        json town = townfixture::smallTown();
        c.breakIt(town);
        try {
            townfixture::load(town);
            // Reached only when load returns without throwing. The failure is not fatal, so the
            // remaining cases still run. An exception of another type is not caught here and ends
            // the test.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const engine::content::ContentError& e) {
            EXPECT_EQ(e.file(), "town.json") << c.what;
            EXPECT_EQ(e.place(), c.place) << c.what << ": " << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The counts are lower bounds, so the town can grow without a change here. Loading is a check as
// well: a ContentError from the game's own file is not caught and fails the test.
TEST(TownLoader, TheGameTownHoldsWhatTheLevelsNeed) {
    const game::content::TownDescription t = game::content::loadTown(engine::content::contentFolder() / game::content::kTownFile);
    int threeWay = 0;
    for (const auto& n : t.intersections) threeWay += n.kind == game::content::IntersectionKind::ThreeWay;
    EXPECT_GE(t.intersections.size(), 18u);
    EXPECT_GE(threeWay, 4);
    EXPECT_GE(t.stopZones.size(), 10u);
    EXPECT_GE(t.parks.size(), 2u);
    EXPECT_GE(t.routes.size(), 3u);
    bool bends = false, boulevard = false;
    for (const auto& s : t.streets) {
        bends = bends || !s.bends.empty();
        boulevard = boulevard || s.median > 0.0f;
    }
    EXPECT_TRUE(bends);
    EXPECT_TRUE(boulevard);
}

// A town file of 80,000 streets between distinct pairs of 401 intersections: refused for the
// intersections' kinds once every street is read, each street checked against the others by a
// lookup (bench/town/town_load_bench times it).
TEST(TownLoader, ATownOfEightyThousandStreetsIsRefusedForItsIntersections) {
    json town = townfixture::smallTown();
    // 401 intersections make 401 × 400 / 2 = 80,200 pairs, so 80,000 streets fit without using a
    // pair twice. A repeated pair would be refused for itself, and the kinds would not be what
    // stops the load.
    constexpr int kNodes = 401, kStreets = 80000;
    json& nodes = town["intersections"];
    for (int n = 0; n < kNodes; ++n) {
        const double a = 2.0 * 3.14159265358979 * n / kNodes;
        nodes.push_back({{"id", "n" + std::to_string(n)}, {"position", {4000 * std::cos(a), 4000 * std::sin(a)}},
                         {"kind", "three-way"}, {"lights", nodes[0]["lights"]}});
    }
    json& streets = town["streets"];
    // Numbers the streets' ids and stops both loops at the limit. Only the last 200 pairs are left
    // out, so n0, paired first, is joined to all 400 others.
    int made = 0;
    for (int a = 0; a < kNodes && made < kStreets; ++a)
        for (int b = a + 1; b < kNodes && made < kStreets; ++b, ++made)
            streets.push_back({{"id", "s" + std::to_string(made)}, {"from", "n" + std::to_string(a)}, {"to", "n" + std::to_string(b)},
                               {"lanes", 1}, {"pavement", 3.0}});
    try {
        townfixture::load(town);
        ADD_FAILURE() << "loaded";
    } catch (const engine::content::ContentError& e) {
        // The town's own six intersections keep their three streets and pass, so the first to fail
        // is n0 at index 6.
        EXPECT_EQ(e.place(), "intersections[6].kind") << e.what();
        EXPECT_NE(e.problem().find("is a three-way intersection, but 400 streets meet there"), std::string::npos) << e.what();
    }
}
