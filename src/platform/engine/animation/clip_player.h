// ClipPlayer: plays one clip on its object when asked (a coin that pops up when cash is earned)
// and says whether it is playing. Poses mean the same as the animator's.
#pragma once

#include <memory>

#include "engine/animation/animator.h"

namespace engine::animation {

class ClipPlayer : public Component {
public:
    explicit ClipPlayer(ClipPtr clip = nullptr) : clip_(std::move(clip)) {}
    void setClip(ClipPtr clip) { clip_ = std::move(clip); }
    const ClipPtr& clip() const { return clip_; }
    // Starts the clip from its beginning (again, if it was playing).
    void play();
    void stop() { playing_ = false; }
    // A looping clip plays until stopped; another one until its end (its last pose stays).
    bool isPlaying() const { return playing_; }
    bool playOnStart = false;
    float speed = 1.0f;

protected:
    void start() override;
    void lateUpdate() override;

private:
    void pose();
    ClipPtr clip_;
    std::unique_ptr<Poser> poser_;
    Pose pose_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine::animation
