// The ad SDK's event handlers. Their lines go through AdsManager::Logs and name the event; the
// banner, MRec and rewarded-video lines end with the ad unit id (a public identifier, shipped in
// every copy of the app), and nothing writes the SDK key. Only the registration and the two
// load-failure lines are always written.
#include "services/AdEventRelay.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_sdk.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "services/AdsManager.h"

namespace game {

using engine::ads::AdInfo;
using engine::ads::ErrorInfo;

// Listens to the ad SDK while enabled and answers its events with log lines, new requests and the
// reward signal. Initialisation settles consent and then starts the first request of each ad kind
// through AdsManager. From there interstitials and rewarded videos each run in a circle: a load
// failure schedules a retry after a growing delay, a successful load resets that delay, and
// closing the ad or failing to show it asks for the next one. The two kinds count their failures
// separately.
AdsManager& AdEventRelay::ads() const { return AdsManager::instance(engine()); }

// Doubles with each failure in a row and stops growing at the sixth: attempts 1, 2, 3 give 2, 4,
// 8, and 6 or more give 64.
double AdEventRelay::retryDelay(std::int32_t attempt) { return std::pow(2.0, std::min(6, attempt)); }

void AdEventRelay::onEnable() {
    if (object().destroyRequested()) return;  // a second service object, about to go
    auto* sdk = engine::ads::AdSdk::of(engine());
    if (!sdk) return;  // a run without ads: nothing to listen to, and nothing to claim
    engine::debugLog("AdEventRelay: custom ad events registered");
    engine::ads::AdEvents& e = sdk->events();
    // Dropping the old subscriptions first keeps a second enable from leaving two handlers on one
    // event, which would log twice and request twice.
    subscriptions_.clear();
    // Each handler captures this, so none may outlive the component; keeping them all in
    // subscriptions_ lets onDisable end them in one go.
    subscriptions_.add(e.sdkInitialized.subscribe([this](auto& c) { OnSdkInitializedEvent(c); }));
    subscriptions_.add(e.bannerLoaded.subscribe([this](auto& id, auto& i) { On_Banner_AdLoadedEvent(id, i); }));
    subscriptions_.add(
        e.bannerLoadFailed.subscribe([this](auto& id, auto& err) { On_Banner_AdLoadedFailedEvent(id, err); }));
    subscriptions_.add(e.mRecLoaded.subscribe([this](auto& id, auto& i) { On_mRecBanner_AdLoadedEvent(id, i); }));
    subscriptions_.add(
        e.mRecLoadFailed.subscribe([this](auto& id, auto& err) { On_mRecBanner_AdLoadedFailedEvent(id, err); }));
    subscriptions_.add(
        e.interstitialLoaded.subscribe([this](auto& id, auto& i) { OnInterstitialLoadedEvent(id, i); }));
    subscriptions_.add(
        e.interstitialLoadFailed.subscribe([this](auto& id, auto& err) { OnInterstitialLoadFailedEvent(id, err); }));
    subscriptions_.add(
        e.interstitialDisplayed.subscribe([this](auto& id, auto& i) { OnInterstitialDisplayedEvent(id, i); }));
    subscriptions_.add(
        e.interstitialClicked.subscribe([this](auto& id, auto& i) { OnInterstitialClickedEvent(id, i); }));
    subscriptions_.add(
        e.interstitialHidden.subscribe([this](auto& id, auto& i) { OnInterstitialHiddenEvent(id, i); }));
    subscriptions_.add(e.interstitialDisplayFailed.subscribe(
        [this](auto& id, auto& err, auto& i) { OnInterstitialAdFailedToDisplayEvent(id, err, i); }));
    subscriptions_.add(e.rewardedLoaded.subscribe([this](auto& id, auto& i) { OnRewardedAdLoadedEvent(id, i); }));
    subscriptions_.add(
        e.rewardedLoadFailed.subscribe([this](auto& id, auto& err) { OnRewardedAdLoadFailedEvent(id, err); }));
    subscriptions_.add(
        e.rewardedDisplayed.subscribe([this](auto& id, auto& i) { OnRewardedAdDisplayedEvent(id, i); }));
    subscriptions_.add(
        e.rewardedClicked.subscribe([this](auto& id, auto& i) { OnRewardedAdClickedEvent(id, i); }));
    subscriptions_.add(
        e.rewardedRevenuePaid.subscribe([this](auto& id, auto& i) { OnRewardedAdRevenuePaidEvent(id, i); }));
    subscriptions_.add(
        e.rewardedHidden.subscribe([this](auto& id, auto& i) { OnRewardedAdHiddenEvent(id, i); }));
    subscriptions_.add(e.rewardedDisplayFailed.subscribe(
        [this](auto& id, auto& err, auto& i) { OnRewardedAdFailedToDisplayEvent(id, err, i); }));
    subscriptions_.add(e.rewardedReceivedReward.subscribe(
        [this](auto& id, auto& r, auto& i) { OnRewardedAdReceivedRewardEvent(id, r, i); }));
}

// Without this the SDK would go on calling handlers of a disabled or destroyed relay.
void AdEventRelay::onDisable() { subscriptions_.clear(); }

// The target of the delayed retry. It looks the SDK up again and does nothing if there is none,
// and it takes the ad unit id at the time of the retry, not of the failure.
void AdEventRelay::requestInterstital() {
    if (auto* sdk = engine::ads::AdSdk::of(engine())) sdk->loadInterstitial(ads().interstitialAdUnitId);
}

void AdEventRelay::requestRewardedVideo() {
    if (auto* sdk = engine::ads::AdSdk::of(engine())) sdk->loadRewardedAd(ads().rewardedAdUnitId);
}

void AdEventRelay::OnSdkInitializedEvent(const engine::ads::SdkConfiguration& configuration) {
    AdsManager& service = ads();
    service.Logs("Ad SDK: initialised");
    auto* sdk = engine::ads::AdSdk::of(engine());
    // Only an explicit Applies counts. Any other state is treated as if no consent rules held,
    // unless ForceUseGDPRDialoge is set.
    const bool rulesApply = configuration.consentDialogState == engine::ads::ConsentDialogState::Applies;
    if (rulesApply || service.ForceUseGDPRDialoge) {
        // Consent that is already there is passed on again, so the player is asked only when it is
        // missing.
        if (sdk->hasUserConsent()) sdk->setHasUserConsent(true);
        else sdk->showConsentDialog();
    } else {
        sdk->setHasUserConsent(true);
    }
    // Hands the SDK back the value it already reports, so the flag is set explicitly without being
    // changed.
    sdk->setIsAgeRestrictedUser(sdk->isAgeRestrictedUser());
    // An open consent dialog does not hold the first requests back.
    service.Initialize_Banner();
    service.InitializeMRecAds();
    service.Request_Interstitial();
    service.RequestRewardedVideo();
}

void AdEventRelay::On_Banner_AdLoadedEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: banner loaded: " + adUnitId);
}

// A failed banner is only logged; unlike the full-screen ads, no retry is scheduled from here.
void AdEventRelay::On_Banner_AdLoadedFailedEvent(const std::string&, const ErrorInfo& error) {
    ads().Logs("Ad SDK: banner failed to load: " + error.message);
}

// The MRec lines use the same words as the banner's, so in the log only the ad unit id tells the
// two apart.
void AdEventRelay::On_mRecBanner_AdLoadedEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: banner loaded: " + adUnitId);
}

void AdEventRelay::On_mRecBanner_AdLoadedFailedEvent(const std::string&, const ErrorInfo& error) {
    ads().Logs("Ad SDK: banner failed to load: " + error.message);
}

void AdEventRelay::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial loaded");
    // The next failure starts again with the shortest delay.
    interstitialRetryAttempt = 0;
}

void AdEventRelay::OnInterstitialLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    // Counted before the delay is worked out, so the first failure waits 2 and not 1.
    ++interstitialRetryAttempt;
    const double delay = retryDelay(interstitialRetryAttempt);
    engine::debugLog("Interstitial failed to load with error code: " +
                     std::string(engine::ads::errorCodeName(error.code)));
    // The delays are powers of two up to 64, so the cast to float loses nothing.
    invoke("requestInterstital", static_cast<float>(delay), [this] { requestInterstital(); });
}

void AdEventRelay::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial displayed");
}

void AdEventRelay::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial clicked");
}

void AdEventRelay::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial hidden");
    // An interstitial is used up once shown, so the next is fetched now to be ready for the
    // following break.
    ads().Request_Interstitial();
}

// Asks for a new ad at once, with no delay and without touching the retry count, which is for load
// failures only.
void AdEventRelay::OnInterstitialAdFailedToDisplayEvent(const std::string&, const ErrorInfo&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial failed to display");
    ads().Request_Interstitial();
}

void AdEventRelay::OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video loaded: " + adUnitId);
    rewardedRetryAttempt = 0;
}

// Works like the interstitial's failure handler but on its own counter, so trouble with one kind
// does not slow down the other.
void AdEventRelay::OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& error) {
    ads().Logs("Ad SDK: rewarded video failed to load: " + adUnitId);
    ++rewardedRetryAttempt;
    const double delay = retryDelay(rewardedRetryAttempt);
    engine::debugLog("Rewarded ad failed to load with error code: " +
                     std::string(engine::ads::errorCodeName(error.code)));
    invoke("requestRewardedVideo", static_cast<float>(delay), [this] { requestRewardedVideo(); });
}

void AdEventRelay::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video displayed: " + adUnitId);
}

void AdEventRelay::OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video clicked: " + adUnitId);
}

void AdEventRelay::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video revenue paid: " + adUnitId);
}

// Closing the video only fetches the next one. Whether the player earned anything is decided by
// the separate reward event.
void AdEventRelay::OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video hidden: " + adUnitId);
    ads().RequestRewardedVideo();
}

void AdEventRelay::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ErrorInfo&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video failed to display: " + adUnitId);
    ads().RequestRewardedVideo();
}

// Passes on only the fact that a reward was earned; the SDK's reward details are not used, so the
// subscribers decide what the player gets.
void AdEventRelay::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::ads::Reward&,
                                                   const AdInfo&) {
    AdsManager& service = ads();
    service.Logs("Ad SDK: rewarded video reward received: " + adUnitId);
    // With nobody listening it stops here, so the "complete event called" line shows that there
    // was at least one subscriber.
    if (service.RewardedVideoComplete.subscriberCount() == 0) return;
    service.Logs("Ad SDK: rewarded video complete event called");
    service.RewardedVideoComplete.raise(true);
}

}  // namespace game
