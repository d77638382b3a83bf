// One frame of the autopilot: read what a player sees (dialogs, the bus held at a stop, the bay's
// lit corners, the cars ahead), then press what a player presses. The run's verdict is written
// once, when the level is completed or failed or the autopilot gives up.
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/LevelDialogs.h"
#include "controls/VehicleStandardInput.h"
#include "core/Constants.h"
#include "core/level_links.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "engine/ui/button.h"
#include "engine/wiring.h"
#include "frontend/ModeSelection.h"
#include "ads/ad_sdk.h"
#include "review/review_service.h"
#include "services/AdsManager.h"
#include "stops/characterMovement.h"
#include "stops/checkparking.h"
#include "stops/stop_state.h"
#include "traffic/TrafficFlow.h"
#include "waypoints/path_mover.h"
#include "vehicle/vehicle_controller.h"

namespace game {
namespace {

using autopilot::Pedals;
using autopilot::Pose;

constexpr float kCarHalfLength = 2.4f;
constexpr float kCarHalfWidth = 1.0f;     // a car's size where the traffic does not tell it
constexpr float kCarLane = 2.2f;          // a car this close sideways to the path is in its lane
constexpr float kCarStanding = 0.5f;      // m/s: slower than this a car counts as standing
constexpr float kCarLeadSeconds = 1.0f;   // a moving car is given the ground it covers this long
constexpr float kSweepMargin = 0.3f;      // kept clear around the bus's body
constexpr float kSweepGap = 2.0f;         // metres the bus stops short of where its body would meet a car
constexpr float kTurnSweep = 30.0f;       // past the next stop line, how far the body is swept for standing cars
constexpr float kLineOvershoot = 3.0f;    // a front this far over its line still waits there
constexpr float kGapSeconds = 3.0f;       // what a turn from standing at the line takes to clear a lane
constexpr float kCarLookAhead = 45.0f;
constexpr float kFollowGap = 7.0f;        // stand this far behind a car
constexpr float kFollowBraking = 1.8f;    // m/s^2
constexpr float kBackOutSeconds = 2.5f;
constexpr float kBlockedSeconds = 2.0f;
constexpr float kLineCommitted = 2.0f;    // this close to a stop line, the bus goes on
constexpr float kStillAtLine = 1.0f;      // m/s: slower than this by its line, the bus stands there
constexpr float kStopBeforeLine = 1.0f;
constexpr float kLightBraking = 3.0f;     // m/s^2: a yellow light it cannot stop for this hard, it takes
constexpr float kBackOffSeconds = 1.2f;
constexpr float kBackOffUntilGone = 6.0f; // at most, backing off from a car until it goes
constexpr float kStandOffSeconds = 3.0f;  // a crossing car and the bus both standing this long: the bus gives way
constexpr float kGiveWaySeconds = 1.0f;   // sooner to a car known to wait for the bus
constexpr float kSameWay = 0.7f;          // headings closer than about 45 degrees
constexpr float kTouchReach = 0.6f;       // a car this close to the bus's body touches it (its contact volume reaches so far)
constexpr float kTouchSeconds = 1.0f;     // standing against a car the rules hold for the bus this long: the bus backs off
constexpr float kClearOfTouch = 0.5f;     // backing goes on this long once the car is free
constexpr float kLongStandSeconds = 90.0f;  // longer than any light's cycle and the waits the rules make: something holds the bus
constexpr float kOffPathReplan = 6.0f;
constexpr float kAtStop = 0.5f;           // metres short of its stop the bus is there
constexpr float kAskewSeconds = 2.0f;     // standing there without covering the bay's markers this long: it is askew
constexpr float kStraightenSeconds = 3.0f;  // backing along the way into the bay to come in straighter
constexpr float kDemoPause = 5.0f;        // a finished level stays on screen this long in a demo
constexpr float kQuitDelay = 0.5f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

std::string place(const glm::vec3& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.z);
    return buf;
}

// Two boxes on the ground (centre, unit heading, half length along it, half width across) meet
// unless one of their four axes parts them.
bool boxesMeet(const glm::vec3& a, const glm::vec3& aHeading, float aHalfLength, float aHalfWidth, const glm::vec3& b,
               const glm::vec3& bHeading, float bHalfLength, float bHalfWidth) {
    const glm::vec3 aSide(aHeading.z, 0.0f, -aHeading.x), bSide(bHeading.z, 0.0f, -bHeading.x);
    const glm::vec3 d = b - a;
    for (const glm::vec3& axis : {aHeading, aSide, bHeading, bSide}) {
        const float ra = aHalfLength * std::abs(glm::dot(aHeading, axis)) + aHalfWidth * std::abs(glm::dot(aSide, axis));
        const float rb = bHalfLength * std::abs(glm::dot(bHeading, axis)) + bHalfWidth * std::abs(glm::dot(bSide, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

bool open(const autopilot::StopTarget& stop) { return stopOpen(stopZoneOf(stop.root)); }

}  // namespace

engine::SceneObject* Autopilot::bus() const { return vehicles->selectedVehicle; }

void Autopilot::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(dialogs), BUSGAME_WIRED(vehicles), BUSGAME_WIRED(outcome),
                                 BUSGAME_WIRED(objectiveDialog), BUSGAME_WIRED(controlDialog),
                                 BUSGAME_WIRED(buttonsChoice), BUSGAME_WIRED(levelComplete), BUSGAME_WIRED(levelFailed),
                                 BUSGAME_WIRED(vehicleControls), BUSGAME_WIRED(graph)});
    cashBefore_ = settings().get(keys::cash);
    level_ = settings().get(keys::levelno);
    firstFrame_ = time().frameCount;
    startTime_ = time().time;
    // Free drive has no stops to draw; its cruise is the run's draw instead, so --seed picks it
    // as it picks a career level's stops.
    if (ModeSelection::freeMode) cruisePick_ = static_cast<std::uint32_t>(random().next());
}

void Autopilot::update() {
    if (phase_ == Phase::Over) {
        overFor_ += time().unscaledDeltaTime;
        // A moment for the services the completion called (analytics, the review) before the end.
        if (!demo && quitWhenDone && overFor_ > kQuitDelay) platform().quit();
        // In a demo the ads and the rating sheet that the completion brought up are closed as a
        // player would close them, before NEXT: left up, they would cover the next level.
        if (demo && overFor_ > kDemoPause && !clearFullscreen()) return;
        if (demo && outcome->done && levelComplete->activeSelf() && overFor_ > kDemoPause) {
            demo = false;  // once
            dialogs->NextLevelButtonClicked(*levelComplete);
        }
        return;
    }
    if (levelFailed->activeSelf()) {
        finish(false, "the countdown ran out");
        return;
    }
    if (outcome->done) {
        finish(true, "");
        return;
    }
    switch (phase_) {
        case Phase::Dialogs: handleDialogs(); break;
        case Phase::Opening:
            if (skip && skip->activeInHierarchy())
                if (auto* button = skip->getComponent<engine::ui::Button>()) button->simulateClick();
            if (bus() && vehicleControls->activeInHierarchy() && !bus()->getComponent<engine::RigidBody>()->isKinematic()) {
                phase_ = Phase::Driving;
                engine::debugLog("autopilot: driving");
            }
            break;
        case Phase::Driving: drive(); break;
        case Phase::Held: {
            writeControls({});
            auto* controller = bus()->getComponent<engine::vehicle::VehicleController>();
            if (!controller->frozen() && vehicleControls->activeInHierarchy()) {
                plan_.reset();
                phase_ = Phase::Driving;
            }
            break;
        }
        case Phase::Over: break;
    }
}

void Autopilot::handleDialogs() {
    if (objectiveDialog->activeSelf()) {
        dialogs->objectiveok();
        return;
    }
    if (controlDialog->activeSelf()) {
        dialogs->ButtonControl(*buttonsChoice);
        phase_ = Phase::Opening;
    }
}

bool Autopilot::choosePlan() {
    engine::SceneObject& b = *bus();
    const Pose pose{flat(b.position()), glm::normalize(flat(b.forward()))};
    if (!planner_) {
        const int v = settings().get(keys::vehicle);
        planner_.emplace(*graph, autopilot::BusGeometry::of(garage.at(static_cast<size_t>(v))));
    }
    plan_.reset();
    targetRoot_ = nullptr;
    if (ModeSelection::freeMode) {
        plan_ = planner_->cruise(pose, cruisePick_);
        cruisePick_ = cruisePick_ * 1103515245u + 12345u;
        target_ = "a cruise";
    } else {
        // The nearest open stop over the streets; the final stop once it shows.
        std::vector<const autopilot::StopTarget*> open;
        for (const auto& s : stops)
            if (game::open(s)) open.push_back(&s);
        targetIsFinal_ = open.empty();
        if (targetIsFinal_) {
            if (!finalStop.root || !finalStop.root->activeInHierarchy()) return false;
            open.push_back(&finalStop);
        }
        // The open stops in the order that makes the shortest drive over the streets, the final
        // stop last: the first of that order is driven to now. Six stops make 720 orders, each
        // summed from a table of the drives between stops, so trying them all is cheap.
        std::vector<std::optional<autopilot::Plan>> firstLegs;
        for (const autopilot::StopTarget* s : open) firstLegs.push_back(planner_->toBay(pose, s->bay));
        std::vector<size_t> order(open.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        float best = 1e30f;
        size_t bestFirst = 0;
        do {
            const auto& firstLeg = firstLegs[order[0]];
            if (!firstLeg) continue;
            float length = firstLeg->routeLength;
            for (size_t k = 0; k + 1 < order.size() && length < best; ++k) length += legLength(*open[order[k]], *open[order[k + 1]]);
            if (!targetIsFinal_) length += legLength(*open[order.back()], finalStop);
            if (length < best) {
                best = length;
                bestFirst = order[0];
            }
        } while (std::next_permutation(order.begin(), order.end()));
        if (firstLegs[bestFirst]) {
            plan_ = std::move(firstLegs[bestFirst]);
            target_ = open[bestFirst]->name;
            targetRoot_ = open[bestFirst]->root;
        }
    }
    if (!plan_) return false;
    follower_ = autopilot::PathFollower(&plan_->path, planner_->bus());
    follower_.track(pose);
    engine::debugLog("autopilot: heading for " + target_ + ", " + std::to_string(static_cast<int>(plan_->routeLength)) + " m, at " +
                     std::to_string(static_cast<int>(time().time - startTime_)) + " s, frame " +
                     std::to_string(time().frameCount - firstFrame_));
    return true;
}

float Autopilot::legLength(const autopilot::StopTarget& from, const autopilot::StopTarget& to) {
    const auto key = std::make_pair(from.root, to.root);
    if (auto it = legLengths_.find(key); it != legLengths_.end()) return it->second;
    // From where the bus stands when `from` is served, straight in its bay.
    const Pose standing{from.bay.centre + from.bay.heading * planner_->bus().standInBay(), from.bay.heading};
    const std::optional<autopilot::Plan> p = planner_->toBay(standing, to.bay);
    const float length = p ? p->routeLength : 1e6f;
    legLengths_.emplace(key, length);
    return length;
}

float Autopilot::trafficCap(const Pose& pose, float speed) {
    if (--carsRefreshIn_ <= 0) {
        // The cars are found by their tag now and then, not every frame: the scene is large, and
        // a walk of it costs more than a frame. The town's cars are there from the start and stay.
        cars_.clear();
        movers_.clear();
        flow_ = {};
        for (engine::SceneObject* car : engine().findAllWithTag(names::tag::trafficCar)) {
            cars_.emplace_back(car);
            movers_.emplace_back(car->getComponent<engine::waypoints::PathMover>());
            if (!flow_ && car->parent())
                if (auto* flow = car->parent()->getComponent<TrafficFlow>()) flow_ = engine::Handle<TrafficFlow>(flow);
        }
        carsRefreshIn_ = cars_.empty() ? 60 : 1200;
    }
    const autopilot::BusGeometry& g = planner_->bus();
    const float front = follower_.progress() + g.length * 0.5f;
    const TrafficFlow* flow = flow_.get();
    // The next stop line the front has not gone well over: a car the turn beyond it would meet is
    // waited for there, not in the middle of the junction.
    float toLine = -1e9f;
    for (const autopilot::SignalAhead& sig : plan_->signals)
        if (sig.along - front >= -kLineOvershoot) {
            toLine = sig.along - front;
            break;
        }
    const bool redAtLine = redAtNextLine(front);
    float cap = 1e9f;
    carTouching_ = false;
    waitsAtLine_ = false;
    blockerWaits_ = false;
    blocker_ = {};
    for (size_t i = 0; i < cars_.size(); ++i) {
        engine::SceneObject* car = cars_[i].get();
        if (!car || !car->activeInHierarchy()) continue;
        const glm::vec3 p = flat(car->position());
        if (glm::length(p - pose.position) > kCarLookAhead + g.length) continue;
        glm::vec3 heading = flat(car->forward());
        if (glm::length(heading) < 1e-3f) continue;
        heading = glm::normalize(heading);
        auto consider = [&](float room, bool atLine) {
            const float c = room <= 0.0f ? 0.0f : std::sqrt(2.0f * kFollowBraking * room);
            if (c < cap) {
                cap = c;
                blocker_ = cars_[i];
                waitsAtLine_ = atLine;
                blockerWaits_ = false;
            }
        };

        // A car in the lane ahead is followed at a distance.
        const float s = plan_->path.project(p, front - 2.0f, kCarLookAhead);
        if (s > front - 1.0f && s <= front + kCarLookAhead && std::abs(plan_->path.lateralOffset(p, s)) <= kCarLane) {
            if (s - front - kCarHalfLength < 1.5f) carTouching_ = true;
            consider(s - front - kCarHalfLength - kFollowGap, false);
        }

        // The bus's whole body as it follows the path, against anything else: a car standing in a
        // lane of the street the bus turns into, where the front swings out, or one crossing.
        const TrafficFlow::Car* held = flow ? flow->carOn(*car) : nullptr;
        const float carSpeed = movers_[i] ? movers_[i]->travelSpeed() : 0.0f;
        const bool moving = carSpeed > kCarStanding;
        // Of the moving cars only those crossing its way, over the stretch the bus covers before it
        // could stop: one going its way or the other way keeps to its lane, and the traffic holds
        // cars for the bus on their way ahead. Of the standing ones, those by the turn at the next
        // stop line: elsewhere a standing car out of the bus's lane is beside its way.
        const bool lineNear = toLine > -kLineOvershoot && toLine < kCarLookAhead;
        if (moving ? std::abs(glm::dot(heading, pose.forward)) > kSameWay : !lineNear) continue;
        // Behind the bus's middle a car is left behind as the bus drives on, even one that stands
        // against its tail (queued behind it, held for it): waiting for it would wait for ever.
        if (glm::dot(p - pose.position, pose.forward) < 0.0f) continue;
        // Standing at its line, the bus takes the turn only in a gap: a car coming over it is given
        // the ground it covers while the bus turns.
        // Rolling over a red line it does so only in a gap as well: the cars that have green would
        // otherwise be met in the middle, where one turning into its side shoves a long bus off the road.
        const bool waitingForGap = lineNear && toLine < kLineCommitted + 1.0f && (std::abs(speed) < kStillAtLine || redAtLine);
        const float reach = moving && !waitingForGap ? 4.0f + speed * speed / (2.0f * kFollowBraking) + speed * kCarLeadSeconds
                                                     : std::max(0.0f, toLine) + kTurnSweep;
        const float lead = moving ? std::min(carSpeed, 15.0f) * (waitingForGap ? kGapSeconds : kCarLeadSeconds) : 0.0f;
        const float halfLength = held ? held->halfLength : kCarHalfLength;
        const float halfWidth = held ? held->halfWidth : kCarHalfWidth;
        const float hit = sweptContact(p + heading * (lead * 0.5f), heading, halfLength + lead * 0.5f, halfWidth, reach);
        if (hit < 0.0f) continue;
        // A standing car the turn beyond the line would meet: wait at the line, out of the junction.
        const bool beyondLine = (!moving || waitingForGap) && hit > std::max(0.0f, toLine);
        consider(beyondLine ? toLine - kStopBeforeLine : hit - kSweepGap, beyondLine);
    }
    // The car the bus waits for may itself wait for the bus, or stand behind one that does: then
    // neither would ever move unless the bus gives way.
    if (const engine::SceneObject* car = blocker_.get(); car && flow)
        if (const TrafficFlow::Car* held = flow->carOn(*car)) blockerWaits_ = flow->waitsForPlayerThrough(*held);
    return cap;
}

engine::SceneObject* Autopilot::carHeldAgainstBus(const Pose& pose) const {
    const TrafficFlow* flow = flow_.get();
    if (!flow) return nullptr;
    const autopilot::BusGeometry& g = planner_->bus();
    for (const engine::Handle<engine::SceneObject>& handle : cars_) {
        engine::SceneObject* car = handle.get();
        if (!car || !car->activeInHierarchy()) continue;
        const TrafficFlow::Car* held = flow->carOn(*car);
        if (!held || !held->waitsForPlayer()) continue;
        const glm::vec3 p = flat(car->position());
        // Behind the bus's middle a car is out of the way it drives on, and backing would meet it.
        if (glm::dot(p - pose.position, pose.forward) < 0.0f) continue;
        glm::vec3 heading = flat(car->forward());
        if (glm::length(heading) < 1e-3f) continue;
        if (boxesMeet(pose.position, pose.forward, g.length * 0.5f + kTouchReach, g.width * 0.5f + kTouchReach, p,
                      glm::normalize(heading), held->halfLength, held->halfWidth))
            return car;
    }
    return nullptr;
}

float Autopilot::sweptContact(const glm::vec3& centre, const glm::vec3& heading, float halfLength, float halfWidth, float reach) const {
    // The rear axle follows the path, the body lies along the path's way there.
    const autopilot::BusGeometry& g = planner_->bus();
    const float ahead = g.length * 0.5f - g.rearAxle;   // rear axle to the front bumper
    const float behind = g.length * 0.5f + g.rearAxle;  // rear axle to the rear bumper
    const float busHalfLength = g.length * 0.5f + kSweepMargin;
    const float busHalfWidth = g.width * 0.5f + kSweepMargin;
    const glm::vec3 across(heading.z, 0.0f, -heading.x);
    const float rear = follower_.rearProgress();
    const float last = std::min(reach, plan_->path.length() - rear);
    // Far from the whole stretch, nothing can be met.
    if (glm::length(centre - plan_->path.pointAt(rear + last * 0.5f)) > last * 0.5f + ahead + halfLength + halfWidth + 2.0f)
        return -1.0f;
    for (float s = 0.0f; s <= last; s += 1.0f) {
        const glm::vec3 f = plan_->path.directionAt(rear + s);
        const glm::vec3 side(f.z, 0.0f, -f.x);
        const glm::vec3 d = centre - (plan_->path.pointAt(rear + s) + f * ((ahead - behind) * 0.5f));
        // Two boxes on the ground overlap unless one of their four axes parts them.
        auto parted = [&](const glm::vec3& axis) {
            const float bus = busHalfLength * std::abs(glm::dot(f, axis)) + busHalfWidth * std::abs(glm::dot(side, axis));
            const float car = halfLength * std::abs(glm::dot(heading, axis)) + halfWidth * std::abs(glm::dot(across, axis));
            return std::abs(glm::dot(d, axis)) > bus + car;
        };
        if (!parted(f) && !parted(side) && !parted(heading) && !parted(across)) return s;
    }
    return -1.0f;
}

bool Autopilot::redAtNextLine(float front) const {
    for (const autopilot::SignalAhead& s : plan_->signals) {
        if (s.along - front < -kLineOvershoot) continue;
        if (s.intersection < 0 || static_cast<size_t>(s.intersection) >= lights.size()) return false;
        const auto& groups = lights[static_cast<size_t>(s.intersection)];
        if (s.arm < 0 || static_cast<size_t>(s.arm) >= groups.size()) return false;
        const autopilot::SignalLamps& lamps = groups[static_cast<size_t>(s.arm)];
        return lamps.red && lamps.red->activeSelf();
    }
    return false;
}

float Autopilot::lightsCap(float speed) const {
    // It brakes for a red light, and for a yellow one it can still stop for, down to walking pace
    // at the line; once its front is within a couple of metres of the line it goes on, so it rolls
    // over a red rather than stand it out (the countdown of the longest levels leaves no time to).
    const float front = follower_.progress() + planner_->bus().length * 0.5f;
    for (const autopilot::SignalAhead& s : plan_->signals) {
        const float toLine = s.along - front;
        if (toLine < kLineCommitted) continue;
        if (toLine > kCarLookAhead + 20.0f) break;
        if (s.intersection < 0 || static_cast<size_t>(s.intersection) >= lights.size()) break;
        const auto& groups = lights[static_cast<size_t>(s.intersection)];
        if (s.arm < 0 || static_cast<size_t>(s.arm) >= groups.size()) break;
        const autopilot::SignalLamps& lamps = groups[static_cast<size_t>(s.arm)];
        const bool red = lamps.red && lamps.red->activeSelf();
        const bool yellow = lamps.yellow && lamps.yellow->activeSelf();
        if (toLine < kLineCommitted) continue;
        const float room = toLine - kStopBeforeLine;
        const bool canStop = speed * speed <= 2.0f * kLightBraking * std::max(0.0f, room);
        if (red || (yellow && canStop)) return room <= 0.0f ? 0.0f : std::sqrt(2.0f * kFollowBraking * room);
        break;  // only the next light counts
    }
    return 1e9f;
}

void Autopilot::writeControls(const Pedals& pedals) {
    auto* input = bus()->getComponent<VehicleStandardInput>();
    input->steerInput = pedals.steer;
    input->forwardInput = pedals.forward;
    input->reverseInput = pedals.reverse;
}

void Autopilot::drive() {
    engine::SceneObject& b = *bus();
    auto* controller = b.getComponent<engine::vehicle::VehicleController>();
    if (controller->frozen()) {
        // Served: the stop holds the bus while the passengers board.
        phase_ = Phase::Held;
        engine::debugLog("autopilot: " + target_ + " served at frame " + std::to_string(time().frameCount - firstFrame_));
        sinceServed_ = 0.0f;
        plan_.reset();
        writeControls({});
        return;
    }
    const float dt = time().deltaTime;
    sinceServed_ += dt;
    if (!ModeSelection::freeMode && sinceServed_ > kGiveUpSeconds) {
        finish(false, "no stop served in " + std::to_string(static_cast<int>(kGiveUpSeconds)) + " s");
        return;
    }
    const Pose pose{flat(b.position()), glm::normalize(flat(b.forward()))};
    const float speed = controller->speedKmh() / 3.6f;
    if (std::abs(speed) < 0.3f) {
        standingFor_ += dt;
    } else {
        longestStand_ = std::max(longestStand_, standingFor_);
        standingFor_ = 0.0f;
        standReports_ = 0;
    }
    // Whatever holds the bus, standing longer than a light's cycle and the rules' waits means the
    // waits below missed it: say so (the soak looks for it), back out and plan afresh, and again
    // after as long again.
    if (standingFor_ > kLongStandSeconds * static_cast<float>(standReports_ + 1)) {
        ++standReports_;
        const engine::SceneObject* car = blocker_.get();
        engine::debugLog("autopilot: the bus has stood " + std::to_string(static_cast<int>(kLongStandSeconds)) + " s at " +
                         place(pose.position) + " on the way to " + target_ +
                         (car ? ", waiting for a car at " + place(car->position()) : std::string()) + "; backing out");
        stillFor_ = 0.0f;
        reverseFor_ = kBackOffUntilGone;
        backingFrom_ = {};
        backingFromTouch_ = false;
        keepPlan_ = false;
        plan_.reset();
    }
    if (ModeSelection::freeMode) {
        driven_ += std::abs(speed) * dt;
        // An hour's line of a long cruise: how far it got, and whether it ever stood long.
        if (time().time - startTime_ >= 3600.0 * (hoursLogged_ + 1)) {
            ++hoursLogged_;
            char line[160];
            std::snprintf(line, sizeof line, "autopilot: free drive hour %d: %.0f m driven in it, longest standstill %.0f s so far",
                          hoursLogged_, driven_ - drivenAtHour_, std::max(longestStand_, standingFor_));
            drivenAtHour_ = driven_;
            engine::debugLog(line);
        }
        if (verdict) {
            char buf[256];
            std::snprintf(buf, sizeof buf, "autopilot: free drive with bus %d cruised %.0f m, longest standstill %.0f s, game time %.1f s, %lld frames",
                          settings().get(keys::vehicle), driven_, std::max(longestStand_, standingFor_), time().time - startTime_,
                          static_cast<long long>(time().frameCount - firstFrame_));
            verdict->decided = true;
            verdict->completed = true;
            verdict->line = buf;
        }
    }

    if (reverseFor_ > 0.0f) {
        reverseFor_ -= dt;
        if (plan_) {
            follower_.track(pose);
            writeControls(follower_.backOut({pose, speed, controller->maxSteerDegreesNow()}, speed > 0.3f ? 1.0f : 0.6f));
        } else {
            writeControls({0.0f, 0.0f, speed > 0.3f ? 1.0f : 0.6f});
        }
        // Backing off from a car that waits for the bus goes on until that car is on its way.
        if (const engine::SceneObject* car = backingFrom_.get(); car && glm::length(flat(car->position()) - backingFromAt_) > 1.5f)
            reverseFor_ = 0.0f;
        // Backing off from a car held against the bus goes on a moment after it is free.
        if (backingFromTouch_ && !carHeldAgainstBus(pose)) {
            reverseFor_ = std::min(reverseFor_, kClearOfTouch);
            backingFromTouch_ = false;
        }
        if (reverseFor_ <= 0.0f) {
            if (!keepPlan_) plan_.reset();
            keepPlan_ = false;
            backingFrom_ = {};
            backingFromTouch_ = false;
        }
        return;
    }
    const bool targetGone = targetRoot_ && !targetRoot_->activeInHierarchy();
    const StopZone* targetZone = stopZoneOf(targetRoot_);
    const bool targetServed = targetZone && targetZone->served();
    if (!plan_ || targetGone || targetServed || follower_.offPath() > kOffPathReplan || follower_.finished()) {
        if (!choosePlan()) {
            writeControls({});
            return;
        }
    }
    follower_.track(pose);
    const bool inPlace = targetZone && targetZone->touchingAllPads();
    follower_.setInPlace(inPlace);
    const float cap = std::min(trafficCap(pose, speed), lightsCap(speed));
    const autopilot::BusState state{pose, speed, controller->maxSteerDegreesNow()};
    const Pedals pedals = follower_.drive(state, cap);
    writeControls(pedals);

    // Stuck: the plan wants to move, nothing stands ahead, and the bus does not.
    const float goal = follower_.speedGoal(state, cap);
    if (goal > 1.0f && cap > 1.0f && std::abs(speed) < 0.3f) stillFor_ += dt;
    else stillFor_ = 0.0f;
    // A car touching the bus stands still for as long as it touches (the stop rules say so), and
    // the autopilot would wait for it for ever: back off a little to let it go.
    if (cap <= 0.0f && std::abs(speed) < 0.3f && carTouching_) blockedFor_ += dt;
    else blockedFor_ = 0.0f;
    // A car in the bus's way that waits for the bus (the traffic holds cars for the player's
    // vehicle on their way ahead, and the rules stop them for it) would leave both standing: the
    // bus gives way, backing off until the car goes. One across its way that stands as long may
    // be waiting for it too; one it waits for at its stop line waits for its own light.
    engine::SceneObject* blocker = blocker_.get();
    const bool crossing = blocker && glm::dot(glm::normalize(flat(blocker->forward())), pose.forward) < kSameWay;
    const bool blockerStands = blocker && glm::length(flat(blocker->position()) - blockerLast_) < 0.01f;
    blockerLast_ = blocker ? flat(blocker->position()) : glm::vec3(0.0f);
    const bool standOff = blockerWaits_ || (crossing && !waitsAtLine_);
    if (cap <= 0.0f && std::abs(speed) < 0.3f && blockerStands && standOff) standOffFor_ += dt;
    else standOffFor_ = 0.0f;
    if (standOffFor_ > (blockerWaits_ ? kGiveWaySeconds : kStandOffSeconds)) {
        standOffFor_ = 0.0f;
        backingFrom_ = blocker_;
        backingFromAt_ = flat(blocker->position());
        reverseFor_ = kBackOffUntilGone;
        engine::debugLog("autopilot: a car waits across the bus's way at " + place(pose.position) + "; backing off");
    }
    // A car held against the bus (the stop rules stop a car for as long as it touches the bus, the
    // traffic holds one whose way the bus's body stands in) stands until the bus moves: were the bus
    // to stand too, for that car or for one queued behind it, or pushing against it, both would
    // stand for ever. The bus backs off until the car is free.
    if (std::abs(speed) < 0.3f && carHeldAgainstBus(pose)) touchedFor_ += dt;
    else touchedFor_ = 0.0f;
    if (touchedFor_ > kTouchSeconds) {
        touchedFor_ = 0.0f;
        backingFromTouch_ = true;
        reverseFor_ = kBackOffUntilGone;
        engine::debugLog("autopilot: a car is held against the bus at " + place(pose.position) + "; backing off");
    }
    if (blockedFor_ > kBlockedSeconds) {
        blockedFor_ = 0.0f;
        reverseFor_ = kBackOffSeconds;
        engine::debugLog("autopilot: a car stands against the bus at " + place(pose.position) + "; backing off");
    }
    // At the end of its way into the bay without covering all four markers: a long bus that came
    // in from a turn just before the bay stands askew. It backs along its way into the bay, which
    // brings it straighter, and comes in again on the same way (planned afresh from inside the bay,
    // the way would lead round the block).
    if (plan_->path.stops() && follower_.toStop() < kAtStop && std::abs(speed) < 0.3f && !inPlace) askewFor_ += dt;
    else askewFor_ = 0.0f;
    if (askewFor_ > kAskewSeconds) {
        askewFor_ = 0.0f;
        reverseFor_ = kStraightenSeconds;
        keepPlan_ = true;
        engine::debugLog("autopilot: askew in the bay at " + place(pose.position) + "; backing to come in straighter");
    }
    if (stillFor_ > kStuckSeconds) {
        lastStuck_ = "stuck at " + place(pose.position) + " on the way to " + target_;
        engine::debugLog("autopilot: " + lastStuck_ + "; backing out");
        stillFor_ = 0.0f;
        reverseFor_ = kBackOutSeconds;
    }
}

std::string Autopilot::whereAbouts() const {
    std::string s;
    if (auto* b = bus()) s = "the bus at " + place(b->position());
    if (!target_.empty()) s += ", heading for " + target_;
    if (!lastStuck_.empty()) s += ", last " + lastStuck_;
    return s;
}

bool Autopilot::clearFullscreen() {
    if (auto* review = engine::review::ReviewService::of(engine()); review && review->sheetShowing()) {
        review->closeSheet();  // "not now"
        return false;
    }
    if (AdsManager::instance(engine()).fullscreenAdShowing()) {
        // The ad's close button comes a few seconds after it shows; until then, wait.
        if (auto* ads = engine::ads::AdSdk::of(engine())) ads->closeFullscreenAd();
        return false;
    }
    return true;
}

std::size_t Autopilot::reviewRequests() const {
    const auto* service = engine::review::ReviewService::of(engine());
    return service ? service->requestCount() : 0;
}

void Autopilot::finish(bool completed, const std::string& why) {
    phase_ = Phase::Over;
    if (bus()) writeControls({});
    const int v = settings().get(keys::vehicle);
    const std::string busName = v >= 0 && static_cast<size_t>(v) < garage.size() ? garage[static_cast<size_t>(v)].name : "?";
    const int cashAfter = settings().get(keys::cash);
    const auto* park = bus() ? bus()->getComponent<checkparking>() : nullptr;
    const int served = park ? park->passengerloadcount : 0;
    const int ordinary = Constants::passenger;
    // Counted on the passengers: the cash gained says the same only while it is below its top.
    int boarded = 0;
    engine().sceneRoot().visit([&](engine::SceneObject& o) {
        const auto* walker = o.getComponent<characterMovement>();
        boarded += walker && walker->done;
    });
    char buf[512];
    const double gameTime = time().time - startTime_;
    const long long frames = static_cast<long long>(time().frameCount - firstFrame_);
    const std::string head = ModeSelection::freeMode ? std::string("free drive") : "level " + std::to_string(level_);
    if (completed) {
        std::snprintf(buf, sizeof buf,
                      "autopilot: %s with bus %d (%s) completed: %d of %d stops and the final stop served, %d passengers "
                      "boarded, cash %d -> %d, review requests %zu, game time %.1f s, %lld frames",
                      head.c_str(), v, busName.c_str(), std::min(served, ordinary), ordinary, boarded,
                      cashBefore_, cashAfter, reviewRequests(), gameTime, frames);
    } else {
        std::snprintf(buf, sizeof buf, "autopilot: %s with bus %d (%s) not completed: %s; %d of %d stops served; %s; game time %.1f s, %lld frames",
                      head.c_str(), v, busName.c_str(), why.c_str(), std::min(served, ordinary), ordinary,
                      whereAbouts().c_str(), gameTime, frames);
    }
    engine::debugLog(buf);
    if (verdict) {
        verdict->decided = true;
        verdict->completed = completed;
        verdict->line = buf;
    }
}

}  // namespace game
