// The flow's frame: every car's room ahead (to its light's stop line, to the car or vehicle in
// front, to the near side of a blocked intersection), turned into the fastest speed at which it
// can still stop within that room, as a fraction of its own path speed.
#include "traffic/TrafficFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "waypoints/path_mover.h"

namespace game {
namespace {
constexpr double kOpen = std::numeric_limits<double>::infinity();
constexpr float kStanding = 0.5f;  // m/s: slower than this, a car counts as standing
constexpr float kSameWay = 0.8f;   // headings closer than about 37 degrees: the same lane's way
glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }
}  // namespace

void TrafficFlow::addCar(engine::waypoints::PathMover& mover, std::shared_ptr<const TrafficLoopPlan> plan, float length,
                         float width) {
    Car car;
    car.mover = &mover;
    car.plan = std::move(plan);
    car.halfLength = length * 0.5f;
    car.halfWidth = width * 0.5f;
    car.ownSpeed = mover.agent().speed;
    cars_.push_back(std::move(car));
}

void TrafficFlow::findPlayer() {
    if (auto* body = player_.get(); body && body->object().compareTag(names::tag::player)) return;
    player_ = {};
    if (playerSearchFrames_-- > 0) return;
    playerSearchFrames_ = 30;  // a vehicle switched in later is found within half a second
    if (engine::SceneObject* o = engine().findWithTag(names::tag::player))
        if (auto* body = o->getComponent<engine::RigidBody>()) player_ = engine::Handle<engine::RigidBody>(body);
}

double TrafficFlow::alongPath(const Car& car, double from, const glm::vec3& p, double range) const {
    const glm::vec2 target = ground(p);
    const float reach2 = laneHalfWidth * laneHalfWidth;
    glm::vec2 prev = ground(car.plan->pointAhead(from, 0));
    for (int s = 1; s <= range; ++s) {
        const glm::vec2 here = ground(car.plan->pointAhead(from, s));
        const glm::vec2 off = target - here;
        if (glm::dot(off, off) < reach2) {
            const glm::vec2 dir = here - prev;
            const float len = glm::length(dir);
            return s + (len > 1e-4f ? glm::dot(off, dir / len) : 0.0f);
        }
        prev = here;
    }
    return -1.0;
}

double TrafficFlow::bodyOnPath(const Car& car, double from, const Snapshot& other, const Car& otherCar, double range) const {
    const glm::vec2 centre = ground(other.position);
    const glm::vec2 across(-other.heading.y, other.heading.x);
    const float margin = car.halfWidth + 0.3f;
    // Far ends first: a body farther off than the range and its own size cannot be met.
    const float reach = static_cast<float>(range) + otherCar.halfLength + margin + otherCar.halfWidth;
    if (glm::distance(ground(car.plan->pointAhead(from, 0)), centre) > reach) return -1.0;
    for (int s = 0; s <= range; ++s) {
        const glm::vec2 off = ground(car.plan->pointAhead(from, s)) - centre;
        if (std::abs(glm::dot(off, other.heading)) < otherCar.halfLength + margin &&
            std::abs(glm::dot(off, across)) < otherCar.halfWidth + margin)
            return s;
    }
    return -1.0;
}

double TrafficFlow::roomBehindPlayer(const Car& car, double d) const {
    const engine::RigidBody* body = player_.get();
    if (!body) return kOpen;
    const glm::vec3 me = car.mover->object().position();
    double room = kOpen;
    for (const engine::Collider* c : body->solidColliders()) {
        const engine::Collider::WorldBox box = c->worldBox();
        const float far = glm::length(box.halfExtents) + lookAhead + car.halfLength;
        if (glm::distance(ground(box.centre), ground(me)) > far) continue;
        const glm::quat toBox = glm::inverse(box.rotation);
        for (int s = 1; s <= lookAhead; ++s) {
            const glm::vec3 local = toBox * (car.plan->pointAhead(d, s) - box.centre);
            if (std::abs(local.x) < box.halfExtents.x + car.halfWidth && std::abs(local.z) < box.halfExtents.z + car.halfWidth) {
                room = std::min(room, s - car.halfLength - 1.0);
                break;
            }
        }
    }
    return room;
}

bool TrafficFlow::playerInJunction(const Car& car, double d, const SignalOnPath& light) const {
    const engine::RigidBody* body = player_.get();
    if (!body) return false;
    const double line = car.plan->ahead(d, light.stopLine);
    const double across = light.clear - light.stopLine;
    for (const engine::Collider* c : body->solidColliders()) {
        const engine::Collider::WorldBox box = c->worldBox();
        const glm::vec3 mid = car.plan->pointAt(d + line + across * 0.5);
        if (glm::distance(ground(box.centre), ground(mid)) > glm::length(box.halfExtents) + across + junctionReach) continue;
        const glm::quat toBox = glm::inverse(box.rotation);
        for (double s = 0.0; s <= across; s += 1.0) {
            const glm::vec3 local = toBox * (car.plan->pointAt(d + line + s) - box.centre);
            if (std::abs(local.x) < box.halfExtents.x + junctionReach && std::abs(local.z) < box.halfExtents.z + junctionReach) return true;
        }
    }
    return false;
}

bool TrafficFlow::playerNearJunction(const Car& car, double d, const SignalOnPath& light) const {
    const engine::RigidBody* body = player_.get();
    if (!body) return false;
    const double line = car.plan->ahead(d, light.stopLine);
    const double across = light.clear - light.stopLine;
    const glm::vec2 mid = ground(car.plan->pointAt(d + line + across * 0.5));
    for (const engine::Collider* c : body->solidColliders()) {
        const engine::Collider::WorldBox box = c->worldBox();
        // The nearest point of the vehicle's box to the middle of the junction.
        const glm::quat toBox = glm::inverse(box.rotation);
        const glm::vec3 local = toBox * (glm::vec3(mid.x, box.centre.y, mid.y) - box.centre);
        const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
        if (glm::distance(glm::vec2(local.x, local.z), glm::vec2(nearest.x, nearest.z)) < across * 0.5 + junctionNear) return true;
    }
    return false;
}

const TrafficFlow::Car* TrafficFlow::carOn(const engine::SceneObject& object) const {
    for (const Car& car : cars_)
        if (&car.mover->object() == &object) return &car;
    return nullptr;
}

bool TrafficFlow::waitsForPlayerThrough(const Car& car) const {
    const Car* c = &car;
    // A ring of cars (which the flow breaks a frame later) ends the walk too.
    for (size_t steps = 0; c && steps <= cars_.size(); ++steps) {
        if (c->waitsForPlayer()) return true;
        c = c->blocker >= 0 && static_cast<size_t>(c->blocker) < cars_.size() ? &cars_[static_cast<size_t>(c->blocker)] : nullptr;
    }
    return false;
}

TrafficFlow::Decision TrafficFlow::decide(size_t i) const {
    const Car& car = cars_[i];
    const float speed = car.mover->agent().speed;
    const double d = car.mover->distance();
    Decision out{kOpen, kOpen, Hold::None, -1};
    auto limit = [&out](double room, Hold why, int blocker) {
        if (room >= out.room) return;
        out.room = room;
        out.hold = why;
        out.blocker = blocker;
    };

    // The next light: stop for red, and for yellow unless the car is too close to stop for it.
    double watchFarSide = -1.0;  // how far ahead the blocked-junction check looks, if at all
    if (const SignalOnPath* light = car.plan->nextSignal(d + car.halfLength)) {
        const double front = car.plan->ahead(d, light->stopLine) - car.halfLength;
        const double toLine = front - lineMargin;
        // While the player's vehicle is in the intersection on the car's way through it, a car
        // not yet at its stop line waits well back from it: a bus turning there swings its front
        // out over the stop lines of the streets it turns into.
        if (front >= 0.0 && front < 80.0 && playerInJunction(car, d, *light))
            limit(std::max(0.0, front - setback_), Hold::Player, -1);
        if (front >= 0.0 && front < 80.0) {
            const double canStopWithin = static_cast<double>(speed) * speed / (2.0 * braking);
            // A car stopping for its light while the vehicle is at the junction stops as far back,
            // out of the way of the turn the vehicle may make. It waits for the light, not for the
            // vehicle: one already standing at the line stays there.
            if (light->red() || (light->yellow() && toLine > canStopWithin))
                limit(playerNearJunction(car, d, *light) ? std::max(0.0, std::min(toLine, front - setback_)) : toLine, Hold::Light, -1);
            else if (front < junctionWatch)
                watchFarSide = front + car.halfLength + (light->clear - light->stopLine) + 2.0 * car.halfLength + standingGap;
        }
        // Before the line, a car that may go still waits there while the far side has no room for
        // it, or while a car from another approach is still crossing its way through.
        if (watchFarSide > 0.0)
            for (size_t j = 0; j < cars_.size(); ++j) {
                if (j == i) continue;
                const bool sameWay = glm::dot(now_[i].heading, now_[j].heading) > kSameWay;
                if (sameWay && now_[j].speed > kStanding) continue;  // it drives on ahead
                const double at = sameWay ? alongPath(car, d, now_[j].position, watchFarSide)
                                          : bodyOnPath(car, d, now_[j], cars_[j], watchFarSide);
                if (at >= front + car.halfLength - (sameWay ? 0.0 : car.halfWidth + 0.3))
                    limit(toLine, Hold::BlockedJunction, static_cast<int>(j));
            }
    }
    limit(roomBehindPlayer(car, d), Hold::Player, -1);
    out.roomAlone = out.room;

    // The nearest car on the path ahead: one in the same lane by where its middle is, one that
    // crosses the path (at a junction) by where its body is.
    const glm::vec2 me = ground(now_[i].position);
    const float near = lookAhead + car.halfLength + 3.0f;
    for (size_t j = 0; j < cars_.size(); ++j) {
        if (j == i) continue;
        const glm::vec2 off = ground(now_[j].position) - me;
        if (glm::dot(off, off) > near * near) continue;
        // Well behind this car's middle, nothing is on the way ahead (a path bends less than that).
        if (glm::dot(off, now_[i].heading) < -(car.halfLength + cars_[j].halfLength)) continue;
        if (glm::dot(now_[i].heading, now_[j].heading) > kSameWay) {
            const double at = alongPath(car, d, now_[j].position, lookAhead);
            if (at > 0.0) limit(at - car.halfLength - cars_[j].halfLength - standingGap, Hold::Car, static_cast<int>(j));
        }
        // Whatever its way, a body across the path ahead (a merging or crossing car) stops it.
        const double at = bodyOnPath(car, d, now_[j], cars_[j], lookAhead);
        if (at >= 0.0) limit(at - car.halfLength - 0.5, Hold::Car, static_cast<int>(j));
    }
    return out;
}

void TrafficFlow::update() {
    findPlayer();
    setback_ = playerSetback;
    if (const engine::RigidBody* body = player_.get())
        for (const engine::Collider* c : body->solidColliders()) setback_ = std::max(setback_, 2.0f * c->worldBox().halfExtents.z);
    const size_t n = cars_.size();
    now_.resize(n);
    decisions_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const engine::SceneObject& o = cars_[i].mover->object();
        const glm::vec3 f = o.forward();
        now_[i] = {o.position(), glm::normalize(glm::vec2(f.x, f.z)), cars_[i].mover->travelSpeed()};
    }
    for (size_t i = 0; i < n; ++i) decisions_[i] = decide(i);

    // Cars that wait for each other in a ring would wait for ever: the first of the ring goes on
    // as if the others were not there.
    for (size_t i = 0; i < n; ++i) {
        if (decisions_[i].blocker < 0) continue;
        size_t j = static_cast<size_t>(decisions_[i].blocker), steps = 0, lowest = i;
        while (steps++ < n && j != i && decisions_[j].blocker >= 0) {
            lowest = std::min(lowest, j);
            j = static_cast<size_t>(decisions_[j].blocker);
        }
        if (j == i && lowest == i) {
            decisions_[i].room = decisions_[i].roomAlone;
            decisions_[i].blocker = -1;
        }
    }

    const float dt = time().deltaTime;
    for (size_t i = 0; i < n; ++i) {
        Car& car = cars_[i];
        const Decision& dec = decisions_[i];
        // Whatever the agent's speed is now, the hold must also be right for the car's own.
        const float speed = std::max(car.mover->agent().speed, car.ownSpeed);
        float target = 1.0f;
        if (speed > 0.0f && dec.room < kOpen) {
            // The fastest speed from which the car still stops within its room.
            const double canGo = dec.room <= 0.02 ? 0.0 : std::sqrt(2.0 * braking * dec.room);
            target = static_cast<float>(std::min(1.0, canGo / speed));
        }
        // Down at once, up no faster than a car picks up speed.
        const float rise = speed > 0.0f ? pickUp * dt / speed : 1.0f;
        car.factor = std::min(target, car.factor + rise);
        car.hold = target < 1.0f ? dec.hold : Hold::None;
        car.blocker = target < 1.0f ? dec.blocker : -1;
        car.mover->setHold(car.factor);
        car.sinceRulesStopped = car.mover->agent().speed <= 0.0f ? 0 : std::min(car.sinceRulesStopped + 1, 1000);
    }
}

}  // namespace game
