// The ad placement service: requests to the ad SDK, the loading-ad overlay before an interstitial,
// the outbound links and the level events for analytics. The SDK's answers go to AdEventRelay.
#include "services/AdsManager.h"

#include "ads/ad_sdk.h"
#include "analytics/analytics.h"
#include "core/pause.h"
#include "core/progress_rules.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "services/service_templates.h"

namespace game {

void AdsManager::registerDefaultTemplate(engine::Engine& engine) {
    registerAdsManagerTemplate(engine, AdsManagerSettings{});
}

void AdsManager::awake() {
    claimInstance();
    progress::applyAdServiceFirstValues(settings());
}

void AdsManager::start() {
    if (Instance != this) return;  // a second copy, gone at the end of this frame
    InitAds();
    // Only the loading scene hands over to the next one: a service first asked for in a later
    // scene (a run that skipped scene 0) must not move the player on by itself.
    if (engine().activeSceneIndex() == 0) invoke("LoadNextScene", sceneLoadDelayTime, [this] { LoadNextScene(); });
}

void AdsManager::onDestroy() { releaseInstance(); }

engine::ads::AdSdk* AdsManager::sdk() const { return engine::ads::AdSdk::of(engine()); }

bool AdsManager::fullscreenAdShowing() const {
    if (loading_AdCanvas && loading_AdCanvas->activeSelf()) return true;
    auto* s = sdk();
    return s && s->fullscreen().has_value();
}

void AdsManager::Logs(std::string_view log) {
    if (debugLogEnable) engine::debugLog(log);
}

void AdsManager::InitAds() {
    Logs("Ad SDK: InitAds, setting the SDK key and starting initialisation");
    if (auto* s = sdk()) {
        s->setSdkKey(sdkKey);
        s->initializeSdk();
    }
}

void AdsManager::Initialize_Banner() {
    Logs("Ad SDK: Initialize_Banner");
    if (auto* s = sdk()) {
        s->createBanner(bannerAdUnitId, bannerPosition);
        s->setBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
        s->setBannerBackgroundColor(bannerAdUnitId, engine::ads::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
}

void AdsManager::ShowBanner() {
    Logs("Ad SDK: ShowBanner");
    if (auto* s = sdk()) s->showBanner(bannerAdUnitId);
}

void AdsManager::HideBanner() {
    Logs("Ad SDK: HideBanner");
    if (auto* s = sdk()) s->hideBanner(bannerAdUnitId);
}

void AdsManager::InitializeMRecAds() {
    Logs("Ad SDK: InitializeMRecAds");
    if (auto* s = sdk()) s->createMRec(mRecAdUnitId, mRecPosition);
}

void AdsManager::Show_mRecBanner() {
    Logs("Ad SDK: Show_mRecBanner");
    if (auto* s = sdk()) s->showMRec(mRecAdUnitId);
}

void AdsManager::Hide_mRecBanner() {
    Logs("Ad SDK: Hide_mRecBanner");
    if (auto* s = sdk()) s->hideMRec(mRecAdUnitId);
}

void AdsManager::Request_Interstitial() {
    Logs("Ad SDK: Request_Interstitial");
    if (auto* s = sdk()) s->loadInterstitial(interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    Logs("Ad SDK: ShowInterstitial");
    auto* s = sdk();
    if (!s || !s->isInterstitialReady(interstitialAdUnitId)) return;  // reloading is the relay's business
    startRoutine(showHide_Loading_Ad_Canvas());
}

engine::Routine AdsManager::showHide_Loading_Ad_Canvas() {
    loading_AdCanvas->setActive(true);
    // Real time: on a level failure the game freezes the time scale right after asking for the ad.
    co_await engine::waitRealtime(1.5);
    loading_AdCanvas->setActive(false);
    if (auto* s = sdk()) s->showInterstitial(interstitialAdUnitId, "", "");
}

void AdsManager::RequestRewardedVideo() {
    Logs("Ad SDK: RequestRewardedVideo");
    if (auto* s = sdk()) s->loadRewardedAd(rewardedAdUnitId);
}

void AdsManager::ShowRewardedVideo() {
    Logs("Ad SDK: ShowRewardedVideo");
    auto* s = sdk();
    if (s && s->isRewardedAdReady(rewardedAdUnitId)) s->showRewardedAd(rewardedAdUnitId, "", "");
}

bool AdsManager::CheckRewardedVideoIsAvailable() {
    Logs("Ad SDK: CheckRewardedVideoIsAvailable");
    auto* s = sdk();
    return s && s->isRewardedAdReady(rewardedAdUnitId);
}

void AdsManager::DestroyAllAds() {
    Logs("Destroy All Ads");
    if (auto* s = sdk()) {
        s->destroyBanner(bannerAdUnitId);
        s->destroyMRec(mRecAdUnitId);
    }
}

void AdsManager::LoadNextScene() { Pause::loadScene(engine(), engine().activeSceneIndex() + 1); }

void AdsManager::RateUs() { platform().openLink(rateUsLink); }
void AdsManager::MoreApps() { platform().openLink(moreAppsLink); }
void AdsManager::PrivacyPolicy() { platform().openLink(PrivacyPloicyURL); }

void AdsManager::Analytics_levelStart(int levelnum) {
    if (auto* a = engine::analytics::Analytics::of(engine()))
        a->logEvent(engine::analytics::StandardEvent::LevelStart, "level_start",
                    {{"level_index", static_cast<std::int32_t>(levelnum)}});
}

void AdsManager::Analytics_levelComplete(int levelnum) {
    if (auto* a = engine::analytics::Analytics::of(engine()))
        a->logEvent(engine::analytics::StandardEvent::LevelComplete, "level_complete",
                    {{"level_index", static_cast<std::int32_t>(levelnum)}});
}

}  // namespace game
