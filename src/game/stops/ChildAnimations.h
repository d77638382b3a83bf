// Starts a figure walking or running when it first runs; StopAnim ends the animation and removes
// the figure for good.
#pragma once

#include "engine/component.h"

namespace engine::animation {
class Animator;
}

namespace game {

class ChildAnimations : public engine::Component {
public:
    bool walk = true;  // walk rather than run
    engine::animation::Animator* animator = nullptr;

    explicit ChildAnimations(bool walkNotRun = true) : walk(walkNotRun) {}
    void StopAnim();

protected:
    void start() override;
};

}  // namespace game
