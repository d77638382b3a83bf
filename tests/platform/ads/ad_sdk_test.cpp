// The simulated ad SDK driven through real engine frames: initialisation, load latency and fill,
// empty ad unit ids, full-screen ads in real time, banners and the main-thread event queue.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/frames.h"

namespace {
using namespace engine::ads;
using engine::Event;
using engine::Subscription;

// The simulated SDK is checked here by the events it sends, written down as short strings in the
// order they arrive. A test normally calls make(), which installs the SDK and subscribes the
// recorders, then initialise(), which gets through start-up and empties the record. After that it
// calls the SDK, steps frames of a sixtieth of a second and compares the record with the expected
// list. Since events are delivered by the frame loop, a check made straight after a call sees
// nothing new until a frame has run.
constexpr double kFrame = 1.0 / 60.0;

// The engine is held by pointer so that a test can replace it with a fresh one. Members are
// destroyed in reverse order, so the subscriptions go before the engine whose events they listen
// to.
struct SdkFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> owner = std::make_unique<engine::Engine>();
    AdSdk* sdk = nullptr;
    std::vector<std::string> events;
    std::vector<Subscription> subs;

    // Has to come before any other use of the fixture, as sdk is null until then. Settings are
    // passed in here because they are given to the SDK at installation.
    void make(SdkSettings s = {}) {
        sdk = &AdSdk::install(*owner, s);
        AdEvents& ev = sdk->events();
        // The subscribers below copy this small function instead of referring to it, because they
        // outlive the call to make().
        auto note = [this](std::string what) { events.push_back(std::move(what)); };
        subs.push_back(ev.sdkInitialized.subscribe([note](const SdkConfiguration& c) {
            note("initialised " + std::string(consentDialogStateName(c.consentDialogState)));
        }));
        // Records the event name and the ad unit id, for example "bannerLoaded b".
        auto onInfo = [&](Event<std::string, AdInfo>& e, std::string name) {
            subs.push_back(e.subscribe([note, name](const std::string& id, const AdInfo&) { note(name + " " + id); }));
        };
        // Adds the error code's name at the end. An empty id leaves two spaces in a row, as in
        // "interstitialLoadFailed  InvalidAdUnitId", and the expected strings rely on that.
        auto onError = [&](Event<std::string, ErrorInfo>& e, std::string name) {
            subs.push_back(e.subscribe([note, name](const std::string& id, const ErrorInfo& err) {
                note(name + " " + id + " " + std::string(errorCodeName(err.code)));
            }));
        };
        onInfo(ev.bannerLoaded, "bannerLoaded");
        onError(ev.bannerLoadFailed, "bannerLoadFailed");
        onInfo(ev.mRecLoaded, "mRecLoaded");
        onError(ev.mRecLoadFailed, "mRecLoadFailed");
        onInfo(ev.interstitialLoaded, "interstitialLoaded");
        onError(ev.interstitialLoadFailed, "interstitialLoadFailed");
        onInfo(ev.interstitialDisplayed, "interstitialDisplayed");
        onInfo(ev.interstitialClicked, "interstitialClicked");
        onInfo(ev.interstitialHidden, "interstitialHidden");
        // This event carries an error and the ad's info together, so neither helper fits its
        // signature.
        subs.push_back(ev.interstitialDisplayFailed.subscribe(
            [note](const std::string& id, const ErrorInfo& err, const AdInfo&) {
                note("interstitialDisplayFailed " + id + " " + std::string(errorCodeName(err.code)));
            }));
        onInfo(ev.rewardedLoaded, "rewardedLoaded");
        onError(ev.rewardedLoadFailed, "rewardedLoadFailed");
        onInfo(ev.rewardedDisplayed, "rewardedDisplayed");
        onInfo(ev.rewardedRevenuePaid, "rewardedRevenuePaid");
        onInfo(ev.rewardedHidden, "rewardedHidden");
        // The label and amount are recorded too, giving "rewardedReceivedReward rv coins 25" for a
        // reward of 25 coins.
        subs.push_back(ev.rewardedReceivedReward.subscribe(
            [note](const std::string& id, const Reward& r, const AdInfo&) {
                note("rewardedReceivedReward " + id + " " + r.label + " " + std::to_string(r.amount));
            }));
    }
    void frames(int n) { testsupport::runFrames(*owner, n, kFrame); }
    void seconds(double s) { testsupport::runSeconds(*owner, s, kFrame); }
    // Needs make() first. It runs for exactly the configured start-up time, then clears the record
    // so that tests don't have to list the initialised event.
    void initialise() {
        sdk->setSdkKey("key");
        sdk->initializeSdk();
        seconds(sdk->settings().initialiseSeconds);
        events.clear();
    }
};

TEST_F(SdkFixture, InitialisedArrivesThroughTheFrameLoopWithTheConfiguredConsentState) {
    SdkSettings s;
    s.initialiseSeconds = 0.5;
    s.consentDialogState = ConsentDialogState::Applies;
    make(s);
    sdk->setSdkKey("key");
    sdk->initializeSdk();
    EXPECT_TRUE(events.empty()) << "never inside the call";
    // Half a second is 30 frames at 60 a second: nothing may arrive in the first 29, and the next
    // one brings the event.
    frames(29);
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised Applies"}));
    EXPECT_TRUE(sdk->isInitialized());
    sdk->initializeSdk();  // a second initialise answers nothing
    seconds(1);
    EXPECT_EQ(events.size(), 1u);
}

struct LoadCase {
    double fillRate;
    std::string adUnitId;
    bool initialise;
    std::string expected;  // the one event after loadSeconds
};

// Every case gets its own engine and SDK, so neither a loaded ad nor an earlier initialisation
// carries over to the next.
TEST_F(SdkFixture, LoadOutcomes) {
    const std::vector<LoadCase> cases = {
        {1.0, "unit", true, "interstitialLoaded unit"},
        {0.0, "unit", true, "interstitialLoadFailed unit NoFill"},
        {1.0, "", true, "interstitialLoadFailed  InvalidAdUnitId"},
        {1.0, "unit", false, "interstitialLoadFailed unit SdkNotInitialized"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // The old subscriptions are dropped while the engine they belong to still exists; the
        // assignment to owner below destroys it.
        subs.clear();
        events.clear();
        owner = std::make_unique<engine::Engine>();
        SdkSettings s;
        s.fillRate = c.fillRate;
        s.loadSeconds = 0.5;
        make(s);
        if (c.initialise) initialise();
        sdk->loadInterstitial(c.adUnitId);
        // Without initialisation the failure doesn't wait for loadSeconds, so that case goes
        // straight to the single frame below. The others need 30 frames for their 0.5 s.
        if (c.initialise) {
            frames(29);
            EXPECT_TRUE(events.empty()) << "a load takes loadSeconds";
        }
        frames(1);
        EXPECT_EQ(events, (std::vector<std::string>{c.expected}));
        // The expected text doubles as the answer: "Loaded" occurs only in the success string, as
        // the failures say "LoadFailed".
        EXPECT_EQ(sdk->isInterstitialReady(c.adUnitId), c.expected.find("Loaded") != std::string::npos);
    }
}

TEST_F(SdkFixture, FillDecisionsRepeatForTheSameSeedAndFollowTheRate) {
    // Plays 400 loads on an engine of its own and returns one character for each answer, 1 for a
    // fill and 0 for a failure, so that whole runs can be compared as strings.
    auto outcomes = [](std::uint64_t seed) {
        engine::Engine e;
        SdkSettings s;
        s.fillRate = 0.5;
        s.seed = seed;
        // Zero delays keep the run short, with one frame for each load.
        s.initialiseSeconds = 0;
        s.loadSeconds = 0;
        AdSdk& seeded = AdSdk::install(e, s);
        std::string out;
        Subscription ok = seeded.events().rewardedLoaded.subscribe([&](const std::string&, const AdInfo&) { out += '1'; });
        Subscription no =
            seeded.events().rewardedLoadFailed.subscribe([&](const std::string&, const ErrorInfo&) { out += '0'; });
        seeded.initializeSdk();
        e.runFrame(kFrame);
        for (int i = 0; i < 400; ++i) {
            seeded.loadRewardedAd("unit" + std::to_string(i));
            e.runFrame(kFrame);
        }
        // One more frame leaves room for the last load's answer to be delivered.
        e.runFrame(kFrame);
        return out;
    };
    const std::string a = outcomes(7);
    EXPECT_EQ(a, outcomes(7));
    EXPECT_NE(a, outcomes(8));
    // Each load must be answered exactly once, or the count of fills below would mean little.
    ASSERT_EQ(a.size(), 400u);
    const auto fills = std::count(a.begin(), a.end(), '1');
    // Half of 400 is 200 with a standard deviation of 10, so the bounds allow four deviations
    // either way. The seed is fixed, so the result doesn't vary between runs.
    EXPECT_GT(fills, 160);
    EXPECT_LT(fills, 240);
}

TEST_F(SdkFixture, InterstitialShowsOnceInRealTimeAndClosesAfterItsButtonAppears) {
    SdkSettings s;
    s.interstitialCloseSeconds = 3.0;
    make(s);
    initialise();
    // Nothing has been loaded yet, so showing must fail with an event rather than put up an ad.
    sdk->showInterstitial("unit");
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayFailed unit FullscreenAdNotReady"}));

    sdk->loadInterstitial("unit");
    seconds(s.loadSeconds);
    events.clear();
    owner->time().timeScale = 0.0f;  // the game is paused: the ad's clock is real time
    sdk->showInterstitial("unit");
    EXPECT_FALSE(sdk->isInterstitialReady("unit")) << "a shown ad is used up";
    // The second request comes while the first ad is up, and has to fail without disturbing it.
    sdk->showInterstitial("unit");
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed unit",
                                                "interstitialDisplayFailed unit FullscreenAdAlreadyShowing"}));
    sdk->clickFullscreenAd();
    EXPECT_FALSE(sdk->closeFullscreenAd()) << "no close button yet";
    // One frame has already run since the ad was shown, so three more seconds take it past the 3 s
    // delay.
    seconds(3.0);
    ASSERT_TRUE(sdk->fullscreen());
    EXPECT_TRUE(sdk->fullscreen()->closeAvailable());
    EXPECT_TRUE(sdk->closeFullscreenAd());
    frames(1);
    // The record wasn't cleared after the first check, so the list repeats its two entries and
    // also proves that the refused close left no event behind.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed unit",
                                                "interstitialDisplayFailed unit FullscreenAdAlreadyShowing",
                                                "interstitialClicked unit", "interstitialHidden unit"}));
    EXPECT_FALSE(sdk->fullscreen());
}

TEST_F(SdkFixture, RewardedVideoCountsDownToItsRewardThenCanBeClosed) {
    SdkSettings s;
    s.rewardedSeconds = 5.0;
    s.reward = {"coins", 25};
    make(s);
    initialise();
    sdk->loadRewardedAd("rv");
    seconds(s.loadSeconds);
    events.clear();
    sdk->showRewardedAd("rv");
    seconds(2.0);
    ASSERT_TRUE(sdk->fullscreen());
    // 5 s minus 2 s leaves 3; the tolerance is a little over one frame, about 0.017 s.
    EXPECT_NEAR(sdk->fullscreen()->secondsToReward, 3.0, 0.02);
    EXPECT_FALSE(sdk->closeFullscreenAd());
    seconds(3.0);
    // The reward is granted when the countdown ends, before the ad is closed.
    EXPECT_EQ(events, (std::vector<std::string>{"rewardedDisplayed rv", "rewardedRevenuePaid rv",
                                                "rewardedReceivedReward rv coins 25"}));
    EXPECT_TRUE(sdk->closeFullscreenAd());
    frames(1);
    EXPECT_EQ(events.back(), "rewardedHidden rv");
}

TEST_F(SdkFixture, AutoCloseEndsAFullscreenAdWithNobodyToPressClose) {
    SdkSettings s;
    s.interstitialCloseSeconds = 1.0;
    s.autoCloseSeconds = 2.0;
    make(s);
    initialise();
    sdk->loadInterstitial("unit");
    seconds(s.loadSeconds);
    sdk->showInterstitial("unit");
    // The 2 s of autoCloseSeconds count from when the close button appears, not from the start: 1
    // + 2 = 3 s, so the ad is up at 2.9 s and gone at 3.1 s.
    seconds(2.9);
    EXPECT_TRUE(sdk->fullscreen());
    seconds(0.2);
    EXPECT_FALSE(sdk->fullscreen());
    frames(1);
    EXPECT_EQ(events.back(), "interstitialHidden unit");
}

TEST_F(SdkFixture, BannerAndMRecLoadOnCreationAndAreShownWhereCreated) {
    SdkSettings s;
    make(s);
    initialise();
    sdk->createBanner("b", AdAnchor::TopCenter);
    sdk->setBannerBackgroundColor("b", {0.5f, 0.5f, 0.5f, 1.0f});
    sdk->createMRec("m", AdAnchor::CenterLeft);
    sdk->createMRec("", AdAnchor::Centered);
    sdk->createBanner("gone", AdAnchor::BottomCenter);
    // Destroyed while its load is still running, so the list below must not mention it.
    sdk->destroyBanner("gone");
    sdk->showBanner("b");
    seconds(s.loadSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded b", "mRecLoaded m", "mRecLoadFailed  InvalidAdUnitId"}))
        << "a destroyed banner's load ends without an event";
    const AdSdk::AdView* b = sdk->adView(AdFormat::Banner, "b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->visible && b->loaded);
    EXPECT_EQ(b->anchor, AdAnchor::TopCenter);
    EXPECT_EQ(b->background, Color(0.5f, 0.5f, 0.5f, 1.0f));
    const AdSdk::AdView* m = sdk->adView(AdFormat::MRec, "m");
    ASSERT_TRUE(m);
    // Loading and showing are separate: this view has loaded, but showMRec was never called for
    // it.
    EXPECT_FALSE(m->visible);
    EXPECT_EQ(m->anchor, AdAnchor::CenterLeft);
    sdk->hideBanner("b");
    // A hidden banner keeps its view and is only marked invisible, whereas a destroyed one has no
    // view at all.
    EXPECT_FALSE(sdk->adView(AdFormat::Banner, "b")->visible);
    EXPECT_FALSE(sdk->adView(AdFormat::Banner, "gone"));
}

TEST_F(SdkFixture, EventsPostedFromAnotherThreadRunOnlyWhenTheFrameLoopDrains) {
    make();
    std::thread::id ranOn;
    // Joining before the checks means the post has finished, so an empty ranOn shows that the
    // event is waiting in the queue and not that the thread was late.
    std::thread([&] { sdk->post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    EXPECT_EQ(sdk->queuedEvents(), 1u);
    EXPECT_EQ(ranOn, std::thread::id());
    frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SdkFixture, TheSdkKeyIsNeverWritten) {
    // Capturing starts before the SDK is installed, so lines logged during installation are
    // searched as well.
    engine::LogCapture log;
    make();
    const std::string key(86, 'k');
    sdk->setSdkKey(key);
    sdk->initializeSdk();
    seconds(1);
    // The SDK must still hold the key; otherwise its absence from the journal and log would prove
    // nothing.
    EXPECT_TRUE(sdk->sdkKeyIs(key));
    for (const std::string& entry : sdk->journal()) EXPECT_EQ(entry.find(key), std::string::npos);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(key), std::string::npos);
}

}  // namespace
