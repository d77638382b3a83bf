// TweenSystem: yoyo pulses over many periods, fills from the present value, kills by id and by
// target, destroyed targets, scaled time and finite loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/component.h"
#include "engine/engine.h"
#include "support/frame_hook.h"
#include "support/one_scene_engine.h"
#include "tween/tween_system.h"

using engine::Engine;
using engine::SceneObject;
using engine::tween::Ease;
using engine::tween::FillTween;
using engine::tween::LoopType;
using engine::tween::ScaleTween;
using engine::tween::TweenSystem;

namespace {
using testsupport::kFrame;

// Stands in for a UI image: a fill amount held within 0..1.
class Bar : public engine::Component {
public:
    float fillAmount() const { return fill_; }
    void setFillAmount(float v) { fill_ = std::clamp(v, 0.0f, 1.0f); }

private:
    float fill_ = 0.0f;
};

struct TweenScene : testsupport::OneSceneEngine {
    SceneObject* button = nullptr;
    SceneObject* other = nullptr;
    Bar* bar = nullptr;
    testsupport::FrameHook* hook = nullptr;

    TweenScene() {
        loadScene([&](SceneObject& root) {
            button = &root.createChild("button");
            other = &root.createChild("other");
            bar = &root.createChild("bar").addComponent<Bar>();
            hook = &root.createChild("hook").addComponent<testsupport::FrameHook>();
            hook->once = true;
        });
    }
    TweenSystem& tweens() { return TweenSystem::of(engine); }
    // The level-button pulse: to 1.15 in 0.3 s and back, for ever.
    void pulse(SceneObject& target, std::string id = "scaling") {
        tweens().scale(target, {.to = glm::vec3(1.15f), .duration = 0.3f, .id = std::move(id)});
    }
};

float scaleOf(const SceneObject& o) { return o.localScale().x; }

}  // namespace

TEST(TweenSystem, IsInstalledOnceAndOwnedByTheEngine) {
    Engine engine;
    EXPECT_EQ(engine.findSystem<TweenSystem>(), nullptr);
    TweenSystem& first = TweenSystem::of(engine);
    EXPECT_EQ(&TweenSystem::of(engine), &first);
    EXPECT_EQ(engine.findSystem<TweenSystem>(), &first);
}

TEST(TweenSystem, YoyoPulseRunsThereAndBackForEver) {
    TweenScene s;
    s.pulse(*s.button);
    // Frames at 1/60 s of a 0.6 s cycle; eased in and out, so a third of the way out in time is
    // two ninths of the way in scale.
    const struct {
        int frame;
        float scale;
    } table[] = {
        {6, 1.0f + 0.15f * 2.0f / 9.0f},  // a sixth of the cycle
        {9, 1.075f},                      // a quarter: half-way out
        {18, 1.15f},                      // a half: at the far end
        {27, 1.075f},                     // three quarters: half-way back
        {36, 1.0f},                       // a whole cycle: home
        {45, 1.075f},
        {36 * 1000 + 18, 1.15f},          // ten minutes on, still in step
        {36 * 1000 + 36, 1.0f},
    };
    int at = 0;
    for (const auto& row : table) {
        s.frames(row.frame - at);
        at = row.frame;
        EXPECT_NEAR(scaleOf(*s.button), row.scale, 2e-4f) << "frame " << row.frame;
        EXPECT_EQ(s.button->localScale().x, s.button->localScale().z);
    }
    EXPECT_TRUE(s.tweens().isTweening("scaling"));
}

TEST(TweenSystem, PulsesBetweenTheTargetsOwnScaleAndTheGoal) {
    TweenScene s;
    s.button->setLocalScale(glm::vec3(0.5f, 2.0f, 1.0f));
    s.tweens().scale(*s.button, {.to = glm::vec3(1.0f), .duration = 0.5f, .loopType = LoopType::Restart,
                                 .ease = Ease::Linear});
    s.frames(15);
    EXPECT_NEAR(s.button->localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(s.button->localScale().y, 1.5f, 1e-4f);
    s.frames(15);  // a restart loop begins again from the start
    EXPECT_NEAR(s.button->localScale().y, 2.0f, 1e-4f);
}

TEST(TweenSystem, KillByIdStopsThoseTweensWhereTheyStand) {
    TweenScene s;
    s.pulse(*s.button);
    s.pulse(*s.other, "other");
    s.tweens().fill(engine::tween::fillOf(*s.bar), {.to = 1.0f, .duration = 2.0f, .id = "scaling"});
    s.frames(9);
    EXPECT_EQ(s.tweens().kill("scaling"), 2);
    EXPECT_EQ(s.tweens().kill("scaling"), 0);
    EXPECT_FALSE(s.tweens().isTweening("scaling"));
    const float stood = scaleOf(*s.button), filled = s.bar->fillAmount();
    s.frames(9);
    EXPECT_EQ(scaleOf(*s.button), stood);
    EXPECT_EQ(s.bar->fillAmount(), filled);
    EXPECT_NEAR(scaleOf(*s.other), 1.15f, 2e-4f);  // another id runs on
    EXPECT_EQ(s.tweens().kill(""), 0);             // an empty id names nothing
}

TEST(TweenSystem, TweensEndWithTheirTarget) {
    TweenScene s;
    s.pulse(*s.button);
    s.pulse(*s.other);
    s.tweens().fill(engine::tween::fillOf(*s.bar), {.to = 1.0f, .duration = 1.0f});
    s.frames(5);
    ASSERT_EQ(s.tweens().count(), 3u);

    EXPECT_EQ(s.tweens().killTarget(s.other->lifeToken()), 1);
    s.button->destroy();
    s.bar->object().destroy();
    s.frames(1);  // destroyed at the end of this frame; the tweens must not touch them after
    s.frames(30);
    EXPECT_EQ(s.tweens().count(), 0u);
    EXPECT_FALSE(s.tweens().isTweening("scaling"));
}

TEST(TweenSystem, FillRunsFromThePresentValueAndStopsAtTheGoal) {
    TweenScene s;
    s.bar->setFillAmount(0.2f);
    // Made during a frame's update, as a button handler would: it first moves in the next frame.
    s.hook->onUpdate = [&] {
        s.tweens().fill(engine::tween::fillOf(*s.bar), {.to = 0.8f, .duration = 0.5f});
    };
    s.frames(1);
    EXPECT_EQ(s.bar->fillAmount(), 0.2f);
    s.frames(15);
    EXPECT_NEAR(s.bar->fillAmount(), 0.5f, 1e-5f);  // linear: half-way at half time
    // Browsing on: a new tween picks up from wherever the bar is now.
    s.tweens().fill(engine::tween::fillOf(*s.bar), {.to = 0.0f, .duration = 0.25f});
    s.frames(15);
    EXPECT_EQ(s.bar->fillAmount(), 0.0f);  // the newer one writes last
    s.frames(30);
    EXPECT_EQ(s.tweens().count(), 0u);
    s.bar->setFillAmount(0.9f);
    s.frames(5);
    EXPECT_EQ(s.bar->fillAmount(), 0.9f);  // finished tweens leave the bar alone
}

TEST(TweenSystem, RunInScaledTime) {
    TweenScene s;
    s.pulse(*s.button);
    s.tweens().fill(engine::tween::fillOf(*s.bar), {.to = 1.0f, .duration = 0.5f});
    s.frames(9);
    const float scale = scaleOf(*s.button), fill = s.bar->fillAmount();
    s.engine.time().timeScale = 0.0f;
    s.frames(120);
    EXPECT_EQ(scaleOf(*s.button), scale);
    EXPECT_EQ(s.bar->fillAmount(), fill);
    s.engine.time().timeScale = 0.5f;
    s.frames(18);  // 0.15 s of game time: from a quarter of the cycle to a half
    EXPECT_NEAR(scaleOf(*s.button), 1.15f, 2e-4f);
    EXPECT_NEAR(s.bar->fillAmount(), 0.6f, 1e-5f);
}

TEST(TweenSystem, FiniteLoopsAndZeroDurationsLandOnTheirEndValue) {
    const struct {
        int loops;
        LoopType type;
        float duration;
        float end;
    } table[] = {
        {1, LoopType::Yoyo, 0.25f, 2.0f},
        {2, LoopType::Yoyo, 0.25f, 1.0f},     // there and back
        {3, LoopType::Yoyo, 0.25f, 2.0f},
        {2, LoopType::Restart, 0.25f, 2.0f},
        {engine::tween::kForever, LoopType::Yoyo, 0.0f, 2.0f},  // nothing to animate: a jump
    };
    for (const auto& row : table) {
        TweenScene s;
        s.tweens().scale(*s.button, {.to = glm::vec3(2.0f), .duration = row.duration, .loops = row.loops,
                                     .loopType = row.type});
        s.frames(15 * std::max(row.loops, 1) + 1);
        EXPECT_EQ(scaleOf(*s.button), row.end) << row.loops << " loops";
        EXPECT_EQ(s.tweens().count(), 0u) << row.loops << " loops";
    }
}
