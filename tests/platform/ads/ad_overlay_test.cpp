// The placeholder ads: banner and MRec where their anchors put them, the full-screen ad's late
// close button and its clicks, the rewarded countdown, the consent dialog's answer.
#include <gtest/gtest.h>

#include "ads/ad_overlay.h"
#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "support/frames.h"

namespace {
using namespace engine::ads;

// These tests drive the ad SDK from the outside and then look at the scene objects the overlay has
// made for it. SetUp fixes a 1280 by 720 screen, installs the SDK before the overlay, starts
// initialisation and runs half a second of frames so that the tests can load ads straight away.
// Each test calls the SDK, lets frames pass with seconds(), and reads the result through
// viewObject, fullscreenObject or consentDialog. The frames in between matter, because loads take
// time and the checks on the overlay are made only after it has had frames to follow the SDK.
struct OverlayFixture : ::testing::Test {
    engine::Engine engine;
    AdSdk* sdk = nullptr;
    AdOverlay* overlay = nullptr;
    void SetUp() override {
        engine.input().screenSize = {1280, 720};
        SdkSettings s;
        s.interstitialCloseSeconds = 3.0;
        s.rewardedSeconds = 5.0;
        sdk = &AdSdk::install(engine, s);
        overlay = &AdOverlay::install(engine);
        sdk->initializeSdk();
        seconds(0.5);
    }
    void seconds(double s) { testsupport::runSeconds(engine, s); }
    // Corners 0 and 2 are diagonal opposites, so the first serves as the rectangle's minimum and
    // their difference as its size.
    static engine::ui::Rect screenRect(engine::SceneObject& o) {
        const auto c = o.getComponent<engine::ui::RectTransform>()->worldCorners();
        return {c[0], c[2] - c[0]};
    }
    static void click(engine::SceneObject* o) { o->getComponent<engine::ui::Button>()->simulateClick(); }
};

TEST_F(OverlayFixture, BannerAndMRecShowWhereTheirAnchorsSayOnceLoadedAndShown) {
    sdk->createBanner("b", AdAnchor::TopCenter);
    sdk->setBannerExtraParameter("b", "adaptive_banner", "true");
    sdk->setBannerBackgroundColor("b", {0.5f, 0.5f, 0.5f, 1});
    sdk->createMRec("m", AdAnchor::CenterLeft);
    sdk->showBanner("b");
    sdk->showMRec("m");
    seconds(0.1);
    // Only 0.1 s has passed since creation, so the banner must stay away although showBanner was
    // already called; the next half second brings the wait to 0.6 s.
    EXPECT_FALSE(overlay->viewObject(AdFormat::Banner, "b")) << "not loaded yet";
    seconds(0.5);
    engine::SceneObject* banner = overlay->viewObject(AdFormat::Banner, "b");
    engine::SceneObject* mrec = overlay->viewObject(AdFormat::MRec, "m");
    ASSERT_TRUE(banner && mrec);
    const auto strip = screenRect(*banner);
    EXPECT_NEAR(strip.max().y, 720, 0.01) << "along the top edge";
    EXPECT_NEAR(strip.size.x, 1280, 0.01) << "an adaptive banner spans the width";
    EXPECT_NEAR(strip.size.y, AdOverlay::kBannerHeight, 0.01);
    // The strip spans the screen, but the ad inside it is a child of its own and must sit at the
    // middle, 1280 / 2 = 640.
    const auto ad = screenRect(*banner->findChild("Ad"));
    EXPECT_NEAR(ad.center().x, 640, 0.01);
    const auto box = screenRect(*mrec);
    EXPECT_NEAR(box.min.x, 0, 0.01) << "on the left edge";
    EXPECT_NEAR(box.center().y, 360, 0.01) << "centred vertically";
    EXPECT_NEAR(box.size.x, AdOverlay::kMRecWidth, 0.01);

    // Hiding and destroying must look the same on screen: after a few frames viewObject finds
    // neither view.
    sdk->hideMRec("m");
    sdk->destroyBanner("b");
    seconds(0.1);
    EXPECT_FALSE(overlay->viewObject(AdFormat::MRec, "m"));
    EXPECT_FALSE(overlay->viewObject(AdFormat::Banner, "b"));
}

TEST_F(OverlayFixture, InterstitialOffersCloseOnlyAfterItsDelayEvenWhilePaused) {
    int clicks = 0, hidden = 0;
    auto c = sdk->events().interstitialClicked.subscribe([&](const std::string&, const AdInfo&) { ++clicks; });
    auto h = sdk->events().interstitialHidden.subscribe([&](const std::string&, const AdInfo&) { ++hidden; });
    sdk->loadInterstitial("i");
    seconds(0.6);
    sdk->showInterstitial("i");
    // With the time scale at zero game time stands still, so a countdown that ran on game time
    // would never reach the close button.
    engine.time().timeScale = 0.0f;
    seconds(1.0);
    ASSERT_TRUE(overlay->fullscreenObject()->activeSelf());
    // One of the three seconds has gone, which leaves 2 on the label.
    EXPECT_EQ(overlay->fullscreenStatus(), "Close in 2");
    EXPECT_FALSE(overlay->closeButton()->activeSelf());
    // A tap on the ad itself counts as a click and must not close it, even before the close button
    // is there.
    click(overlay->fullscreenObject());
    // This brings the total to 3.1 s, just past the 3 s delay.
    seconds(2.1);
    EXPECT_TRUE(overlay->closeButton()->activeSelf());
    click(overlay->closeButton());
    seconds(0.1);
    EXPECT_FALSE(overlay->fullscreenObject()->activeSelf());
    // Still one click: pressing the close button hides the ad without being reported as a click on
    // it.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(OverlayFixture, RewardedVideoCountsDownThenShowsItsReward) {
    sdk->loadRewardedAd("r");
    seconds(0.6);
    sdk->showRewardedAd("r");
    seconds(1.0);
    // 5 s minus the 1 s already run leaves 4; the further 4.1 s below end at 5.1 s, past the
    // reward.
    EXPECT_EQ(overlay->fullscreenStatus(), "Reward in 4 s");
    EXPECT_FALSE(overlay->closeButton()->activeSelf());
    seconds(4.1);
    EXPECT_EQ(overlay->fullscreenStatus(), "Reward: 10 coins");
    EXPECT_TRUE(overlay->closeButton()->activeSelf());
}

TEST_F(OverlayFixture, TheConsentDialogRecordsTheAnswer) {
    sdk->showConsentDialog();
    seconds(0.1);
    ASSERT_TRUE(overlay->consentDialog()->activeSelf());
    click(overlay->consentDialog()->findChild("Accept"));
    seconds(0.1);
    EXPECT_FALSE(overlay->consentDialog()->activeSelf());
    EXPECT_TRUE(sdk->hasUserConsent());
}

TEST_F(OverlayFixture, TheOverlayOutlivesSceneLoadsAndIsMadeOnce) {
    // Two empty scenes are enough here, since index 1 has to exist for the load below.
    engine.setSceneTable({[](engine::SceneObject&) {}, [](engine::SceneObject&) {}});
    engine.loadScene(1);
    seconds(0.1);
    // A second install must hand back the overlay made in SetUp, so the addresses are compared
    // rather than the contents.
    EXPECT_EQ(&AdOverlay::install(engine), overlay);
    EXPECT_TRUE(overlay->object().persistent());
}

}  // namespace

TEST_F(OverlayFixture, AnAdTakesTheTapsOnItsOwnArea) {
    engine::ui::UiSystem ui(engine);
    // A dialog's button under where the MRec shows, on the dialogs' layer.
    auto& screen = engine.createObject("Dialogs");
    auto& canvas = screen.addComponent<engine::ui::Canvas>();
    canvas.sortOrder = engine::ui::canvas_layers::dialogs;
    // Anchored to the middle of the left edge, the button covers x from 0 to 400 and y from 210 to
    // 510, the same edge the MRec will use.
    auto& under = engine::ui::createElement(screen, "tilt", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {400, 300}});
    under.addComponent<engine::ui::Image>();
    int clicks = 0;
    auto held = under.addComponent<engine::ui::Button>().onClick.subscribe([&](engine::SceneObject&) { ++clicks; });
    // Both points lie on the button, but only the first is meant to fall under the MRec, so the
    // pair tells a blocked tap from a button that has stopped answering altogether.
    const glm::vec2 inside{150, 360}, beside{350, 360};
    // A click needs a press and a release at the same place, and a frame runs after each so that
    // it is handled as it would be in play.
    auto tap = [&](glm::vec2 at) {
        ui.dispatch({{0, engine::PointerPhase::Press, at}});
        engine.runFrame(1.0 / 60.0);
        ui.dispatch({{0, engine::PointerPhase::Release, at}});
        engine.runFrame(1.0 / 60.0);
    };
    tap(inside);
    EXPECT_EQ(clicks, 1) << "no ad yet";
    sdk->createMRec("m", AdAnchor::CenterLeft);
    sdk->showMRec("m");
    seconds(0.6);
    ASSERT_TRUE(overlay->viewObject(AdFormat::MRec, "m"));
    tap(inside);
    EXPECT_EQ(clicks, 1) << "the MRec took it";
    tap(beside);
    EXPECT_EQ(clicks, 2) << "beside the MRec the button answers";
}
