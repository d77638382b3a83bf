// A small town for tests: two triangles of streets, an outer one and an inner one, joined by three
// spokes, so that every intersection is three-way and some pairs are not neighbours.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/town_loader.h"
#include "engine/content/json_value.h"

namespace townfixture {

//            c
//           / \         outer: a-b, b-c, c-a (about 300 m each)
//          /f  \        inner: d-e, e-f, f-d (about 100 m)
//         / d e \       spokes: a-d, b-e, c-f
//        a-------b
inline nlohmann::json smallTown() {
    using nlohmann::json;
    auto node = [](const char* id, double x, double z) {
        return json{{"id", id}, {"position", {x, z}}, {"kind", "three-way"},
                    {"lights", {{"greenLightDelay", 10}, {"YellowLightDelay", 2}, {"RedLightDelay", 8}}}};
    };
    auto street = [](const char* id, const char* from, const char* to) {
        return json{{"id", id}, {"from", from}, {"to", to}, {"lanes", 1}, {"pavement", 3.0}};
    };
    auto zone = [](const char* id, const char* onStreet, const char* side, double distance) {
        return json{{"id", id}, {"street", onStreet}, {"side", side}, {"distance", distance}, {"passengers", 2}};
    };
    json town;
    town["buildingSeed"] = 7;
    town["intersections"] = {node("a", -150, -90), node("b", 150, -90), node("c", 0, 170),
                             node("d", -50, -30), node("e", 50, -30), node("f", 0, 55)};
    town["streets"] = {street("ab", "a", "b"), street("bc", "b", "c"), street("ca", "c", "a"),
                       street("de", "d", "e"), street("ef", "e", "f"), street("fd", "f", "d"),
                       street("ad", "a", "d"), street("be", "b", "e"), street("cf", "c", "f")};
    town["stopZones"] = {zone("ab-right", "ab", "right", 100), zone("ab-left", "ab", "left", 100),
                         zone("bc-right", "bc", "right", 100), zone("bc-left", "bc", "left", 100),
                         zone("ca-right", "ca", "right", 100), zone("ca-left", "ca", "left", 100)};
    town["finalStop"] = {{"street", "ab"}, {"side", "right"}, {"distance", 200},
                         {"schoolYard", {{"centre", {60, -130}}, {"size", {60, 40}}}}, {"dropPoint", {60, -130}}};
    town["trafficRoutes"] = {{{"id", "outer"}, {"intersections", {"a", "b", "c"}}},
                             {{"id", "inner"}, {"intersections", {"d", "e", "f"}}}};
    town["spawn"] = {{"street", "ab"}, {"direction", "forward"}, {"distance", 50}};
    return town;
}

inline game::content::TownDescription load(const nlohmann::json& town) {
    return game::content::townFromJson(engine::content::parseJson(town.dump(), "town.json"));
}

}  // namespace townfixture
