// Route plans: the path's table of points and where each light's stop line and the far side of its
// intersection fall along the path.
#include "traffic/TrafficLoopPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

// Turns a traffic route into the lookup data its cars share: evenly spaced path points and the
// lights sorted by stop line. planTrafficLoop builds the path from the street graph, works out a
// stop line and a clear distance for each signal, and hands both to the constructor, which samples
// the path. Afterwards the lookups only read, and they wrap distances round the loop.
TrafficLoopPlan::TrafficLoopPlan(std::shared_ptr<const engine::waypoints::Path> path, std::vector<SignalOnPath> signals)
    : path_(std::move(path)), signals_(std::move(signals)) {
    std::sort(signals_.begin(), signals_.end(), [](const auto& a, const auto& b) { return a.stopLine < b.stopLine; });
    // A 10.4 m path gets ceil(10.4) + 1 = 12 samples, at 0 to 11 m, so the part metre at the end
    // still has a sample after it to blend towards.
    const auto count = static_cast<size_t>(std::ceil(path_->length() / kSampleStep)) + 1;
    samples_.reserve(count);
    for (size_t i = 0; i < count; ++i) samples_.push_back(path_->at(static_cast<double>(i) * kSampleStep).position);
}

glm::vec3 TrafficLoopPlan::pointAt(double distance) const {
    const double d = path_->wrap(distance) / kSampleStep;
    const auto i = static_cast<size_t>(d);
    if (i + 1 >= samples_.size()) return samples_.back();
    return glm::mix(samples_[i], samples_[i + 1], static_cast<float>(d - static_cast<double>(i)));
}

// Distances ahead wrap, so a light just passed ranks almost a lap away: on a 100 m loop at 95,
// stop lines at 10 and 90 lie 15 and 95 ahead, and the first wins. The pointer is into this plan's
// own list and lasts as long as the plan.
const SignalOnPath* TrafficLoopPlan::nextSignal(double distance) const {
    const SignalOnPath* best = nullptr;
    double bestAhead = std::numeric_limits<double>::max();
    for (const SignalOnPath& s : signals_)
        if (const double a = ahead(distance, s.stopLine); a < bestAhead) {
            bestAhead = a;
            best = &s;
        }
    return best;
}

namespace {

// Distance along `path` of its point nearest to `p`, among the points from `fromIndex` on.
double distanceOfNearestPoint(const engine::waypoints::Path& path, const glm::vec3& p, size_t fromIndex = 0) {
    const auto& points = path.points();
    size_t best = fromIndex % points.size();
    float bestD = std::numeric_limits<float>::max();
    // The scan wraps round all the points, so fromIndex only settles ties: of equally near points,
    // the first one met from there wins.
    for (size_t k = 0; k < points.size(); ++k) {
        const size_t i = (fromIndex + k) % points.size();
        if (const float d = glm::distance(points[i], p); d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return path.distanceOfPoint(best);
}

}  // namespace

std::shared_ptr<const TrafficLoopPlan> planTrafficLoop(const content::StreetGraph& graph, const content::TrafficRoute& route,
                                                       const std::vector<std::vector<engine::SceneObject*>>& groups) {
    const content::TrafficLoop loop = graph.trafficLoop(route);
    auto path = std::make_shared<const engine::waypoints::Path>(loop.points);
    const auto& town = graph.town();
    const size_t n = route.intersections.size();
    std::vector<SignalOnPath> signals;
    for (size_t i = 0; i < loop.signals.size(); ++i) {
        const content::TrafficLoop::Signal& s = loop.signals[i];
        SignalOnPath on;
        on.stopLine = distanceOfNearestPoint(*path, loop.points[s.point]);
        // at() throws when the table has no group for this intersection or arm, so no plan is made
        // with a light missing.
        on.group = groups.at(static_cast<size_t>(s.intersection)).at(static_cast<size_t>(s.arm));
        // The loop leaves this intersection along the street to the route's next one; the far
        // side is where that street's own road begins.
        const int node = s.intersection;
        // Signal i stands at the route's intersection i + 1, so the next one is i + 2, wrapped:
        // with 4 intersections, signal 3 leads to index 1.
        const int next = route.intersections[(i + 2) % n];
        const int street = graph.streetBetween(node, next);
        const auto travel = town.streets[street].from == node ? content::Travel::Forward : content::Travel::Backward;
        const float mouth = travel == content::Travel::Forward ? graph.roadStart(street) : graph.roadEnd(street);
        const int lane = town.streets[street].lanesPerDirection - 1;
        const glm::vec3 far = graph.roadPoint(street, travel, lane, mouth).position;
        const double farAt = distanceOfNearestPoint(*path, far, s.point);
        // Measured forward from the stop line, so clear is never behind it: on a 100 m loop, a
        // line at 95 and a far side at 5 give 95 + 10 = 105.
        on.clear = on.stopLine + path->wrap(farAt - on.stopLine);
        signals.push_back(on);
    }
    return std::make_shared<const TrafficLoopPlan>(std::move(path), std::move(signals));
}

}  // namespace game
