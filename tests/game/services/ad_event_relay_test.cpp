// The ad event relay: consent at start-up, the back-off schedule and its reset, independent
// counters, subscriptions after switching off and on, what reaches the log, and the reward.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/pause.h"
#include "engine/log.h"
#include "service_fixture.h"

namespace {
using namespace servicestest;
using engine::ads::ConsentDialogState;
using game::AdsManager;

using RelayTest = ServiceFixture;

// Runs the ad event relay against a simulated SDK and checks it from three sides: the SDK's
// journal of calls, the captured log and the relay's own retry counters. Time passes only when a
// test runs frames, so start-up, loads and retry waits happen at known moments. The consent test
// goes through a table of cases, the back-off tests make loads fail at once and measure the time
// between failures, and the later tests switch the relay off and on, call its handlers directly or
// play a rewarded video to its end.
struct ConsentCase {
    ConsentDialogState state;
    bool forced;
    bool consentGiven;
    bool expectFlagSet;  // "setHasUserConsent true" called
    bool expectDialog;
};

TEST_F(RelayTest, ConsentAtInitialisation) {
    // Each row expects either the flag or the dialog. Consent already given sets the flag whatever
    // the rest says. Without it, the dialog comes up if the state is Applies or the setting forces
    // it; otherwise the flag is set with no question asked.
    const std::vector<ConsentCase> cases = {
        {ConsentDialogState::Applies, false, true, true, false},
        {ConsentDialogState::Applies, false, false, false, true},
        {ConsentDialogState::DoesNotApply, false, false, true, false},
        {ConsentDialogState::Unknown, false, false, true, false},
        {ConsentDialogState::DoesNotApply, true, false, false, true},
        {ConsentDialogState::Unknown, true, true, true, false},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(std::string(engine::ads::consentDialogStateName(c.state)) + (c.forced ? " forced" : "") +
                     (c.consentGiven ? " given" : ""));
        // A new engine for each case, so that the journal counts of 0 or 1 below belong to that
        // case alone.
        engine = std::make_unique<engine::Engine>();
        game::AdsManagerSettings s = testAdsSettings();
        s.ForceUseGDPRDialoge = c.forced;
        engine::ads::SdkSettings k;
        k.consentDialogState = c.state;
        k.userConsent = c.consentGiven;
        k.ageRestricted = true;
        makeService(s, k);
        seconds(0.5);
        EXPECT_EQ(journalCount("setHasUserConsent true"), c.expectFlagSet ? 1u : 0u);
        EXPECT_EQ(journalCount("showConsentDialog"), c.expectDialog ? 1u : 0u);
        EXPECT_EQ(sdk->consentDialogShowing(), c.expectDialog);
        // Age restriction is passed back as the SDK reports it, and the first ads follow at once.
        const auto& j = sdk->journal();
        // Gives the position of the first matching entry, or the journal's size if there is none.
        auto at = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
        const auto age = at("setIsAgeRestrictedUser true");
        ASSERT_LT(static_cast<size_t>(age), j.size());
        EXPECT_LT(age, at("createBanner banner-unit TopCenter"));
        EXPECT_LT(at("createBanner banner-unit TopCenter"), at("createMRec mrec-unit CenterLeft"));
        EXPECT_LT(at("createMRec mrec-unit CenterLeft"), at("loadInterstitial interstitial-unit"));
        EXPECT_LT(at("loadInterstitial interstitial-unit"), at("loadRewardedAd rewarded-unit"));
        // A missing entry sits at the journal's size, so this last bound, together with the rising
        // chain above it, proves that all of the calls were made as well as their order.
        EXPECT_LT(at("loadRewardedAd rewarded-unit"), static_cast<std::ptrdiff_t>(j.size()));
    }
}

// Game times at which the SDK reported failed interstitial loads.
struct BackoffFixture : ServiceFixture {
    std::vector<double> failures;
    // Kept as a member so that it lasts through the test body; the handler writes into this
    // fixture.
    engine::Subscription watch;
    void SetUp() override {
        ServiceFixture::SetUp();
        engine::ads::SdkSettings k;
        // Loads take no time and find no ad, so a request fails at once and the gap between two
        // failures is the retry wait alone.
        k.loadSeconds = 0.0;
        k.fillRate = 0.0;
        makeService(testAdsSettings(), k);
        watch = sdk->events().interstitialLoadFailed.subscribe(
            [this](const std::string&, const engine::ads::ErrorInfo&) { failures.push_back(engine->time().time); });
    }
    std::vector<double> gaps() const {
        std::vector<double> out;
        // Starting at 1 gives one gap fewer than there are failures, and none for an empty list.
        for (size_t i = 1; i < failures.size(); ++i) out.push_back(failures[i] - failures[i - 1]);
        return out;
    }
    void expectGaps(const std::vector<double>& expected) {
        const auto got = gaps();
        // Stops before the index loop can run past the shorter list. It leaves only this helper;
        // the calling test goes on.
        ASSERT_EQ(got.size(), expected.size());
        // Retries fire on frame boundaries, so a wait may be off by about a frame.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1.5 * kFrame) << "gap " << i;
    }
};

TEST_F(BackoffFixture, RetriesWaitTwoFourEightUpToSixtyFourThenResetOnSuccess) {
    engine::LogCapture log;
    // The waits add up to 190 s, with half a second before for initialisation and half a second
    // after. That makes eight failures and the seven gaps below.
    seconds(0.5 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 0.5);
    expectGaps({2, 4, 8, 16, 32, 64, 64});
    // The counter goes on to 8 although the wait stopped growing at 64 s.
    EXPECT_EQ(relay().interstitialRetryAttempt, 8);
    EXPECT_EQ(log.count("Interstitial failed to load with error code: NoFill"), 8u);

    sdk->setFillRate(1.0);  // the next retry loads
    // Just longer than the 64 s wait still pending from the eighth failure.
    seconds(64.5);
    EXPECT_EQ(relay().interstitialRetryAttempt, 0);
    // The loaded interstitial can still be shown, but the load that follows the failed display
    // finds nothing. That is the first failure after the reset, and the retry 2 s later is the
    // second. A third would come 4 s after that, outside the 2.5 s run below.
    sdk->setFillRate(0.0);
    failures.clear();
    sdk->showInterstitial("interstitial-unit");
    seconds(0.2);  // shown; nobody closes it, so ask again through a failed display
    sdk->showInterstitial("interstitial-unit");
    seconds(2.5);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NEAR(failures[1] - failures[0], 2.0, 1.5 * kFrame) << "the first failure after a success waits 2 s";
}

TEST_F(BackoffFixture, ARetryWaitsInGameTime) {
    seconds(0.3);
    ASSERT_EQ(failures.size(), 1u);
    game::Pause::pause(*engine, game::PauseReason::PauseDialog);
    // Ten seconds would be far more than the 2 s wait if the pause did not stop it.
    seconds(10);
    EXPECT_EQ(failures.size(), 1u);
    game::Pause::resume(*engine);
    // Enough for the whole first wait, but too short for the 4 s wait after the second failure.
    seconds(2.1);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(RelayTest, InterstitialAndRewardedCountersAreIndependent) {
    game::AdsManagerSettings s = testAdsSettings();
    s.interstitialAdUnitId = "";  // always fails
    engine::ads::SdkSettings k;
    k.loadSeconds = 0.0;
    makeService(s, k);
    // Interstitial loads fail just after initialisation, then 2 s and 4 s later: three attempts in
    // 7 s. The next one is 8 s away, so the count is still 3 at the end of the test.
    seconds(0.5 + 2 + 4 + 0.5);
    EXPECT_EQ(relay().interstitialRetryAttempt, 3);
    EXPECT_EQ(relay().rewardedRetryAttempt, 0);
    sdk->setFillRate(0.0);
    sdk->showRewardedAd("rewarded-unit");  // shown; a second show fails to display and reloads
    seconds(0.1);
    sdk->showRewardedAd("rewarded-unit");
    // Shorter than the 2 s retry wait, so just the one failed reload is counted.
    seconds(0.5);
    EXPECT_EQ(relay().rewardedRetryAttempt, 1);
    EXPECT_EQ(relay().interstitialRetryAttempt, 3);
}

TEST_F(RelayTest, SwitchingOffAndOnLeavesExactlyOneSubscriptionPerEvent) {
    makeService();
    const std::vector<size_t> one(engine::ads::AdEvents::kCount, 1), none(engine::ads::AdEvents::kCount, 0);
    EXPECT_EQ(sdk->events().subscriberCounts(), one);
    // Two rounds, so that a subscription left behind or added twice would show up in the counts.
    for (int round = 0; round < 2; ++round) {
        relay().setEnabled(false);
        EXPECT_EQ(sdk->events().subscriberCounts(), none);
        relay().setEnabled(true);
        EXPECT_EQ(sdk->events().subscriberCounts(), one);
    }
    // Switched on before any frame has run, so initialisation and the first load are written to
    // the log. A doubled subscription would write their lines twice.
    AdsManager::Instance->debugLogEnable = true;
    engine::LogCapture log;
    seconds(1);
    EXPECT_EQ(log.count("Ad SDK: initialised"), 1u);
    EXPECT_EQ(log.count("Ad SDK: interstitial loaded"), 1u);
}

TEST_F(RelayTest, TheRegistrationLineIsWrittenOnlyWhenThereIsAnSdkToListenTo) {
    engine::LogCapture log;
    game::registerAdsManagerTemplate(*engine, testAdsSettings());
    // No SDK is installed on this engine, yet the service is still created.
    AdsManager::instance(*engine);  // a run without ads
    EXPECT_EQ(log.count("AdEventRelay: custom ad events registered"), 0u);
}

TEST_F(RelayTest, WithDebugLogOffOnlyRegistrationAndLoadFailuresAreWritten) {
    engine::LogCapture log;
    makeService();
    // Too short for the SDK to initialise, so the lines below come from the direct calls and not
    // from SDK events.
    seconds(0.1);
    game::AdEventRelay& r = relay();
    const engine::ads::AdInfo info;
    const engine::ads::ErrorInfo error{engine::ads::ErrorCode::NoFill, "no ad"};
    const engine::ads::Reward reward{"coins", 1};
    // With a listener present, the reward handler also takes its path for raising the completion
    // event.
    auto listening = AdsManager::Instance->RewardedVideoComplete.subscribe([](bool) {});
    auto all = [&] {
        r.OnSdkInitializedEvent({ConsentDialogState::DoesNotApply});
        r.On_Banner_AdLoadedEvent("u", info);
        r.On_Banner_AdLoadedFailedEvent("u", error);
        r.On_mRecBanner_AdLoadedEvent("u", info);
        r.On_mRecBanner_AdLoadedFailedEvent("u", error);
        r.OnInterstitialLoadedEvent("u", info);
        r.OnInterstitialLoadFailedEvent("u", error);
        r.OnInterstitialDisplayedEvent("u", info);
        r.OnInterstitialClickedEvent("u", info);
        r.OnInterstitialHiddenEvent("u", info);
        r.OnInterstitialAdFailedToDisplayEvent("u", error, info);
        r.OnRewardedAdLoadedEvent("u", info);
        r.OnRewardedAdLoadFailedEvent("u", error);
        r.OnRewardedAdDisplayedEvent("u", info);
        r.OnRewardedAdClickedEvent("u", info);
        r.OnRewardedAdRevenuePaidEvent("u", info);
        r.OnRewardedAdHiddenEvent("u", info);
        r.OnRewardedAdFailedToDisplayEvent("u", error, info);
        r.OnRewardedAdReceivedRewardEvent("u", reward, info);
    };
    all();
    // The whole log is compared, so one extra line from any handler fails the test. The first line
    // dates from makeService.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"AdEventRelay: custom ad events registered",
                                                     "Interstitial failed to load with error code: NoFill",
                                                     "Rewarded ad failed to load with error code: NoFill"}));
    log.clear();
    AdsManager::Instance->debugLogEnable = true;
    all();
    // The helper makes 19 handler calls, so this asks for at least 20 lines in total.
    EXPECT_GT(log.lines().size(), 19u) << "every handler writes through Logs once it is on";
}

TEST_F(RelayTest, TheRewardReachesEveryCallbackOrOnlyWritesItsFirstLine) {
    game::AdsManagerSettings s = testAdsSettings();
    s.debugLogEnable = true;
    makeService(s);
    seconds(1);
    engine::LogCapture log;
    sdk->showRewardedAd("rewarded-unit");
    // Runs just past the video's length, when the reward is due. Nobody has subscribed yet, so the
    // completion line must be absent.
    seconds(sdk->settings().rewardedSeconds + 0.1);
    EXPECT_EQ(log.count("Ad SDK: rewarded video reward received: rewarded-unit"), 1u);
    EXPECT_EQ(log.count("Ad SDK: rewarded video complete event called"), 0u);

    std::vector<bool> got;
    engine::Event<bool>& complete = AdsManager::Instance->RewardedVideoComplete;
    auto first = complete.subscribe([&](bool v) { got.push_back(v); });
    auto second = complete.subscribe([&](bool v) { got.push_back(v); });
    // The first video stays up until it is closed, and only then can the second be shown.
    ASSERT_TRUE(sdk->closeFullscreenAd());
    seconds(1);  // closed: the relay asked for the next video
    sdk->showRewardedAd("rewarded-unit");
    seconds(sdk->settings().rewardedSeconds + 0.1);
    // One line for two listeners: the event is raised once and reaches both.
    EXPECT_EQ(log.count("Ad SDK: rewarded video complete event called"), 1u);
    EXPECT_EQ(got, (std::vector<bool>{true, true}));
}

}  // namespace
