// How the town's traffic cars keep out of each other's way, as a hold on each car's path mover
// that leaves the speed the game writes into its navigation agent alone: a car stops at the stop
// line of a red light (or a yellow one it can still stop for), keeps its distance behind whatever
// stands on its path ahead (another car, the player's vehicle), and does not drive into an
// intersection whose far side is blocked. Cars that wait for each other in a ring let one go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/handle.h"
#include "traffic/TrafficLoopPlan.h"

namespace engine {
class RigidBody;
namespace waypoints {
class PathMover;
}
}  // namespace engine

namespace game {

class TrafficFlow : public engine::Component {
public:
    // Why a car is held back this frame.
    enum class Hold : std::uint8_t { None, Light, Car, Player, BlockedJunction };

    struct Car {
        engine::waypoints::PathMover* mover = nullptr;
        std::shared_ptr<const TrafficLoopPlan> plan;
        float halfLength = 2.1f;
        float halfWidth = 0.9f;
        // The path speed the car was given: the hold plans with it too, since the game's rules
        // may write 0 into the agent one frame and the car's own speed the next, after the flow
        // has looked (a hold worked out from 0 would let the car go at its full speed then).
        float ownSpeed = 0.0f;
        // What the last frame decided.
        Hold hold = Hold::None;
        int blocker = -1;      // the car it waits behind, or -1
        float factor = 1.0f;   // the hold handed to the mover
        // Frames since the game's rules last stopped the car (0 written into its agent): they do
        // so for the player's vehicle ahead of it or touching it.
        int sinceRulesStopped = 1000;
        // It stands where it is until the player's vehicle has gone by, held by the flow or stopped
        // by the rules.
        bool waitsForPlayer() const { return hold == Hold::Player || sinceRulesStopped <= 2; }
    };

    float standingGap = 2.0f;    // bumper to bumper, metres, behind a standing car
    float lineMargin = 0.8f;     // the front stops this far before a stop line
    float braking = 4.5f;        // m/s^2 the holds plan with
    float pickUp = 2.5f;         // m/s^2 a car gathers speed again with
    float lookAhead = 16.0f;     // metres of path ahead searched for cars
    float laneHalfWidth = 1.5f;  // how close to a car's path another car counts as on it
    float junctionWatch = 14.0f; // within this of a green stop line, the far side is looked at
    float playerSetback = 12.0f; // a car stops this far before its line while the player's vehicle is at the junction;
    float setbackPerLength = 1.5f;  // behind a vehicle longer than that, this many times as far as it is long: a long
                                    // bus comes out of a turn with its front still over the oncoming lane of the street
                                    // it turned into, a vehicle's length and more along it
    float junctionReach = 1.2f;  // the vehicle this close to a car's way through an intersection is in it
    float junctionNear = 14.0f;  // the vehicle this close to the middle of a car's way through it, beyond its size, is at it

    // Adds a car the flow holds; its mover must be on an object that lives as long as the flow.
    void addCar(engine::waypoints::PathMover& mover, std::shared_ptr<const TrafficLoopPlan> plan, float length, float width);
    const std::vector<Car>& cars() const { return cars_; }
    // The car on `object`, or null when the flow does not hold it.
    const Car* carOn(const engine::SceneObject& object) const;
    // The car waits for the player's vehicle, itself or behind the cars it waits for (one queued
    // behind a car the rules stop for the vehicle, one before a junction blocked by such a car).
    bool waitsForPlayerThrough(const Car& car) const;

protected:
    void update() override;

private:
    struct Snapshot {
        glm::vec3 position;
        glm::vec2 heading;  // on the ground, unit
        float speed;        // what the mover travels at, hold included
    };
    struct Decision {
        double room;         // metres the car's centre may still travel
        double roomAlone;    // the same with other cars left out
        Hold hold;
        int blocker;
    };
    Decision decide(size_t i) const;
    // How far along car i's path, from its centre, `p` comes within the lane; negative when it
    // does not within `range`.
    double alongPath(const Car& car, double from, const glm::vec3& p, double range) const;
    // How far along car i's path, from its centre, the path first runs into the body of `other`
    // (widened by car i's half width); negative when not within `range`.
    double bodyOnPath(const Car& car, double from, const Snapshot& other, const Car& otherCar, double range) const;
    double roomBehindPlayer(const Car& car, double d) const;
    // The player's vehicle on or by the car's way through the intersection of `light`.
    bool playerInJunction(const Car& car, double d, const SignalOnPath& light) const;
    // The player's vehicle close to that intersection: about to turn or cross there, or waiting at
    // another of its stop lines.
    bool playerNearJunction(const Car& car, double d, const SignalOnPath& light) const;
    void findPlayer();

    std::vector<Car> cars_;
    std::vector<Snapshot> now_;
    std::vector<Decision> decisions_;
    engine::Handle<engine::RigidBody> player_;
    float setback_ = 0.0f;  // this frame's, for the vehicle's length
    int playerSearchFrames_ = 0;
};

}  // namespace game
