// The loading scene through the real scene table: the service starts the SDK, the first ads are
// asked for, and scene 1 comes up 2 seconds after the service started, with the service still live.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "scenes/scene_table.h"
#include "service_fixture.h"

namespace {
using namespace servicestest;
using game::AdsManager;

using LoadingSceneTest = ServiceFixture;
const game::content::GameContent kNoContent;

TEST_F(LoadingSceneTest, SceneZeroStartsTheServiceAndHandsOverToSceneOneAtTwoSeconds) {
    game::registerScenes(*engine, kNoContent);
    sdk = &engine::ads::AdSdk::install(*engine);
    game::registerAdsManagerTemplate(*engine, testAdsSettings());
    engine->loadScene(0);
    ASSERT_TRUE(AdsManager::Instance);
    AdsManager* service = AdsManager::Instance;
    // The service starts in frame 1, at 1/60 s; 2 seconds later is frame 121.
    frames(120);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    frames(1);  // the load happens at the end of this one
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(AdsManager::Instance, service);
    EXPECT_TRUE(service->object().persistent());
    for (const char* entry : {"initializeSdk", "createBanner banner-unit TopCenter", "createMRec mrec-unit CenterLeft",
                              "loadInterstitial interstitial-unit", "loadRewardedAd rewarded-unit"})
        EXPECT_EQ(journalCount(entry), 1u) << entry;
    EXPECT_TRUE(sdk->isInterstitialReady("interstitial-unit"));

    seconds(5);
    EXPECT_EQ(engine->activeSceneIndex(), 1) << "the service starts once per process";
    EXPECT_EQ(journalCount("initializeSdk"), 1u);
}

TEST_F(LoadingSceneTest, AServiceFirstAskedForInALaterSceneDoesNotMoveTheGameOn) {
    game::registerScenes(*engine, kNoContent);
    engine->loadScene(1);
    sdk = &engine::ads::AdSdk::install(*engine);
    frames(1);
    AdsManager::instance(*engine);
    seconds(5);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(journalCount("initializeSdk"), 1u);
}

}  // namespace
