// PathMover: carries its scene object along a path at its navigation agent's speed, facing the way
// the path runs. Movement is in scaled time, so a time scale of 0 holds every mover.
#pragma once

#include <memory>

#include "engine/component.h"
#include "waypoints/navigation_agent.h"
#include "waypoints/path.h"

namespace engine::waypoints {

class PathMover : public Component {
public:
    // Follows `path` (several movers may share one) from `startDistance` units past its point 0.
    // The object is placed there at once.
    void setPath(std::shared_ptr<const Path> path, float startDistance = 0.0f);
    const Path* path() const { return path_.get(); }

    // Distance travelled along the path from its point 0, in 0..length.
    double distance() const { return distance_; }
    // Puts the object `distance` units along the path at once (wrapped around the loop).
    void setDistance(double distance);

    NavigationAgent& agent() { return agent_; }
    const NavigationAgent& agent() const { return agent_; }
    // The speed-change operation: the new travel speed holds from this frame's move on.
    void changeSpeed(float unitsPerSecond) { agent_.speed = unitsPerSecond; }

    // A hold of the mover's own, on top of the agent's speed and never written into it: the mover
    // travels at speed × factor (0 stands, 1 the agent's speed as it is; clamped to 0..1). Whoever
    // reads or writes the agent's speed sees the same value with or without a hold.
    void setHold(float factor);
    float hold() const { return hold_; }
    // What the mover travels at this frame, hold included.
    float travelSpeed() const { return agent_.speed * hold_; }

protected:
    // Moves after every per-frame update, physics step and timed sequence of the frame, so a speed
    // written by any of them applies to this frame's step whatever order the components run in.
    void lateUpdate() override;

private:
    void place();

    std::shared_ptr<const Path> path_;
    NavigationAgent agent_;
    float hold_ = 1.0f;
    double distance_ = 0.0;
};

}  // namespace engine::waypoints
