// AdsManager: the game's one front to the ad SDK and the analytics service. It lives on a scene
// object that persists across scene loads; screens reach it through instance().
#pragma once

#include <string>
#include <string_view>

#include "ads/ad_types.h"
#include "content/services_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/single_instance.h"

namespace engine {
class Engine;
class SceneObject;
namespace ads {
class AdSdk;
}
}  // namespace engine

namespace game {

// The live service is AdsManager::Instance; AdsManager::instance(engine) makes it from the
// "Adsmanager" object template when there is none, and is safe to call from a scene builder.
class AdsManager : public engine::Component,
                   public engine::SingleInstance<AdsManager>,
                   public AdsManagerSettings {
public:
    static constexpr const char* kTemplateName = "Adsmanager";
    // Without the program's template (a test, a tool): the built-in settings.
    static void registerDefaultTemplate(engine::Engine& engine);

    // Raised with true when the SDK grants a rewarded video's reward. Subscribers hold their
    // subscription (Component::listen), so a screen that goes leaves nothing behind.
    engine::Event<bool> RewardedVideoComplete;
    engine::SceneObject* loading_AdCanvas = nullptr;  // the loading-ad overlay, hidden but while it runs

    void InitAds();
    void Logs(std::string_view log);
    void Initialize_Banner();
    void ShowBanner();
    void HideBanner();
    void InitializeMRecAds();
    void Show_mRecBanner();
    void Hide_mRecBanner();
    void Request_Interstitial();
    void ShowInterstitial();
    void RequestRewardedVideo();
    void ShowRewardedVideo();
    bool CheckRewardedVideoIsAvailable();
    void DestroyAllAds();
    void LoadNextScene();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();
    void Analytics_levelStart(int levelnum);
    void Analytics_levelComplete(int levelnum);

    // Whether an ad fills the screen (the loading card or the ad itself): the game under it
    // takes no keys meant for its own dialogs.
    bool fullscreenAdShowing() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine showHide_Loading_Ad_Canvas();
    engine::ads::AdSdk* sdk() const;
};

}  // namespace game
