// One traffic route as the cars on it need it: the path they follow, a table of its points a metre
// apart for cheap look-ahead, and the lights along it with the stretch each one guards.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "content/street_graph.h"
#include "engine/scene_object.h"
#include "waypoints/path.h"

namespace game {

// A light on a car's path: where its stop line lies and where the path has left the intersection,
// as distances along the path, and the light group (child 0 red, 1 yellow) of that approach.
struct SignalOnPath {
    double stopLine = 0.0;
    double clear = 0.0;  // may exceed the path's length when the intersection spans its seam
    const engine::SceneObject* group = nullptr;
    bool red() const { return group->child(0).activeSelf(); }
    bool yellow() const { return group->child(1).activeSelf(); }
};

class TrafficLoopPlan {
public:
    static constexpr double kSampleStep = 1.0;  // pointAhead counts in whole samples: keep it a metre

    TrafficLoopPlan(std::shared_ptr<const engine::waypoints::Path> path, std::vector<SignalOnPath> signals);

    const std::shared_ptr<const engine::waypoints::Path>& path() const { return path_; }
    double length() const { return path_->length(); }
    const std::vector<SignalOnPath>& signals() const { return signals_; }

    // The path's point `distance` along it, from the table (within a few centimetres of the curve).
    glm::vec3 pointAt(double distance) const;
    // The same `metres` whole metres past `from` (a distance in 0..length): no wrapping arithmetic
    // until the seam, for the look-ahead that asks for metre after metre.
    glm::vec3 pointAhead(double from, int metres) const {
        const double base = std::floor(from);
        const auto i = static_cast<size_t>(base) + static_cast<size_t>(metres);
        if (static_cast<double>(i) + 1.0 >= length()) return pointAt(from + metres);
        return glm::mix(samples_[i], samples_[i + 1], static_cast<float>(from - base));
    }
    // How far ahead of `distance` a place `target` along the path lies, in 0..length.
    double ahead(double distance, double target) const { return path_->wrap(target - distance); }
    // The first light whose stop line lies ahead of `distance` (or at it); null on a path without.
    const SignalOnPath* nextSignal(double distance) const;

private:
    std::shared_ptr<const engine::waypoints::Path> path_;
    std::vector<SignalOnPath> signals_;  // by stop line along the path
    std::vector<glm::vec3> samples_;
};

// The plan of a town's traffic route: its loop of lane points from the street graph, and for each
// light on it the group `groups[intersection][arm]` of the town's light groups.
std::shared_ptr<const TrafficLoopPlan> planTrafficLoop(const content::StreetGraph& graph, const content::TrafficRoute& route,
                                                       const std::vector<std::vector<engine::SceneObject*>>& groups);

}  // namespace game
