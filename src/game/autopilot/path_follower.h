// The autopilot's driving law: pure pursuit of the path from the bus's rear axle for the steering,
// and for the pedals a speed goal from the path's plan, the stop and whatever stands ahead.
#pragma once

#include "autopilot/drive_path.h"
#include "autopilot/route_planner.h"

namespace game::autopilot {

struct BusState {
    Pose pose;
    float speed = 0.0f;            // m/s, signed: negative rolling backwards
    float maxSteerDegrees = 38.0f; // the controller's limit at this speed
};

// What to write into the driving controls.
struct Pedals {
    float steer = 0.0f;    // -1..1, + to the right
    float forward = 0.0f;  // 0..1
    float reverse = 0.0f;  // 0..1: brakes while rolling forward
};

class PathFollower {
public:
    PathFollower() = default;
    PathFollower(const DrivePath* path, BusGeometry bus) : path_(path), bus_(bus) {}

    // Moves the progress on along the path from where the bus stands now; call once a frame.
    void track(const Pose& pose);
    // Steering and pedals for this frame; `speedCap` (m/s) is the most that what stands ahead allows.
    Pedals drive(const BusState& state, float speedCap) const;
    // Backing up the way the bus came, the rear axle kept on the path behind it; `pedal` 0..1.
    Pedals backOut(const BusState& state, float pedal) const;

    float progress() const { return middle_; }          // of the bus's middle along the path
    float rearProgress() const { return rear_; }        // of the rear axle, which follows the path
    float toStop() const;                               // metres left to the stop (negative: past it)
    float offPath() const { return offPath_; }          // metres between the rear axle and the path
    bool finished() const;                              // a drive without a stop has reached its end
    float speedGoal(const BusState& state, float speedCap) const;
    // Ahead of the stop the bus may already cover all four markers (a long bus, say): it stops
    // there, where the bay's corner lights show it in place.
    void setInPlace(bool inPlace) { inPlace_ = inPlace; }

private:
    const DrivePath* path_ = nullptr;
    BusGeometry bus_;
    float rear_ = 0.0f, middle_ = 0.0f, offPath_ = 0.0f;
    bool inPlace_ = false;
};

}  // namespace game::autopilot
