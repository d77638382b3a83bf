#include "engine/render/frame_pacer.h"

#include <algorithm>

namespace engine::render {

void FramePacer::setRate(double framesPerSecond) { period_ = framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0; }

double FramePacer::nextFrameAt(double now) {
    if (period_ <= 0.0) {
        due_ = -1.0;
        return now;
    }
    // The first frame shown is followed at once: nothing waits between a player and the start.
    due_ = due_ < 0.0 ? now : due_ + period_;
    if (now - due_ > period_) due_ = now;  // too far behind to make up: start afresh
    return std::max(due_, now);
}

double pacedRate(double cap, double idleRate, double secondsSinceInput) {
    if (cap <= 0.0 || idleRate <= 0.0 || secondsSinceInput < kSecondsBeforeIdle) return cap;
    return std::min(cap, idleRate);
}

}  // namespace engine::render
