// The ad placement service: its creation rules, the Logs switch, the loading-ad overlay in real
// time, what reaches the SDK, analytics and the link opener.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/analytics.h"
#include "core/pause.h"
#include "core/settings_keys.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "service_fixture.h"
#include "support/temp_folder.h"

namespace {
using namespace servicestest;
using game::AdsManager;

// Counts how often the overlay comes up and goes away.
class ShowCounter : public engine::Component {
public:
    // These count changes of state, not calls: showing an overlay that is already up, or hiding
    // one already hidden, adds nothing.
    int shown = 0, hidden = 0;

protected:
    void onEnable() override { ++shown; }
    void onDisable() override { ++hidden; }
};

using AdsManagerTest = ServiceFixture;

TEST_F(AdsManagerTest, GdprIsWrittenOnlyWhenAbsent) {
    struct Case {
        bool present;
        int stored;
        int expected;
    };
    // The stored 7 differs from the 0 written by default, so an overwrite would be noticed. The
    // stored value of the absent case is not used.
    for (const Case c : {Case{false, 0, 0}, Case{true, 7, 7}}) {
        SCOPED_TRACE(c.present ? "present" : "absent");
        engine = std::make_unique<engine::Engine>();
        // Must come before makeService, because the service looks for the key while it is being
        // created; no frame runs before the checks.
        if (c.present) engine->settings().set(game::keys::GDPR, c.stored);
        makeService();
        EXPECT_TRUE(engine->settings().has(game::keys::GDPR));
        EXPECT_EQ(engine->settings().get(game::keys::GDPR), c.expected);
    }
}

TEST_F(AdsManagerTest, ASecondServiceObjectDestroysItselfAndTheFirstStaysTheOnlyListener) {
    AdsManager& first = makeService();
    frames(1);
    engine::SceneObject* second = engine->instantiate(game::kAdsManagerTemplate);
    ASSERT_TRUE(second);
    // The second copy asks for its own destruction while it is being created, but it leaves the
    // scene only with the next frame.
    EXPECT_TRUE(second->destroyRequested());
    frames(1);
    EXPECT_EQ(AdsManager::Instance, &first);
    EXPECT_EQ(engine->persistentRoot().childCount(), 1u);
    EXPECT_EQ(engine->sceneRoot().childCount(), 0u);
    EXPECT_EQ(sdk->events().subscriberCounts(), std::vector<size_t>(engine::ads::AdEvents::kCount, 1));
    // Long enough for a second start to have shown itself: initialisation and the first banner
    // both fall within this time.
    seconds(2);
    EXPECT_EQ(journalCount("initializeSdk"), 1u) << "the second copy never starts";
    EXPECT_EQ(journalCount("createBanner banner-unit TopCenter"), 1u);
}

// A builder that wires a screen to the service asks for it before anything of the scene has woken.
TEST_F(AdsManagerTest, ASceneBuilderGetsTheLiveServiceWhetherItPlacedOneOrNot) {
    for (const bool placesOne : {false, true}) {
        SCOPED_TRACE(placesOne ? "the builder places the service" : "the builder only asks for it");
        engine = std::make_unique<engine::Engine>();
        // The SDK and the template are set up by hand here, because makeService would create the
        // service before the builder could.
        sdk = &engine::ads::AdSdk::install(*engine);
        game::registerAdsManagerTemplate(*engine, testAdsSettings());
        AdsManager* seen = nullptr;
        engine->setSceneTable({[&](engine::SceneObject& root) {
            // The placed copy has not woken when the next line asks for the service, so the lookup
            // must still find it and not create another.
            if (placesOne) root.engine().instantiate(game::kAdsManagerTemplate);
            seen = &AdsManager::instance(root.engine());
        }});
        engine::LogCapture log;
        engine->loadScene(0);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(AdsManager::Instance, seen);
        // Asking for the service writes this line when it has to create one. With a copy already
        // placed, nothing is written.
        EXPECT_EQ(log.count("instance created********"), placesOne ? 0u : 1u);
        // The first frame wakes what the builder placed; the same service must still be the live
        // one afterwards.
        frames(1);
        EXPECT_EQ(AdsManager::Instance, seen);
        EXPECT_EQ(engine->persistentRoot().childCount(), 1u) << "one service, kept across loads";
        EXPECT_EQ(sdk->events().subscriberCounts(), std::vector<size_t>(engine::ads::AdEvents::kCount, 1));
        EXPECT_EQ(journalCount("initializeSdk"), 1u);
    }
}

TEST_F(AdsManagerTest, LogsWritesOnlyWithDebugLogEnableButInstanceCreatedAlways) {
    engine::ads::AdSdk::install(*engine);
    sdk = engine::ads::AdSdk::of(*engine);
    game::registerAdsManagerTemplate(*engine, testAdsSettings());
    engine::LogCapture log;
    AdsManager& ads = AdsManager::instance(*engine);
    EXPECT_EQ(&AdsManager::instance(*engine), &ads) << "created once";
    EXPECT_TRUE(ads.object().persistent());
    // Thirteen calls with no frame run in between, so no SDK event can add lines of its own.
    auto everything = [&] {
        ads.InitAds();
        ads.Initialize_Banner();
        ads.ShowBanner();
        ads.HideBanner();
        ads.InitializeMRecAds();
        ads.Show_mRecBanner();
        ads.Hide_mRecBanner();
        ads.Request_Interstitial();
        ads.ShowInterstitial();
        ads.RequestRewardedVideo();
        ads.ShowRewardedVideo();
        ads.CheckRewardedVideoIsAvailable();
        ads.DestroyAllAds();
    };
    everything();
    // Both lines were written while the service was being created; the thirteen calls added none.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"AdEventRelay: custom ad events registered", "instance created********"}));

    log.clear();
    ads.debugLogEnable = true;
    everything();
    // One line for each call in the helper above.
    EXPECT_EQ(log.lines().size(), 13u);
    EXPECT_TRUE(log.contains("Destroy All Ads"));
}

// An ad unit id is public (it ships inside every copy of the app) and ends the lines that name one;
// the SDK key is a secret and reaches no line at all.
TEST_F(AdsManagerTest, AdUnitIdsEndTheirLinesAndTheKeyReachesNone) {
    engine::LogCapture log;
    game::AdsManagerSettings s = testAdsSettings();
    s.debugLogEnable = true;
    AdsManager& ads = makeService(s);
    seconds(1);  // initialised; banner, MRec and both full-screen ads loaded
    ads.ShowRewardedVideo();
    // The reward line is written only once the video has run its length, and the hidden line only
    // after the close below.
    seconds(sdk->settings().rewardedSeconds + 0.1);
    ASSERT_TRUE(sdk->closeFullscreenAd());
    seconds(0.1);
    for (const char* line : {"Ad SDK: banner loaded: banner-unit", "Ad SDK: banner loaded: mrec-unit",
                             "Ad SDK: rewarded video loaded: rewarded-unit",
                             "Ad SDK: rewarded video displayed: rewarded-unit",
                             "Ad SDK: rewarded video revenue paid: rewarded-unit",
                             "Ad SDK: rewarded video reward received: rewarded-unit",
                             "Ad SDK: rewarded video hidden: rewarded-unit", "Ad SDK: interstitial loaded"})
        EXPECT_TRUE(log.contains(line)) << line;
    // Goes through all captured lines, not just those expected above, so a new message that names
    // the key fails here too.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(s.sdkKey), std::string::npos) << line;
}

struct OverlayFixture : ServiceFixture {
    AdsManager* ads = nullptr;
    ShowCounter* overlay = nullptr;
    void SetUp() override {
        ServiceFixture::SetUp();
        ads = &makeService();
        // Added while the overlay is still down, so the counter starts at 0 and the first show
        // makes it 1.
        overlay = &ads->loading_AdCanvas->addComponent<ShowCounter>();
        seconds(1);  // initialised, first interstitial loaded
        ASSERT_TRUE(sdk->isInterstitialReady("interstitial-unit"));
        // Start-up calls are dropped, so the tests see only what they cause themselves.
        sdk->clearJournal();
    }
    bool overlayUp() const { return ads->loading_AdCanvas->activeSelf(); }
};

// Uses the plain fixture because OverlayFixture waits until an interstitial has loaded.
TEST_F(AdsManagerTest, WithNothingReadyNoOverlayAndNothingElse) {
    makeService();
    seconds(0.1);  // not initialised yet: nothing is loaded
    sdk->clearJournal();
    AdsManager::Instance->ShowInterstitial();
    // The whole journal is compared: the service asks whether an ad is ready and makes no other
    // call.
    EXPECT_EQ(sdk->journal(), (std::vector<std::string>{"isInterstitialReady interstitial-unit"}));
    EXPECT_FALSE(AdsManager::Instance->loading_AdCanvas->activeSelf());
    // Longer than the 1.5 s overlay, so a show that had been queued would have reached the SDK by
    // now.
    seconds(2);
    EXPECT_EQ(journalCount("showInterstitial interstitial-unit [] []"), 0u) << "nothing pending either";
}

TEST_F(OverlayFixture, TheOverlayEndsInRealTimeWhileTheGameIsFrozen) {
    ads->ShowInterstitial();
    game::Pause::pause(*engine, game::PauseReason::LevelFailed);  // right after asking, as a level failure does
    EXPECT_TRUE(overlayUp());
    // The overlay lasts 1.5 s, which is 90 frames at 60 a second. After 89 it must still be up
    // with nothing asked of the SDK; the ninetieth takes it down and shows the ad. Pausing stops
    // game time, so a wait in game time would never end here.
    frames(89);
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(journalCount("showInterstitial interstitial-unit [] []"), 0u);
    frames(1);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(journalCount("showInterstitial interstitial-unit [] []"), 1u);
    ASSERT_TRUE(sdk->fullscreen());
    EXPECT_EQ(sdk->fullscreen()->format, engine::ads::AdFormat::Interstitial);
}

TEST_F(OverlayFixture, TwoCallsLessThanTheOverlayApartShowItOnceAndAskTwice) {
    ads->ShowInterstitial();
    seconds(0.5);
    // Starts a second sequence of 1.5 s beside the first and does not restart it. The first ends
    // at 1.5 s, hides the overlay and asks the SDK; the second ends at 2.0 s and asks again.
    ads->ShowInterstitial();
    seconds(1.0);  // 1.5 s after the first call: the first sequence hides the overlay
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(journalCount("showInterstitial interstitial-unit [] []"), 1u);
    seconds(0.5);
    EXPECT_EQ(journalCount("showInterstitial interstitial-unit [] []"), 2u);
    // The second call found the overlay already up, so it was enabled only once.
    EXPECT_EQ(overlay->shown, 1);
    EXPECT_EQ(overlay->hidden, 1) << "the second hide finds it hidden already";
    EXPECT_FALSE(overlayUp());
}

TEST_F(OverlayFixture, DestroyAllAdsDestroysBannerAndMRecOnly) {
    ads->DestroyAllAds();
    // An exact match on the journal, so a call that touched the full-screen ads would fail here.
    // The two readiness checks below confirm that they are still loaded.
    EXPECT_EQ(sdk->journal(), (std::vector<std::string>{"destroyBanner banner-unit", "destroyMRec mrec-unit"}));
    EXPECT_FALSE(sdk->adView(engine::ads::AdFormat::Banner, "banner-unit"));
    EXPECT_FALSE(sdk->adView(engine::ads::AdFormat::MRec, "mrec-unit"));
    EXPECT_TRUE(sdk->isInterstitialReady("interstitial-unit"));
    EXPECT_TRUE(sdk->isRewardedAdReady("rewarded-unit"));
}

TEST_F(OverlayFixture, RewardedVideoShowsOnlyWhenReady) {
    EXPECT_TRUE(ads->CheckRewardedVideoIsAvailable());
    ads->ShowRewardedVideo();
    // Showing uses the loaded video up, and no frame has run in which another could load.
    EXPECT_FALSE(ads->CheckRewardedVideoIsAvailable());
    ads->ShowRewardedVideo();  // used up: not asked to show again
    // The second call stopped at the readiness check and never reached the SDK.
    EXPECT_EQ(journalCount("showRewardedAd rewarded-unit [] []"), 1u);
}

TEST_F(AdsManagerTest, LevelEventsReachAnalyticsWithTheLevelNumber) {
    const testsupport::TempFolder folder("busgame-ads-manager");
    // The test does not create this subfolder itself; it only hands over a path inside it.
    const auto dir = folder / "data";
    engine::analytics::Analytics::install(*engine, dir / "analytics.jsonl");
    AdsManager& ads = makeService();
    ads.Analytics_levelStart(3);
    ads.Analytics_levelComplete(3);
    // Read with analytics still installed and no frame run, so each event must be in the file by
    // the time its call returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::string> lines;
    // Keeps each line from its "event" key onwards, so whatever stands before it is not compared.
    // A line without the key makes substr throw, which fails the test.
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find("\"event\"")));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"("event":"level_start","name":"level_start","parameters":{"level_index":3}})",
                         R"("event":"level_complete","name":"level_complete","parameters":{"level_index":3}})"}));
}

TEST_F(AdsManagerTest, LinksOpenThroughThePlatform) {
    game::AdsManagerSettings s = testAdsSettings();
    s.rateUsLink = "https://example.com/rate";
    s.moreAppsLink = "https://example.com/more";
    AdsManager& ads = makeService(s);
    std::vector<std::string> opened;
    // Takes the place of the platform's own opener: it records the address and reports success, so
    // no browser starts during the test.
    engine->platform().setLinkHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ads.RateUs();
    ads.MoreApps();
    // This link is not set above, so the expected address comes from the shared test settings.
    ads.PrivacyPolicy();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/rate", "https://example.com/more",
                                                "https://example.com/privacy-policy"}));
}

}  // namespace
