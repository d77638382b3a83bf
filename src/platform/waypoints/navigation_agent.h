// NavigationAgent: the travel settings of something that a path mover carries. The traffic code
// reads and writes its speed at any moment; the mover uses the value of the frame it moves in.
#pragma once

namespace engine::waypoints {

struct NavigationAgent {
    float speed = 0.0f;  // world units per second along the path; 0 stands, below 0 backs along it
};

}  // namespace engine::waypoints
