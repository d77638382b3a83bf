// The automatic render scale's judgement of each window of frames.
#include "engine/render/auto_scale.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

AutoScaleController::AutoScaleController(const Tuning& tuning, float start) : t_(tuning) { reset(start); }

void AutoScaleController::reset(float start) {
    scale_ = snapped(start);
    frames_.clear();
    frames_.reserve(static_cast<size_t>(std::max(t_.window, 1)));
    calm_ = 0;
    calmNeeded_ = t_.calmWindows;
    sinceRaise_ = -1;
    cameFrom_ = 0.0f;
    noDown_ = 0;
    // The first frames after a start pay for uploads, caches and buffers: judged, they would take
    // the scale far down at once, and the step would seem to have paid for itself.
    settling_ = true;
    noDownNext_ = t_.calmWindows * 4;
}

void AutoScaleController::setBudget(double seconds) {
    if (seconds == t_.budget) return;
    t_.budget = seconds;
    reset(scale_);
}

float AutoScaleController::snapped(float s) const {
    const float steps = std::floor((s - t_.smallest) / t_.step + 0.001f);
    return std::clamp(t_.smallest + std::max(steps, 0.0f) * t_.step, t_.smallest, t_.largest);
}

float AutoScaleController::frame(double seconds) {
    frames_.push_back(seconds);
    if (static_cast<int>(frames_.size()) >= std::max(t_.window, 1)) {
        judge();
        frames_.clear();
    }
    return scale_;
}

void AutoScaleController::judge() {
    if (settling_) {  // the first frames at a new size pay for its buffers
        settling_ = false;
        return;
    }
    if (sinceRaise_ >= 0) ++sinceRaise_;
    if (noDown_ > 0) --noDown_;
    std::vector<double> sorted = frames_;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(std::ceil(0.9 * sorted.size())) - 1);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    const double slow = sorted[at];
    // The cost at scale s, from this window's: the pixels' share goes with the square of the scale.
    const double s0 = scale_;
    const auto costAt = [&](double s) { return slow * ((1.0 - t_.pixelShare) + t_.pixelShare * (s * s) / (s0 * s0)); };

    // The first window after a step down: did it buy a third of what it was to?
    if (cameFrom_ > 0.0f) {
        const float from = cameFrom_;
        cameFrom_ = 0.0f;
        if (costBefore_ - slow < (costBefore_ - expected_) / 3.0) {
            scale_ = from;
            settling_ = true;
            noDown_ = noDownNext_;
            noDownNext_ = std::min(noDownNext_ * 2, t_.longestCalm * 4);
            return;
        }
    }

    if (slow > t_.over * t_.budget) {
        calm_ = 0;
        if (scale_ <= t_.smallest || noDown_ > 0) return;
        // The scale whose predicted cost is the aim, at least one step down.
        const double fixed = slow * (1.0 - t_.pixelShare);
        const double room = t_.aim * t_.budget - fixed;
        const double wanted = room > 0.0 ? s0 * std::sqrt(room / (slow * t_.pixelShare)) : 0.0;
        const float next = snapped(std::min(static_cast<float>(wanted), scale_ - t_.step));
        // A step up taken back soon: the next one waits twice as long.
        if (sinceRaise_ >= 0 && sinceRaise_ <= 3) calmNeeded_ = std::min(calmNeeded_ * 2, t_.longestCalm);
        sinceRaise_ = -1;
        cameFrom_ = scale_;
        costBefore_ = slow;
        expected_ = costAt(next);
        scale_ = next;
        settling_ = true;
        return;
    }
    if (slow < t_.under * t_.budget && scale_ < t_.largest) {
        if (++calm_ < calmNeeded_) return;
        const float next = snapped(scale_ + t_.step);
        if (costAt(next) > t_.aim * t_.budget) return;  // it would not fit: stay, and keep looking
        calm_ = 0;
        sinceRaise_ = 0;
        scale_ = next;
        settling_ = true;
        return;
    }
    calm_ = 0;
    // A long quiet spell forgets old pumping.
    if (sinceRaise_ > 20) {
        calmNeeded_ = t_.calmWindows;
        sinceRaise_ = -1;
    }
}

}  // namespace engine::render
