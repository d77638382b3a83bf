// The speed goal looks a moment ahead along the plan, since the bus answers the pedals late; the
// pedals follow the goal with a small band where the bus only rolls, so they do not chatter.
#include "autopilot/path_follower.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {
namespace {

constexpr float kMinLookahead = 4.5f;
constexpr float kLookaheadPerSpeed = 0.55f;  // seconds of travel
constexpr float kMaxLookahead = 14.0f;
constexpr float kBrakeResponseSeconds = 0.4f;  // from the pedal to the bus slowing

glm::vec3 rightOf(const glm::vec3& f) { return {f.z, 0.0f, -f.x}; }

}  // namespace

void PathFollower::track(const Pose& pose) {
    if (!path_ || path_->empty()) return;
    const glm::vec3 rear = pose.position + pose.forward * bus_.rearAxle;
    rear_ = path_->project(rear, rear_);
    middle_ = path_->project(pose.position, std::max(middle_, rear_ - 5.0f));
    offPath_ = std::abs(path_->lateralOffset(rear, rear_));
}

float PathFollower::toStop() const { return path_ && path_->stops() ? path_->stopAt() - middle_ : 1e9f; }

bool PathFollower::finished() const {
    return path_ && !path_->stops() && middle_ >= path_->length() - 3.0f;
}

float PathFollower::speedGoal(const BusState& state, float speedCap) const {
    // The plan already slows at a braking the bus manages; looking ahead only as long as the
    // brakes take to bite keeps it from braking before the plan does.
    const float ahead = std::max(0.0f, state.speed) * kBrakeResponseSeconds;
    float goal = std::min(path_->speedAt(middle_), path_->speedAt(middle_ + ahead));
    // The front reaches a turn before the middle does.
    goal = std::min(goal, path_->speedAt(middle_ + bus_.length * 0.5f) + 1.0f);
    if (path_->stops()) {
        if (inPlace_ && toStop() < 8.0f) return 0.0f;
        const float left = toStop();
        if (left <= 0.15f) goal = 0.0f;
        else if (left < 0.6f) goal = std::min(goal, 0.5f);
    }
    return std::max(0.0f, std::min(goal, speedCap));
}

Pedals PathFollower::drive(const BusState& state, float speedCap) const {
    Pedals out;
    if (!path_ || path_->empty()) return out;

    // Steering: pure pursuit from the rear axle.
    const glm::vec3 rear = state.pose.position + state.pose.forward * bus_.rearAxle;
    // A long wheelbase wants to look further ahead, or it weaves.
    const float nearest = std::max(kMinLookahead, 0.6f * bus_.wheelbase);
    const float lookahead = std::clamp(nearest + kLookaheadPerSpeed * std::abs(state.speed), nearest, kMaxLookahead);
    const glm::vec3 goalPoint = path_->pointAt(rear_ + lookahead);
    glm::vec3 to = goalPoint - rear;
    to.y = 0.0f;
    const float distance = std::max(0.5f, glm::length(to));
    const float sideways = glm::dot(to, rightOf(state.pose.forward));
    const float wheelDegrees = glm::degrees(std::atan2(2.0f * bus_.wheelbase * sideways, distance * distance));
    out.steer = std::clamp(wheelDegrees / std::max(1.0f, state.maxSteerDegrees), -1.0f, 1.0f);

    // Pedals.
    const float goal = speedGoal(state, speedCap);
    const float v = state.speed;
    const float error = goal - v;
    if (goal <= 0.01f && std::abs(v) < 0.25f) return out;  // standing: the controller holds the bus
    if (error > 0.0f) {
        out.forward = std::clamp(0.25f + 0.45f * error, 0.0f, 1.0f);
    } else if (error < -0.5f && v > 0.2f) {
        out.reverse = std::clamp(-0.3f * error, 0.15f, 1.0f);
    }
    return out;
}

Pedals PathFollower::backOut(const BusState& state, float pedal) const {
    Pedals out;
    out.reverse = pedal;
    if (!path_ || path_->empty()) return out;
    // Rolling backwards the rear axle leads: it is steered onto a point of the path behind it,
    // with the wheels turned the way it should go, as going forwards.
    const glm::vec3 rear = state.pose.position + state.pose.forward * bus_.rearAxle;
    // A nearer point than going forwards: backing, the bus cuts a bend's inside the more the
    // farther it looks.
    const float lookahead = std::max(2.5f, 0.35f * bus_.wheelbase);
    if (rear_ - lookahead < 0.5f) return out;  // the path's start: straight back
    glm::vec3 to = path_->pointAt(rear_ - lookahead) - rear;
    to.y = 0.0f;
    if (glm::dot(to, state.pose.forward) > 0.0f) return out;  // the path lies ahead: nothing to follow back
    const float distance = std::max(0.5f, glm::length(to));
    const float sideways = glm::dot(to, rightOf(state.pose.forward));
    const float wheelDegrees = glm::degrees(std::atan2(2.0f * bus_.wheelbase * sideways, distance * distance));
    out.steer = std::clamp(wheelDegrees / std::max(1.0f, state.maxSteerDegrees), -1.0f, 1.0f);
    return out;
}

}  // namespace game::autopilot
