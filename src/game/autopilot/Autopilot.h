// The autopilot: plays the play scene as a player would, through the control panel's handlers and
// the bus's input adapter only. It confirms the objective, picks the button controls, skips the
// opening flight, then drives to the nearest open stop over the street graph, parks in the bay,
// waits while the passengers board and finally serves the final stop. In free mode it cruises.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/drive_path.h"
#include "autopilot/path_follower.h"
#include "autopilot/route_planner.h"
#include "content/street_graph.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "vehicle/vehicle_description.h"

namespace engine::waypoints {
class PathMover;
}

namespace game {

class LevelDialogs;
class LevelOutcome;
class TrafficFlow;
class PlayerVehicle;

namespace autopilot {

// How the run went, for the program to print and exit with.
struct Verdict {
    bool decided = false;
    bool completed = false;
    std::string line;  // one line: the summary, or what went wrong
};

// One approach's lamps at a junction.
struct SignalLamps {
    engine::SceneObject* red = nullptr;
    engine::SceneObject* yellow = nullptr;
};

struct StopTarget {
    engine::SceneObject* root = nullptr;
    content::BayPlacement bay;
    std::string name;
};

}  // namespace autopilot

class Autopilot : public engine::Component {
public:
    // Wired by the play scene.
    LevelDialogs* dialogs = nullptr;
    PlayerVehicle* vehicles = nullptr;
    LevelOutcome* outcome = nullptr;
    engine::SceneObject* objectiveDialog = nullptr;
    engine::SceneObject* controlDialog = nullptr;
    engine::SceneObject* buttonsChoice = nullptr;  // the control-mode dialog's steering-buttons choice
    engine::SceneObject* levelComplete = nullptr;
    engine::SceneObject* levelFailed = nullptr;
    engine::SceneObject* vehicleControls = nullptr;
    engine::Handle<engine::SceneObject> skip;      // destroyed at the hand-over
    std::vector<autopilot::StopTarget> stops;
    autopilot::StopTarget finalStop;
    std::shared_ptr<const content::StreetGraph> graph;
    // The lights of every junction, [intersection][arm], as the town built them; empty: none.
    std::vector<std::vector<autopilot::SignalLamps>> lights;
    std::vector<engine::vehicle::VehicleDescription> garage;  // the buses, in garage order
    autopilot::Verdict* verdict = nullptr;  // where the run's result goes; null in a demo
    bool demo = false;                      // in a window: go on to the next level when one is done
    bool quitWhenDone = true;               // end the run once the level is decided (not in a demo)

    // A stop standing still this long while it should drive counts as stuck (seconds of game time).
    static constexpr float kStuckSeconds = 6.0f;
    // Without a stop served for this long the level is given up.
    static constexpr float kGiveUpSeconds = 240.0f;

protected:
    void start() override;
    void update() override;

private:
    enum class Phase { Dialogs, Opening, Driving, Held, Over };

    void handleDialogs();
    // Closes what covers the screen after a level (the rating sheet, a closable ad); true once
    // nothing does.
    bool clearFullscreen();
    void drive();
    bool choosePlan();
    float trafficCap(const autopilot::Pose& pose, float speed);
    float lightsCap(float speed) const;
    // The light of the next stop line the front has not gone well over shows red.
    bool redAtNextLine(float front) const;
    // How far the rear axle travels along the path, within `reach`, before the bus's body meets a
    // car's box (`centre`, `heading`, half its size along and across that); negative when it does not.
    // A car ahead of the bus's middle that stands against its body, held there for it by the stop
    // rules (which stop a car for as long as it touches the bus) or by the traffic; null: none.
    engine::SceneObject* carHeldAgainstBus(const autopilot::Pose& pose) const;
    float sweptContact(const glm::vec3& centre, const glm::vec3& heading, float halfLength, float halfWidth, float reach) const;
    // Metres over the streets from standing at one stop to standing at another, worked out once.
    float legLength(const autopilot::StopTarget& from, const autopilot::StopTarget& to);
    void writeControls(const autopilot::Pedals& pedals);
    void finish(bool completed, const std::string& why);
    std::string whereAbouts() const;
    std::size_t reviewRequests() const;
    engine::SceneObject* bus() const;

    Phase phase_ = Phase::Dialogs;
    std::optional<autopilot::RoutePlanner> planner_;
    std::optional<autopilot::Plan> plan_;
    autopilot::PathFollower follower_;
    std::string target_;           // the stop driven to, for the messages
    bool targetIsFinal_ = false;
    engine::SceneObject* targetRoot_ = nullptr;
    std::uint32_t cruisePick_ = 1;
    float stillFor_ = 0.0f;        // seconds standing while the plan wants to move
    float reverseFor_ = 0.0f;      // seconds left of backing out after being stuck
    float blockedFor_ = 0.0f;      // seconds standing against a car
    bool carTouching_ = false;
    float sinceServed_ = 0.0f;
    std::string lastStuck_;
    std::map<std::pair<const engine::SceneObject*, const engine::SceneObject*>, float> legLengths_;
    std::vector<engine::Handle<engine::SceneObject>> cars_;
    std::vector<engine::Handle<const engine::waypoints::PathMover>> movers_;  // each car's, for its speed
    engine::Handle<TrafficFlow> flow_;                 // what holds the cars, found with them
    bool waitsAtLine_ = false;                         // the bus waits at its stop line for a car beyond it
    bool blockerWaits_ = false;                        // and that car waits for the bus
    engine::Handle<engine::SceneObject> blocker_;      // the car that holds the bus back this frame
    glm::vec3 blockerLast_{0.0f};
    float standOffFor_ = 0.0f;                         // seconds standing for a crossing car that stands
    float touchedFor_ = 0.0f;                          // seconds standing against a car held for the bus
    bool backingFromTouch_ = false;                    // backing off until no car is held against the bus
    float standingFor_ = 0.0f;                         // seconds standing while driving, whatever the cause
    float longestStand_ = 0.0f;                        // the longest of those, for the free drive's summary
    int standReports_ = 0;                             // how often this standstill has been reported as too long
    engine::Handle<engine::SceneObject> backingFrom_;  // the car the bus backs off from, until it goes
    glm::vec3 backingFromAt_{0.0f};
    int carsRefreshIn_ = 0;
    int cashBefore_ = 0;
    int level_ = 0;
    std::int64_t firstFrame_ = 0;
    double startTime_ = 0.0;
    float overFor_ = 0.0f;
    float driven_ = 0.0f;  // metres, in free mode
    float drivenAtHour_ = 0.0f;
    int hoursLogged_ = 0;
};

}  // namespace game
