// The census's frame: car bodies as rectangles on the ground tested pairwise (near pairs only),
// stop lines crossed by each car's front, and time each car has stood.
#include "traffic/traffic_census.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "waypoints/path_mover.h"

namespace game {
namespace {

// Gathers traffic figures by comparing each car's state from one frame to the next. The
// constructor notes where every car stands and which light it faces, beforeFrame records which of
// those lights are red, and afterFrame updates standing times, lights passed and overlap spells.
// Cars and their watches are matched by index, so the flow needs all its cars before the census is
// built. figures() adds the per-car totals on request.
struct Rect {
    glm::vec2 centre, along, across;
    float halfLength, halfWidth;
};

Rect rectOf(const TrafficFlow::Car& car) {
    const engine::SceneObject& o = car.mover->object();
    const glm::vec3 f = o.forward();
    const glm::vec2 along = glm::normalize(glm::vec2(f.x, f.z));
    // A few centimetres off each side: bodies that only touch are not overlapping.
    return {{o.position().x, o.position().z}, along, {-along.y, along.x}, car.halfLength - 0.05f, car.halfWidth - 0.05f};
}

// Two rectangles are apart exactly when some side direction of either one shows a gap between
// their projections. For parallel cars of half width 0.85 after trimming, centres 1.75 m apart
// sideways exceed 1.70 and end the test at once.
bool overlap(const Rect& a, const Rect& b) {
    const glm::vec2 d = b.centre - a.centre;
    for (const glm::vec2& axis : {a.along, a.across, b.along, b.across}) {
        const float ra = a.halfLength * std::abs(glm::dot(a.along, axis)) + a.halfWidth * std::abs(glm::dot(a.across, axis));
        const float rb = b.halfLength * std::abs(glm::dot(b.along, axis)) + b.halfWidth * std::abs(glm::dot(b.across, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

}  // namespace

TrafficCensus::TrafficCensus(const TrafficFlow& flow) : flow_(flow) {
    for (const TrafficFlow::Car& car : flow.cars()) {
        Watch w;
        w.position = car.mover->object().position();
        // Measured from the front bumper, as in afterFrame, so a light counts as passed when the
        // nose crosses its line, not the centre.
        w.nextLight = car.plan->nextSignal(car.mover->distance() + car.halfLength);
        watch_.push_back(w);
    }
}

void TrafficCensus::beforeFrame() {
    redBefore_.resize(watch_.size());
    for (size_t i = 0; i < watch_.size(); ++i) redBefore_[i] = watch_[i].nextLight && watch_[i].nextLight->red();
}

void TrafficCensus::afterFrame(double frameSeconds) {
    const auto& cars = flow_.cars();
    // Held for the player: directly, by a path speed of 0 (the look ahead, the bus's contact), or
    // behind a line of cars whose first is.
    auto heldForPlayer = [&cars](size_t i) {
        // Cars waiting in a ring would make this walk endless; the bound ends it after every car
        // could have been visited, and such a ring counts as not held for the player.
        for (size_t steps = 0; steps <= cars.size(); ++steps) {
            const TrafficFlow::Car& c = cars[i];
            if (c.hold == TrafficFlow::Hold::Player || c.mover->agent().speed <= 0.0f) return true;
            if (c.blocker < 0) return false;
            i = static_cast<size_t>(c.blocker);
        }
        return false;
    };
    for (size_t i = 0; i < cars.size(); ++i) {
        const TrafficFlow::Car& car = cars[i];
        Watch& w = watch_[i];
        const glm::vec3 now = car.mover->object().position();
        // A move under 0.1 mm in a frame counts as standing.
        if (glm::distance(now, w.position) < 1e-4f) {
            w.standing += frameSeconds;
            // The mark stays until the car moves, so one frame held for the player keeps the rest
            // of that stand out of the second figure.
            if (heldForPlayer(i)) w.standForPlayer = true;
        } else {
            w.standing = 0.0;
            w.standForPlayer = false;
        }
        w.position = now;
        figures_.longestStand = std::max(figures_.longestStand, w.standing);
        if (!w.standForPlayer) figures_.longestStandNotForPlayer = std::max(figures_.longestStandNotForPlayer, w.standing);

        const SignalOnPath* next = car.plan->nextSignal(car.mover->distance() + car.halfLength);
        // Comparing pointers works because a plan's list of lights does not change once it is
        // built.
        if (next != w.nextLight) {
            ++w.passed;
            // Red must be lit both before and after the frame, so a light that changes during the
            // frame is not counted as run. Without a beforeFrame call nothing is counted here.
            if (redBefore_.size() > i && redBefore_[i] && w.nextLight->red()) ++figures_.redLightsRun;
            w.nextLight = next;
        }
    }

    std::vector<Rect> rects;
    rects.reserve(cars.size());
    for (const auto& car : cars) rects.push_back(rectOf(car));
    for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = i + 1; j < cars.size(); ++j) {
            const glm::vec2 d = rects[j].centre - rects[i].centre;
            // Half length plus half width is at least the half diagonal (2.05 + 0.85 = 2.90
            // against about 2.22), so this cheap test never drops a pair that overlaps.
            const float reach = rects[i].halfLength + rects[i].halfWidth + rects[j].halfLength + rects[j].halfWidth;
            const auto key = std::make_pair(i, j);
            if (glm::dot(d, d) < reach * reach && overlap(rects[i], rects[j])) {
                double& spell = overlapping_[key];
                spell += frameSeconds;
                if (spell > figures_.longestOverlap) figures_.longestOverlap = spell;
                // True only in the frame that crosses the limit: with 0.2 s frames a spell counts
                // at 0.6, since 0.4 came before, and not again at 0.8.
                if (spell > 0.5 && spell - frameSeconds <= 0.5) ++figures_.overlapsOverHalfASecond;
            } else {
                // Forgetting the pair makes its next contact start from zero.
                overlapping_.erase(key);
            }
        }
}

TrafficCensus::Figures TrafficCensus::figures() const {
    // Summing into a copy keeps repeated calls from adding the passes twice.
    Figures f = figures_;
    f.fewestJunctionsPassed = watch_.empty() ? 0 : watch_.front().passed;
    for (const Watch& w : watch_) {
        f.fewestJunctionsPassed = std::min(f.fewestJunctionsPassed, w.passed);
        f.junctionsPassed += w.passed;
    }
    return f;
}

}  // namespace game
