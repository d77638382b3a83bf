// The ad SDK's event handlers. Their lines go through AdsManager::Logs and name the event, never
// an ad unit identifier; only the registration and the two load-failure lines are always written.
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

AdsManager& AdEventRelay::ads() const { return AdsManager::instance(engine()); }

double AdEventRelay::retryDelay(std::int32_t attempt) { return std::pow(2.0, std::min(6, attempt)); }

void AdEventRelay::onEnable() {
    if (object().destroyRequested()) return;  // a second service object, about to go
    engine::debugLog("AdEventRelay: custom ad events registered");
    auto* sdk = engine::ads::AdSdk::of(engine());
    if (!sdk) return;
    engine::ads::AdEvents& e = sdk->events();
    subscriptions_.clear();
    subscriptions_.push_back(e.sdkInitialized.subscribe([this](auto& c) { OnSdkInitializedEvent(c); }));
    subscriptions_.push_back(e.bannerLoaded.subscribe([this](auto& id, auto& i) { On_Banner_AdLoadedEvent(id, i); }));
    subscriptions_.push_back(
        e.bannerLoadFailed.subscribe([this](auto& id, auto& err) { On_Banner_AdLoadedFailedEvent(id, err); }));
    subscriptions_.push_back(e.mRecLoaded.subscribe([this](auto& id, auto& i) { On_mRecBanner_AdLoadedEvent(id, i); }));
    subscriptions_.push_back(
        e.mRecLoadFailed.subscribe([this](auto& id, auto& err) { On_mRecBanner_AdLoadedFailedEvent(id, err); }));
    subscriptions_.push_back(
        e.interstitialLoaded.subscribe([this](auto& id, auto& i) { OnInterstitialLoadedEvent(id, i); }));
    subscriptions_.push_back(
        e.interstitialLoadFailed.subscribe([this](auto& id, auto& err) { OnInterstitialLoadFailedEvent(id, err); }));
    subscriptions_.push_back(
        e.interstitialDisplayed.subscribe([this](auto& id, auto& i) { OnInterstitialDisplayedEvent(id, i); }));
    subscriptions_.push_back(
        e.interstitialClicked.subscribe([this](auto& id, auto& i) { OnInterstitialClickedEvent(id, i); }));
    subscriptions_.push_back(
        e.interstitialHidden.subscribe([this](auto& id, auto& i) { OnInterstitialHiddenEvent(id, i); }));
    subscriptions_.push_back(e.interstitialDisplayFailed.subscribe(
        [this](auto& id, auto& err, auto& i) { OnInterstitialAdFailedToDisplayEvent(id, err, i); }));
    subscriptions_.push_back(e.rewardedLoaded.subscribe([this](auto& id, auto& i) { OnRewardedAdLoadedEvent(id, i); }));
    subscriptions_.push_back(
        e.rewardedLoadFailed.subscribe([this](auto& id, auto& err) { OnRewardedAdLoadFailedEvent(id, err); }));
    subscriptions_.push_back(
        e.rewardedDisplayed.subscribe([this](auto& id, auto& i) { OnRewardedAdDisplayedEvent(id, i); }));
    subscriptions_.push_back(
        e.rewardedClicked.subscribe([this](auto& id, auto& i) { OnRewardedAdClickedEvent(id, i); }));
    subscriptions_.push_back(
        e.rewardedRevenuePaid.subscribe([this](auto& id, auto& i) { OnRewardedAdRevenuePaidEvent(id, i); }));
    subscriptions_.push_back(
        e.rewardedHidden.subscribe([this](auto& id, auto& i) { OnRewardedAdHiddenEvent(id, i); }));
    subscriptions_.push_back(e.rewardedDisplayFailed.subscribe(
        [this](auto& id, auto& err, auto& i) { OnRewardedAdFailedToDisplayEvent(id, err, i); }));
    subscriptions_.push_back(e.rewardedReceivedReward.subscribe(
        [this](auto& id, auto& r, auto& i) { OnRewardedAdReceivedRewardEvent(id, r, i); }));
}

void AdEventRelay::onDisable() { subscriptions_.clear(); }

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
    const bool rulesApply = configuration.consentDialogState == engine::ads::ConsentDialogState::Applies;
    if (rulesApply || service.ForceUseGDPRDialoge) {
        if (sdk->hasUserConsent()) sdk->setHasUserConsent(true);
        else sdk->showConsentDialog();
    } else {
        sdk->setHasUserConsent(true);
    }
    sdk->setIsAgeRestrictedUser(sdk->isAgeRestrictedUser());
    // An open consent dialog does not hold the first requests back.
    service.Initialize_Banner();
    service.InitializeMRecAds();
    service.Request_Interstitial();
    service.RequestRewardedVideo();
}

void AdEventRelay::On_Banner_AdLoadedEvent(const std::string&, const AdInfo&) { ads().Logs("Ad SDK: banner loaded"); }

void AdEventRelay::On_Banner_AdLoadedFailedEvent(const std::string&, const ErrorInfo& error) {
    ads().Logs("Ad SDK: banner failed to load: " + error.message);
}

void AdEventRelay::On_mRecBanner_AdLoadedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: banner loaded");
}

void AdEventRelay::On_mRecBanner_AdLoadedFailedEvent(const std::string&, const ErrorInfo& error) {
    ads().Logs("Ad SDK: banner failed to load: " + error.message);
}

void AdEventRelay::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial loaded");
    interstitialRetryAttempt = 0;
}

void AdEventRelay::OnInterstitialLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    ++interstitialRetryAttempt;
    const double delay = retryDelay(interstitialRetryAttempt);
    engine::debugLog("Interstitial failed to load with error code: " +
                     std::string(engine::ads::errorCodeName(error.code)));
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
    ads().Request_Interstitial();
}

void AdEventRelay::OnInterstitialAdFailedToDisplayEvent(const std::string&, const ErrorInfo&, const AdInfo&) {
    ads().Logs("Ad SDK: interstitial failed to display");
    ads().Request_Interstitial();
}

void AdEventRelay::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video loaded");
    rewardedRetryAttempt = 0;
}

void AdEventRelay::OnRewardedAdLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    ads().Logs("Ad SDK: rewarded video failed to load");
    ++rewardedRetryAttempt;
    const double delay = retryDelay(rewardedRetryAttempt);
    engine::debugLog("Rewarded ad failed to load with error code: " +
                     std::string(engine::ads::errorCodeName(error.code)));
    invoke("requestRewardedVideo", static_cast<float>(delay), [this] { requestRewardedVideo(); });
}

void AdEventRelay::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video displayed");
}

void AdEventRelay::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video clicked");
}

void AdEventRelay::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video revenue paid");
}

void AdEventRelay::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video hidden");
    ads().RequestRewardedVideo();
}

void AdEventRelay::OnRewardedAdFailedToDisplayEvent(const std::string&, const ErrorInfo&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video failed to display");
    ads().RequestRewardedVideo();
}

void AdEventRelay::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::ads::Reward&, const AdInfo&) {
    ads().Logs("Ad SDK: rewarded video reward received");
    if (AdsManager::RewardedVideoComplete.empty()) return;
    ads().Logs("Ad SDK: rewarded video complete event called");
    const auto callbacks = AdsManager::RewardedVideoComplete;  // a callback may change the list
    for (const auto& callback : callbacks) callback(true);
}

}  // namespace game
