// The hand-over fade: "isfade" holds for the length of the state the overlay rests in when the
// fade is asked, at the speed asked, with its three diagnostic lines.
#include <gtest/gtest.h>

#include <cmath>

#include "content/animations.h"
#include "core/scene_names.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "presentation/CameraFading.h"

namespace {

using engine::animation::Animator;

// Runs an overlay object through a fade frame by frame and checks when the animator's fade flag
// rises and falls. FadeRig puts an image, an animator and the fading component on one object, in
// that order, and runs one frame before a test touches them. The timed tests then call Camerafade
// and let the engine's clock carry the wait.
struct FadeRig {
    engine::Engine engine;
    engine::SceneObject& overlay = engine.createObject("fade");
    Animator* animator = nullptr;
    game::CameraFading* fading = nullptr;

    explicit FadeRig(float seconds) {
        overlay.addComponent<engine::ui::Image>().raycastTarget = false;
        animator = &overlay.addComponent<Animator>(game::content::fadeOverlayController(seconds));
        fading = &overlay.addComponent<game::CameraFading>();
        engine.runFrame(1.0 / 60);
    }
};

TEST(CameraFading, TheSceneOverlayIsTheInstanceAndFindsItsAnimator) {
    FadeRig first(1.0f);
    EXPECT_EQ(game::CameraFading::instance, first.fading);
    EXPECT_EQ(first.fading->animator, first.animator);
    {
        // The first rig is still alive when this one is destroyed at the closing brace, yet the
        // instance ends up null: it is not handed back.
        FadeRig second(1.0f);
        EXPECT_EQ(game::CameraFading::instance, second.fading) << "each new scene's overlay takes over";
    }
    EXPECT_EQ(game::CameraFading::instance, nullptr) << "a gone overlay is not reached";
}

TEST(CameraFading, IsfadeHoldsForExactlyTheCurrentStatesLength) {
    struct Case {
        float stateSeconds, speed;
        int framesOn;  // at 60 frames a second
    };
    // Frames on are stateSeconds / speed x 60: the last case gives 0.6 / 0.5 = 1.2 s, so 72
    // frames.
    const Case cases[] = {{1.0f, 1.0f, 60}, {0.5f, 1.0f, 30}, {1.0f, 2.0f, 30}, {0.6f, 0.5f, 72}};
    for (const Case& c : cases) {
        FadeRig r(c.stateSeconds);
        engine::LogCapture log;
        r.fading->Camerafade(c.speed);
        EXPECT_TRUE(r.animator->getBool(game::names::anim::fade));
        EXPECT_FLOAT_EQ(r.animator->speed, c.speed);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "deactive 1");
        EXPECT_EQ(log.lines()[1], "deactive 2");
        int on = 0;
        // The cap of 1000 frames turns a flag that stays up into a failed count instead of an
        // endless loop.
        while (r.animator->getBool(game::names::anim::fade) && on < 1000) {
            r.engine.runFrame(1.0 / 60);
            ++on;
        }
        EXPECT_EQ(on, c.framesOn) << c.stateSeconds << " s at speed " << c.speed;
        EXPECT_EQ(log.count("deactive 3"), 1u);
        EXPECT_EQ(log.lines().back(), "deactive 3");
    }
}

TEST(CameraFading, TheWaitHoldsWhileTheGameIsPaused) {
    FadeRig r(0.5f);
    r.fading->Camerafade(1.0f);
    r.engine.time().timeScale = 0.0f;
    for (int i = 0; i < 120; ++i) r.engine.runFrame(1.0 / 60);
    EXPECT_TRUE(r.animator->getBool(game::names::anim::fade));
    r.engine.time().timeScale = 1.0f;
    // The pause began before any frame of the wait had run, so the whole 0.5 s, 30 frames, is
    // still to come.
    for (int i = 0; i < 30; ++i) r.engine.runFrame(1.0 / 60);
    EXPECT_FALSE(r.animator->getBool(game::names::anim::fade));
}

}  // namespace
