// The town file's checks on a town far larger than any we ship: 80,000 streets between distinct
// pairs of 401 intersections, which the loader must refuse (the intersections' kinds cannot match)
// in well under a second. Prints the time to read the text and the time to check it, best of a few.
//   town_load_bench [--streets N] [--rounds N]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "content/town_loader.h"
#include "engine/content/content_error.h"
#include "engine/content/content_folder.h"
#include "engine/content/json_value.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string bigTown(int streets) {
    nlohmann::json town = nlohmann::json::parse(R"({"buildingSeed": 1, "stopZones": [], "trafficRoutes": [],
        "finalStop": {}, "spawn": {}})");
    const int nodes = static_cast<int>(std::ceil((1.0 + std::sqrt(1.0 + 8.0 * streets)) / 2.0));
    for (int n = 0; n < nodes; ++n) {
        const double a = 2.0 * 3.14159265358979 * n / nodes;
        town["intersections"].push_back({{"id", "n" + std::to_string(n)}, {"position", {4000 * std::cos(a), 4000 * std::sin(a)}},
                                         {"kind", "three-way"},
                                         {"lights", {{"greenLightDelay", 10}, {"YellowLightDelay", 2}, {"RedLightDelay", 8}}}});
    }
    int made = 0;
    for (int a = 0; a < nodes && made < streets; ++a)
        for (int b = a + 1; b < nodes && made < streets; ++b, ++made)
            town["streets"].push_back({{"id", "s" + std::to_string(made)}, {"from", "n" + std::to_string(a)},
                                       {"to", "n" + std::to_string(b)}, {"lanes", 1}, {"pavement", 3.0}});
    return town.dump();
}
}  // namespace

int main(int argc, char** argv) {
    int streets = 80000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--streets")) streets = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::atoi(argv[i + 1]);
    }
    const std::string text = bigTown(streets);
    double bestRead = 1e9, bestCheck = 1e9;
    std::string refusal;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        engine::content::JsonValue doc = engine::content::parseJson(text, "town.json");
        const auto t1 = Clock::now();
        try {
            game::content::townFromJson(doc);
            refusal = "(loaded)";
        } catch (const engine::content::ContentError& e) {
            refusal = e.what();
        }
        const auto t2 = Clock::now();
        bestRead = std::min(bestRead, std::chrono::duration<double, std::milli>(t1 - t0).count());
        bestCheck = std::min(bestCheck, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::printf("town of %d streets (%.1f MB): read %.0f ms, checked and refused %.0f ms\n  %s\n", streets,
                static_cast<double>(text.size()) / 1e6, bestRead, bestCheck, refusal.c_str());
    return 0;
}
