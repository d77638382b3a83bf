// Controllers and clips for the game's animated things.
#include "content/animations.h"

#include "core/scene_names.h"

namespace game::content {
using engine::animation::AnimatorController;
using engine::animation::Channel;
using engine::animation::KeyframeClip;
using engine::animation::LimbCycle;
using engine::animation::LimbCycleClip;

std::shared_ptr<const AnimatorController> passengerController() {
    // Built on the first call and then shared by every caller, which is why it is handed out as
    // pointer to const: a change to it would reach all the figures using it.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto a = std::make_shared<AnimatorController>();
        a->addBool(names::anim::walk);
        a->addBool(names::anim::run);
        a->addBool(names::anim::idle);
        const int idle = a->addState("idle", std::make_shared<LimbCycleClip>(LimbCycle::idle()));
        const int walk = a->addState("walk", std::make_shared<LimbCycleClip>(LimbCycle::walk()));
        const int run = a->addState("run", std::make_shared<LimbCycleClip>(LimbCycle::run()));
        constexpr int any = AnimatorController::kAnyState;
        // The conditions below leave one target for each mix of the three flags, so the result
        // does not hang on the order of the transitions. With walk and run both set and idle
        // clear, only the walk rule holds; with idle set as well, only idle does. A new state
        // needs conditions that keep this up.
        a->addTransition(any, idle, {{names::anim::idle, true}}, 0.2f);
        a->addTransition(any, walk, {{names::anim::walk, true}, {names::anim::idle, false}}, 0.2f);
        a->addTransition(any, run, {{names::anim::run, true}, {names::anim::walk, false}, {names::anim::idle, false}}, 0.15f);
        a->addTransition(any, idle, {{names::anim::walk, false}, {names::anim::run, false}}, 0.25f);
        a->setDefaultState(idle);
        return a;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> fadeOverlayController(float seconds) {
    // Made anew on each call, unlike the passengers' controller, because the clips depend on
    // `seconds`.
    auto a = std::make_shared<AnimatorController>();
    a->addBool(names::anim::fade);
    const int clear = a->addState("clear", engine::animation::alphaHoldClip(seconds, 0.0f));
    const int dip = a->addState("fade", engine::animation::fadeDipClip(seconds));
    a->addTransition(AnimatorController::kAnyState, dip, {{names::anim::fade, true}}, 0.0f);
    a->addTransition(dip, clear, {{names::anim::fade, false}}, 0.0f);
    a->setDefaultState(clear);
    return a;
}

engine::animation::ClipPtr cashPopClip() {
    static const engine::animation::ClipPtr c = [] {
        auto k = std::make_shared<KeyframeClip>(1.0f, false);
        k->track("", Channel::Position, {{0.0f, {0, 0, 0}}, {0.35f, {0, 1.2f, 0}}, {1.0f, {0, 1.6f, 0}}}, true);
        k->track("", Channel::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 720, 0}}});
        // The swell to 1.2 settles to full size at 0.35, the moment the quick part of the rise
        // ends; the size then holds until 0.8 and reaches zero on the last key, so the coin ends
        // with nothing to see.
        k->track("", Channel::Scale, {{0.0f, glm::vec3(0.2f)}, {0.2f, glm::vec3(1.2f)}, {0.35f, glm::vec3(1.0f)},
                                     {0.8f, glm::vec3(1.0f)}, {1.0f, glm::vec3(0.0f)}}, true);
        return k;
    }();
    return c;
}

}  // namespace game::content
