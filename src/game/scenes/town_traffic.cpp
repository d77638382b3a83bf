// Signals from the town file, cars on the route loops: each car is put down where it neither
// overlaps another (routes share lanes) nor stands inside an intersection or on a stop line.
#include "scenes/town_traffic.h"

#include <algorithm>
#include <cmath>

#include "content/palette.h"
#include "traffic/ChowkSignalManager.h"
#include "traffic/TrafficFlow.h"
#include "waypoints/path_mover.h"

namespace game {
namespace {

// Gives every intersection its signal controller, plans one loop per route and then fills the
// loops with cars. The plans need the signal groups in the order of intersections and arms, so
// these are gathered first. Each car gets an even share of its loop as a starting point and is
// moved forward in steps of one metre until it is clear of junctions and of all cars placed before
// it, on whatever route. The finished car is handed to the one shared flow together with its plan,
// and the parts returned keep cars and plan indices in step.
constexpr float kSpacing = 4.0f;  // metres kept free between cars put down at the start

void addSignalControllers(TownTrafficParts& parts, const content::TownDescription& desc, const TownParts& town) {
    // The description and the built town are matched by index alone, so both must list the
    // intersections in the same order.
    for (size_t n = 0; n < town.intersections.size(); ++n) {
        const content::Intersection& node = desc.intersections[n];
        auto& lights = town.intersections[n].root->addComponent<ChowkSignalManager>();
        lights.signalChowkType = content::armCount(node.kind);
        lights.greenLightDelay = node.lights.green;
        lights.YellowLightDelay = node.lights.yellow;
        lights.RedLightDelay = node.lights.red;
        parts.signals.push_back(&lights);
    }
}

// Cars per route: the town file's own, or `total` shared by route length.
std::vector<int> carsPerRoute(const content::TownDescription& desc, const std::vector<std::shared_ptr<const TrafficLoopPlan>>& plans,
                              int total) {
    std::vector<int> out;
    if (total <= 0) {
        for (const auto& r : desc.routes) out.push_back(r.cars);
        return out;
    }
    double length = 0.0;
    for (const auto& p : plans) length += p->length();
    int given = 0;
    for (const auto& p : plans) {
        // Rounding down never hands out too many. For 10 cars on loops of 300, 200 and 100 m this
        // gives 5, 3 and 1.
        out.push_back(static_cast<int>(std::floor(total * p->length() / length)));
        given += out.back();
    }
    // The cars lost to rounding go one each to the routes from the first on: 5, 3, 1 becomes 6, 3,
    // 1.
    for (size_t i = 0; given < total; i = (i + 1) % out.size(), ++given) ++out[i];
    return out;
}

bool insideJunction(const TrafficLoopPlan& plan, double d, float halfLength) {
    for (const SignalOnPath& s : plan.signals())
        if (plan.ahead(s.stopLine - halfLength - 3.0, d) < (s.clear - s.stopLine) + 2.0 * halfLength + 3.0) return true;
    return false;
}

}  // namespace

TownTrafficParts addTownTraffic(engine::SceneObject& parent, const content::StreetGraph& graph, const TownParts& town,
                                const TownTrafficSpec& spec) {
    TownTrafficParts parts;
    const content::TownDescription& desc = graph.town();
    addSignalControllers(parts, desc, town);

    std::vector<std::vector<engine::SceneObject*>> groups;
    for (const IntersectionParts& ip : town.intersections) {
        groups.emplace_back();
        for (const SignalGroupParts& g : ip.groups) groups.back().push_back(g.root);
    }
    for (const content::TrafficRoute& route : desc.routes) parts.plans.push_back(planTrafficLoop(graph, route, groups));

    engine::SceneObject& root = parent.createChild("Traffic");
    parts.root = &root;
    parts.flow = &root.addComponent<TrafficFlow>();

    struct Placed {
        glm::vec3 at;
        float halfLength;
    };
    std::vector<Placed> placed;
    const std::vector<int> counts = carsPerRoute(desc, parts.plans, spec.cars);
    std::uint32_t n = 0;
    for (size_t r = 0; r < parts.plans.size(); ++r) {
        const TrafficLoopPlan& plan = *parts.plans[r];
        const int count = counts[r];
        for (int k = 0; k < count; ++k) {
            // n counts the cars placed so far over all routes, so a seed gives the same looks and
            // speeds as long as the placing comes out the same.
            const std::uint32_t h = content::hash(spec.seed * 7919u + n);
            const auto shape = static_cast<content::CarShape>(h % static_cast<std::uint32_t>(content::CarShape::Count));
            const float halfLength = content::carSize(shape).length * 0.5f;
            // Evenly along the loop, moved on until the place is free.
            double d = plan.length() * k / count;
            bool found = false;
            // At most one loop's length is searched. The step in the loop header also runs after a
            // rejected place, so the continue below still moves on.
            for (double tried = 0.0; tried < plan.length() && !found; tried += 1.0, d += 1.0) {
                if (insideJunction(plan, d, halfLength)) continue;
                const glm::vec3 at = plan.pointAt(d);
                found = std::none_of(placed.begin(), placed.end(), [&](const Placed& p) {
                    return glm::distance(p.at, at) < p.halfLength + halfLength + kSpacing;
                });
            }
            // Ends this route only; the next routes are still tried.
            if (!found) break;  // the lanes are full
            // The loop header stepped once more after the place was found: a hit at 42 leaves d at
            // 43, and this takes it back.
            d -= 1.0;
            TrafficCarSpec car;
            car.name = "TrafficCar " + std::to_string(n);
            car.shape = shape;
            car.paint = content::kCarPaints[(h >> 8) % content::kCarPaints.size()];
            car.path = plan.path();
            // The search can run past the end of the loop, so the distance is brought back into
            // the path's range.
            car.startDistance = static_cast<float>(plan.path()->wrap(d));
            car.speed = spec.slowest + (spec.fastest - spec.slowest) * content::hash01(h >> 4);
            TrafficCarParts p = spawnTrafficCar(root, car);
            parts.flow->addCar(*p.mover, parts.plans[r], p.size.length, p.size.width);
            placed.push_back({plan.pointAt(d), halfLength});
            parts.cars.push_back(p);
            // Pushed together with the car, so that carPlan[i] belongs to cars[i].
            parts.carPlan.push_back(r);
            ++n;
        }
    }
    return parts;
}

TownTrafficParts addTownTraffic(const PlaySceneParts& play, const content::GameContent& data, const TownTrafficSpec& spec) {
    return addTownTraffic(*play.root, content::StreetGraph(data.town), play.town, spec);
}

}  // namespace game
