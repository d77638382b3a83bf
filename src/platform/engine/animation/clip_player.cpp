// ClipPlayer's clock and posing.
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/game_time.h"

namespace engine::animation {

// Runs a clock over one clip and poses the object from it through a Poser, at once on play() and
// then in each late update while playing.
void ClipPlayer::play() {
    if (!clip_) return;
    playing_ = true;
    elapsed_ = 0.0f;
    pose();
}

void ClipPlayer::start() {
    if (playOnStart) play();
}

void ClipPlayer::pose() {
    if (!clip_) return;
    if (!poser_) poser_ = std::make_unique<Poser>(object());
    const float len = clip_->length();
    float t = elapsed_;
    if (len > 0.0f) t = clip_->looping() ? std::fmod(elapsed_, len) : std::min(elapsed_, len);
    pose_.clear();
    clip_->sample(t, pose_);
    poser_->apply(pose_);
}

void ClipPlayer::lateUpdate() {
    if (!playing_ || !clip_) return;
    elapsed_ += time().deltaTime * std::max(0.0f, speed);
    if (!clip_->looping() && elapsed_ >= clip_->length()) {
        // Held at the exact length so that pose() below, which still runs this once, leaves the
        // clip's end pose.
        elapsed_ = clip_->length();
        playing_ = false;
    }
    pose();
}

}  // namespace engine::animation
