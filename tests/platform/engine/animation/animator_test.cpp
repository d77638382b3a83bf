// The animator: bool parameters switch states in the frame's late step, the current state's
// length, cross-fades, and the clips it poses (limb cycles on named children, a fade's alpha).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/one_scene_engine.h"
#include "engine/ui/image.h"

using engine::animation::AnimatorController;
using engine::animation::Animator;
using engine::animation::ClipPlayer;
using engine::animation::LimbCycle;
using engine::animation::LimbCycleClip;

namespace {
using testsupport::kFrame;

// Walk, run and idle as the game's figures have them, with instant transitions unless asked.
std::shared_ptr<AnimatorController> figureController(float fade = 0.0f) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("iswalk");
    c->addBool("isrun");
    const int idle = c->addState("idle", std::make_shared<LimbCycleClip>(LimbCycle::idle()));
    const int walk = c->addState("walk", std::make_shared<LimbCycleClip>(LimbCycle::walk()));
    const int run = c->addState("run", std::make_shared<LimbCycleClip>(LimbCycle::run()));
    c->addTransition(AnimatorController::kAnyState, walk, {{"iswalk", true}}, fade);
    c->addTransition(AnimatorController::kAnyState, run, {{"isrun", true}, {"iswalk", false}}, fade);
    c->addTransition(AnimatorController::kAnyState, idle, {{"iswalk", false}, {"isrun", false}}, fade);
    return c;
}

struct Figure : testsupport::OneSceneEngine {
    engine::SceneObject& person = engine.createObject("passenger");
    engine::SceneObject& armL = person.createChild("armL");
    engine::SceneObject& legL = person.createChild("legL");
    engine::SceneObject& legR = person.createChild("legR");
    Animator* animator = nullptr;
    explicit Figure(float fade = 0.0f) {
        legL.setLocalPosition({-0.1f, 0.9f, 0.0f});
        animator = &person.addComponent<Animator>(figureController(fade));
    }
    float pitchOf(const engine::SceneObject& o) const { return glm::degrees(glm::eulerAngles(o.localRotation()).x); }
};
}  // namespace

TEST(Animator, ParametersSwitchStatesAndTheStateReportsItsLength) {
    Figure f;
    f.frames(1);
    EXPECT_EQ(f.animator->currentState().name, "idle");
    EXPECT_FLOAT_EQ(f.animator->currentState().length, LimbCycle::idle().period);

    f.animator->setBool("iswalk", true);
    // Until the animator's own step, the state is the one before.
    EXPECT_EQ(f.animator->currentState().name, "idle");
    f.frames(1);
    EXPECT_EQ(f.animator->currentState().name, "walk");
    EXPECT_FLOAT_EQ(f.animator->currentState().length, LimbCycle::walk().period);
    f.frames(30);  // a looping state keeps counting passes
    EXPECT_NEAR(f.animator->currentState().normalizedTime, 31 * kFrame / LimbCycle::walk().period, 1e-4);

    // Running needs walking off (the game sets one or the other); the speed shortens the state.
    f.animator->setBool("isrun", true);
    f.frames(1);
    EXPECT_EQ(f.animator->currentState().name, "walk");
    f.animator->setBool("iswalk", false);
    f.animator->speed = 2.0f;
    f.frames(1);
    EXPECT_EQ(f.animator->currentState().name, "run");
    EXPECT_FLOAT_EQ(f.animator->currentState().length, LimbCycle::run().period / 2.0f);

    f.animator->setBool("isrun", false);
    f.frames(1);
    EXPECT_EQ(f.animator->currentState().name, "idle");

    engine::LogCapture log;
    f.animator->setBool("isfly", true);
    f.animator->setBool("isfly", true);
    EXPECT_FALSE(f.animator->getBool("isfly"));
    EXPECT_EQ(log.lines().size(), 1u);  // reported once
}

TEST(Animator, TheWalkSwingsNamedLimbsAboutTheirRestAndSkipsMissingOnes) {
    Figure f;
    f.animator->setBool("iswalk", true);
    f.frames(1 + 15);  // a quarter stride into the walk: legs at their widest
    const float swing = LimbCycle::walk().legSwing;
    EXPECT_NEAR(f.pitchOf(f.legL), swing, 1.0f);
    EXPECT_NEAR(f.pitchOf(f.legR), -swing, 1.0f);
    EXPECT_LT(f.pitchOf(f.armL) * f.pitchOf(f.legL), 0.0f);  // the arm against its leg
    // The bob rides on the joint's resting place.
    EXPECT_NEAR(f.legL.localPosition().x, -0.1f, 1e-6f);
    EXPECT_GE(f.legL.localPosition().y, 0.9f);
    // armR is not on this figure: nothing to pose, nothing breaks.
    EXPECT_EQ(f.person.findChild("armR"), nullptr);
}

TEST(Animator, ACrossFadeBlendsFromOneStateIntoTheNext) {
    Figure f(0.2f);
    f.frames(1);
    f.animator->setBool("isrun", true);
    f.frames(3);
    EXPECT_TRUE(f.animator->inTransition());
    EXPECT_EQ(f.animator->currentState().name, "idle");  // still leaving it
    f.frames(10);
    EXPECT_FALSE(f.animator->inTransition());
    EXPECT_EQ(f.animator->currentState().name, "run");
}

TEST(Animator, AFadeReadsTheLengthOfTheStateBeforeItAndPlaysTheDip) {
    engine::Engine engine;
    auto& overlay = engine.createObject("fade");
    auto& image = overlay.addComponent<engine::ui::Image>();
    image.colour = {0, 0, 0, 0};
    auto c = std::make_shared<AnimatorController>();
    c->addBool("isfade");
    c->addState("clear", engine::animation::alphaHoldClip(1.0f, 0.0f), 1.0f);
    const int dip = c->addState("dip", engine::animation::fadeDipClip(1.0f), 1.0f);
    c->addTransition(AnimatorController::kAnyState, dip, {{"isfade", true}}, 0.0f);
    c->addTransition(dip, 0, {{"isfade", false}}, 0.0f);
    auto& animator = overlay.addComponent<Animator>(c);
    engine.runFrame(kFrame);

    animator.setBool("isfade", true);
    const float waited = animator.currentState().length;  // read in the same frame, as the game does
    EXPECT_FLOAT_EQ(waited, 1.0f);
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(animator.currentState().name, "dip");
    EXPECT_NEAR(image.colour.a, 1.0f, 0.02f);  // dark halfway
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_NEAR(image.colour.a, 0.0f, 0.02f);  // clear again at the end
    animator.setBool("isfade", false);
    engine.runFrame(kFrame);
    EXPECT_EQ(animator.currentState().name, "clear");
    EXPECT_EQ(image.colour.a, 0.0f);
}

TEST(ClipPlayer, PlaysOnceAndSaysWhenItIsOver) {
    engine::Engine engine;
    auto& coin = engine.createObject("dollar");
    coin.setLocalPosition({0, 1, 0});
    auto clip = std::make_shared<engine::animation::KeyframeClip>(0.5f, false);
    clip->track("", engine::animation::Channel::Position, {{0.0f, {0, 0, 0}}, {0.5f, {0, 1, 0}}});
    auto& player = coin.addComponent<ClipPlayer>(clip);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    for (int i = 0; i < 15; ++i) engine.runFrame(kFrame);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(coin.localPosition().y, 1.5f, 0.02f);
    for (int i = 0; i < 16; ++i) engine.runFrame(kFrame);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(coin.localPosition().y, 2.0f);  // holds its last pose
}
